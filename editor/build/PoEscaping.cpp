#include "editor/build/PoEscaping.h"

namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

} // namespace

wxString EscapePoString(const wxString& text) {
    wxString escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'\\': escaped += u"\\\\"; break;
        case u'"': escaped += u"\\\""; break;
        case u'\n': escaped += u"\\n"; break;
        case u'\r': escaped += u"\\r"; break;
        case u'\t': escaped += u"\\t"; break;
        case 0: break;
        default:
            if (c < 0x20) {
                escaped += u'\\';
                escaped += char16_t(u'0' + ((c >> 6) & 7));
                escaped += char16_t(u'0' + ((c >> 3) & 7));
                escaped += char16_t(u'0' + (c & 7));
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

wxString UnescapePoString(const wxString& text) {
    wxString plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char16_t next = text[++i];
        char16_t value = 0;
        switch (next) {
        case u'n': value = u'\n'; break;
        case u'r': value = u'\r'; break;
        case u't': value = u'\t'; break;
        case u'a': value = 7; break;
        case u'b': value = 8; break;
        case u'f': value = 12; break;
        case u'v': value = 11; break;
        case u'\\': value = u'\\'; break;
        case u'"': value = u'"'; break;
        default:
            if (next >= u'0' && next <= u'7') {
                int code = 0;
                for (int digits = 0; digits < 3 && i < text.size() && text[i] >= u'0' && text[i] <= u'7'; ++digits)
                    code = code * 8 + (text[i++] - u'0');
                --i;
                value = char16_t(code);
            } else if (next == u'x' && i + 1 < text.size() && HexValue(text[i + 1]) >= 0) {
                int code = 0;
                while (i + 1 < text.size() && HexValue(text[i + 1]) >= 0 && code < 0x100)
                    code = code * 16 + HexValue(text[++i]);
                value = char16_t(code);
            } else {
                plain += u'\\';
                plain += next;
                continue;
            }
        }
        if (value) plain += value;
    }
    return plain;
}

wxString PoCommentText(const wxString& text) {
    wxString line = text;
    for (char16_t& c : line)
        if (c == u'\n' || c == u'\r') c = u' ';
    return line;
}
