// The XML text of project documents: elements, attributes and the forms of composite values.
#include "files/TXMLWriter.h"
#include "files/BaseXmlNames.h"

#include <charconv>

#include "files/XmlNameTable.h"

namespace {

// Nine tabs, as many as kMaxIndent. AppendIndent reads up to that many characters from here, so
// the two must change together.
constexpr const char kTabs[] = "\t\t\t\t\t\t\t\t\t";

} // namespace

TXMLWriter::TXMLWriter() {
    buffer.Reset(kInitialSize);
    Append(kHeader);
}

void TXMLWriter::AppendIndent() {
    // The depth is clamped to 0..kMaxIndent: level 3 gives 3 tabs, level 12 gives 9, and a
    // negative level gives none.
    const int32_t tabs = level < 0 ? 0 : (level > kMaxIndent ? kMaxIndent : level);
    buffer.Append(kTabs, static_cast<uint64_t>(tabs));
}

void TXMLWriter::AppendInt(int64_t value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters. to_chars writes no
    // terminating zero, so the length comes from result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    buffer.Append(digits, static_cast<uint64_t>(result.ptr - digits));
}

void TXMLWriter::AppendEscaped(const char* text, uint64_t length, bool nativeSeparators) {
    // Start of the stretch not yet copied. Plain characters are appended in one piece when a
    // replacement interrupts them: "a/b" with nativeSeparators appends "a", then a backslash, then
    // "b" after the loop.
    uint64_t run = 0;
    for (uint64_t i = 0; i < length; ++i) {
        const char c = text[i];
        // Bytes of multi-byte characters are never among the escaped ones.
        const char* entity = c == '/' ? (nativeSeparators ? "\\" : nullptr)
                                      : XmlAttributeEntity(static_cast<unsigned char>(c));
        if (!entity) continue;
        buffer.Append(text + run, i - run);
        Append(entity);
        run = i + 1;
    }
    buffer.Append(text + run, length - run);
}

// Leaves the quotes open: the caller appends the value, already escaped where needed, and then
// calls EndAttribute.
void TXMLWriter::BeginAttribute(const char* name) {
    Append(" ");
    Append(name);
    Append("=\"");
}

// The start tag stays open for attributes, so EndStartTag or WriteContentAndEndById must follow
// before another element begins.
void TXMLWriter::BeginElementByName(const char* name) {
    AppendIndent();
    Append("<");
    Append(name);
}

void TXMLWriter::BeginElement(int32_t id) {
    BeginElementByName(GetXMLNameChars(id));
}

void TXMLWriter::OpenElement(int32_t id) {
    BeginElement(id);
    EndStartTag(true);
}

void TXMLWriter::EndStartTag(bool hasChildren) {
    if (hasChildren) {
        Append(">\r\n");
        // Only an element with children raises the level, and EndElementByName lowers it again. An
        // element closed with false is complete and must get no end tag, or the indentation of all
        // later lines shifts.
        ++level;
    } else {
        Append("/>\r\n");
    }
}

void TXMLWriter::EndElementByName(const char* name) {
    // Lowered before indenting, so the end tag lines up with its start tag.
    --level;
    AppendIndent();
    Append("</");
    Append(name);
    Append(">\r\n");
}

void TXMLWriter::EndElement(int32_t id) {
    EndElementByName(GetXMLNameChars(id));
}

void TXMLWriter::WriteValueAttribute(int32_t id, const TFieldValue& value) {
    BeginAttribute(GetXMLNameChars(id));
    Append(value.ToText().ToUtf8());
    EndAttribute();
}

void TXMLWriter::WriteBoolAttribute(int32_t id, bool value) {
    BeginAttribute(GetXMLNameChars(id));
    Append(value ? "T" : "F");
    EndAttribute();
}

void TXMLWriter::WriteFloatAttribute(int32_t id, float value) {
    BeginAttribute(GetXMLNameChars(id));
    // The text of printf's "%f" in the C locale, whatever the process locale is.
    char digits[400];
    // Always six decimals, so 1.5 becomes "1.500000". The largest float has 39 digits before the
    // point, far fewer than the buffer holds.
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    buffer.Append(digits, static_cast<uint64_t>(result.ptr - digits));
    EndAttribute();
}

void TXMLWriter::WriteIntAttribute(int32_t id, int32_t value) {
    BeginAttribute(GetXMLNameChars(id));
    AppendInt(value);
    EndAttribute();
}

void TXMLWriter::WriteEscapedAttribute(int32_t id, const TUtf8String& value, bool nativeSeparators) {
    BeginAttribute(GetXMLNameChars(id));
    // The stored size counts the terminating zero.
    if (value.HasText()) AppendEscaped(value.Data(), value.GetSize() - 1, nativeSeparators);
    EndAttribute();
}

void TXMLWriter::WriteStringAttribute(int32_t id, const TUtf8String& value) {
    WriteEscapedAttribute(id, value, false);
}

void TXMLWriter::WriteWideStringAttribute(int32_t id, const wxString& value) {
    WriteValueAttribute(id, TFieldValue(TFieldValue::kPath, value));
}

void TXMLWriter::WriteNamedWideAttribute(const char* name, const wxString& value) {
    BeginAttribute(name);
    const std::string text = value.ToUtf8();
    // The std::string length has no terminating zero in it, so nothing is subtracted here, unlike
    // in WriteEscapedAttribute.
    AppendEscaped(text.data(), text.size(), false);
    EndAttribute();
}

void TXMLWriter::WriteContentAndEndById(int32_t id, const wxString& text) {
    // Ends the start tag without a line break or a level change, because whitespace added here
    // would become part of the content. BeginElement followed by this call yields one line with
    // the start tag, text and end tag.
    Append(">");
    const std::string content = text.ToUtf8();
    AppendEscaped(content.data(), content.size(), false);
    Append("</");
    Append(GetXMLNameChars(id));
    Append(">\r\n");
}

void TXMLWriter::WriteBoolList(int32_t id, const std::vector<bool>& list) {
    // An empty list leaves no trace in the output, as in WriteTextList; the other list methods
    // write a start and end tag even when there are no entries.
    if (list.empty()) return;
    OpenElement(id);
    for (bool value : list) {
        // The same id names both the element and its single attribute; the int, float and string
        // lists follow this pattern too.
        BeginElement(BaseXml::Value);
        WriteBoolAttribute(BaseXml::Value, value);
        EndStartTag(false);
    }
    EndElement(id);
}

void TXMLWriter::WriteTextList(int32_t id, const std::vector<TextValue>& list) {
    if (list.empty()) return;
    OpenElement(id);
    for (const TextValue& entry : list) {
        BeginElement(BaseXml::Text);
        WriteStringAttribute(BaseXml::TextElement, entry.text);
        WriteStringAttribute(BaseXml::Path, entry.sound);
        WriteIntAttribute(BaseXml::Int, entry.language);
        EndStartTag(false);
    }
    EndElement(id);
}

void TXMLWriter::WriteFloatList(int32_t id, const std::vector<float>& list) {
    // No check for an empty list: the element pair is written without children.
    OpenElement(id);
    for (float value : list) {
        BeginElement(BaseXml::Float);
        WriteFloatAttribute(BaseXml::Float, value);
        EndStartTag(false);
    }
    EndElement(id);
}

void TXMLWriter::WriteIntList(int32_t id, const std::vector<int32_t>& list) {
    OpenElement(id);
    for (int32_t value : list) {
        BeginElement(BaseXml::Int);
        WriteIntAttribute(BaseXml::Int, value);
        EndStartTag(false);
    }
    EndElement(id);
}

void TXMLWriter::WritePointList(int32_t id, const std::vector<wxPoint>& list) {
    OpenElement(id);
    for (const wxPoint& point : list)
        WritePoint(BaseXml::Point, point);
    EndElement(id);
}

// Shared body of WriteStringList and WritePathList, which differ only in whether '/' is written as
// a backslash.
void TXMLWriter::WriteStrings(int32_t id, const std::vector<TUtf8String>& list, bool nativeSeparators) {
    OpenElement(id);
    for (const TUtf8String& entry : list) {
        BeginElement(BaseXml::Path);
        WriteEscapedAttribute(BaseXml::Path, entry, nativeSeparators);
        EndStartTag(false);
    }
    EndElement(id);
}

void TXMLWriter::WriteStringList(int32_t id, const std::vector<TUtf8String>& list) {
    WriteStrings(id, list, false);
}

void TXMLWriter::WritePathList(int32_t id, const std::vector<TUtf8String>& list) {
    WriteStrings(id, list, true);
}

void TXMLWriter::WriteSpriteList(int32_t id, const std::vector<TSprite>& list) {
    OpenElement(id);
    for (const TSprite& sprite : list)
        WriteSprite(BaseXml::Sprite, sprite);
    EndElement(id);
}

void TXMLWriter::WriteRectList(int32_t id, const std::vector<TRect>& list) {
    OpenElement(id);
    for (const TRect& rect : list)
        WriteRect(BaseXml::Rect, rect);
    EndElement(id);
}

// The sprite's size and flags are not written, so they cannot be restored from this element.
void TXMLWriter::WriteSprite(int32_t id, const TSprite& sprite) {
    BeginElement(id);
    WriteStringAttribute(BaseXml::Name, sprite.GetNameRef());
    WriteIntAttribute(BaseXml::Pause, sprite.GetPause());
    WriteStringAttribute(BaseXml::Path, sprite.GetPathRef());
    // A constant, not a value taken from the sprite.
    WriteIntAttribute(BaseXml::Transparency, 2);
    // The position is a child element, so all attributes must be written before this point.
    EndStartTag(true);
    WritePoint(BaseXml::Position, sprite.GetPosition());
    EndElement(id);
}

void TXMLWriter::WriteRect(int32_t id, const TRect& rect) {
    BeginElement(id);
    // A rectangle is stored by its four edges, not by width and height.
    WriteIntAttribute(BaseXml::Top, rect.y);
    WriteIntAttribute(BaseXml::Left, rect.x);
    WriteIntAttribute(BaseXml::Bottom, rect.GetBottom());
    WriteIntAttribute(BaseXml::Right, rect.GetRight());
    EndStartTag(false);
}

void TXMLWriter::WritePoint(int32_t id, const wxPoint& point) {
    BeginElement(id);
    WriteIntAttribute(BaseXml::X, point.x);
    WriteIntAttribute(BaseXml::Y, point.y);
    EndStartTag(false);
}
