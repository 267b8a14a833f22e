// TFieldValue: the attribute text of each kind of value.
#include "files/TFieldValue.h"

#include <clocale>
#include <cstdio>

#include "platform/PathFunctions.h"

// Holds one attribute value in the field that belongs to its kind and turns it into text on
// request. Text and paths are stored raw and escaped only in ToText, so escaping happens once; a
// value without a kind gives an empty text.
TFieldValue::TFieldValue(Kind textKind, const wxString& value) : kind(textKind) {
    if (kind == kPath)
        path = value;
    else
        text = value;
}

TFieldValue::TFieldValue(const wxString& value, const wxString& baseFolder) : path(value), kind(kPath) {
    if (value.empty() || baseFolder.empty()) return;
    MakeRelativeTo(path, ToNativePath(baseFolder));
}

wxString TFieldValue::ToText() const {
    switch (kind) {
    case kInteger:
        return wxString::Format(u"%ld", integer);
    case kBoolean:
        return boolean != 0 ? u"T" : u"F";
    case kNumber: {
        // The %f format takes its decimal sign from the locale, and "C" makes it a point, so 1.5
        // becomes 1.500000. The setting applies to the whole process.
        std::setlocale(LC_NUMERIC, "C");
        char text[64];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(number));
        return Utf8ToWxString(text);
    }
    case kText:
        return EscapeXmlAttribute(text);
    case kPath:
        return EscapeXmlAttribute(path);
    default:
        return wxString();
    }
}

// An empty result drops the character, while null means it is copied as it is.
const char* XmlAttributeEntity(char16_t c) {
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return "&quot;";
    case u'\n':
        return "&#10;";
    case u'\r':
        return "&#13;";
    case u'\t':
        return "&#9;";
    case u'\0':
        return "";
    default:
        return nullptr;
    }
}

wxString EscapeXmlAttribute(const wxString& text) {
    wxString result;
    result.reserve(text.size());
    for (char16_t c : text)
        if (const char* entity = XmlAttributeEntity(c))
            result += Utf8ToWxString(entity);
        else
            result.push_back(c);
    return result;
}
