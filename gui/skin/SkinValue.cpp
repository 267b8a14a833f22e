// The value reader and the display form of declarations.
#include "gui/skin/SkinValue.h"

#include <charconv>
#include <cmath>

#include "gui/skin/SkinProperty.h"

// The '.' lets a decimal such as "10.5px" come out as one token, and '-' does the same for
// "no-repeat" and for a leading minus sign.
bool IsSkinIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool IsSkinBlank(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

namespace {

// A read position over text it does not own, so the viewed text must outlive the cursor and the
// views it hands out. Peek reads without a bounds check and needs AtEnd to be false.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return text[pos]; }
    void SkipBlanks() {
        while (!AtEnd() && IsSkinBlank(text[pos]))
            ++pos;
    }
    // Returns an empty view and leaves pos alone when the current character is not an identifier
    // one, so a caller that loops must handle that case or it would never advance.
    std::string_view Identifier() {
        const size_t start = pos;
        while (!AtEnd() && IsSkinIdentifierChar(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    }
};

// The -1 for a non-digit lets ReadHexColor reject the whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#" digits: 3, 4, 6 or 8 hexadecimal digits; false for any other count or a non-digit.
bool ReadHexColor(std::string_view digits, uint32_t& color) {
    std::string full;
    if (digits.size() == 3 || digits.size() == 4) {
        // Short forms double each digit: "1A2" becomes "11AA22".
        for (char c : digits)
            full += std::string(2, c);
    } else if (digits.size() == 6 || digits.size() == 8) {
        full = digits;
    } else {
        return false;
    }
    // Six digits carry no alpha, so the colour is made opaque. From here on full holds exactly
    // eight characters, which the loop below relies on.
    if (full.size() == 6) full += "ff";
    color = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int high = HexDigit(full[2 * i]);
        const int low = HexDigit(full[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // The first pair lands in the lowest byte. "1A2", now "11AA22ff", gives 0x11, 0xAA << 8,
        // 0x22 << 16 and 0xFF << 24, together 0xFF22AA11.
        color |= uint32_t(high * 16 + low) << (8 * i);
    }
    return true;
}

// The leading number of a token (locale-independent); 0 when there is none or it is not
// finite.
double ReadNumber(std::string_view token) {
    double number = 0;
    // from_chars stops at the first character that cannot belong to the number, so "10em" reads as
    // 10. An empty token gives an error code and so 0.
    const auto result = std::from_chars(token.data(), token.data() + token.size(), number);
    // The finite test is needed because from_chars accepts "-inf" and "-nan" without an error.
    if (result.ec != std::errc() || !std::isfinite(number)) return 0;
    return number;
}

SkinValue Keyword(SkinValueKind kind) {
    SkinValue value;
    value.kind = kind;
    return value;
}

// The whole value text as one calc, var or text value.
SkinValue WholeText(std::string_view text) {
    SkinValue value;
    auto inner = [&](size_t prefix) {
        // Cuts off the prefix and the last character, taken to be the closing bracket: "calc(100%
        // - 10px)" gives "100% - 10px". The size test keeps the unsigned subtraction from wrapping
        // when the text is the bare prefix.
        return text.size() > prefix ? std::string(text.substr(prefix, text.size() - prefix - 1))
                                    : std::string();
    };
    if (text.starts_with("calc(")) {
        value.kind = kSkinValueCalc;
        value.text = inner(5);
    } else if (text.starts_with("var(")) {
        value.kind = kSkinValueVar;
        value.text = inner(4);
    } else {
        value.kind = kSkinValueText;
        value.text = text;
    }
    return value;
}

} // namespace

// Walks the text once and picks a branch by the first character of each token. Each pass either
// moves the cursor forward or breaks out, so the loop ends on any input. Commas separate nothing
// by themselves; they are skipped like blanks.
std::vector<SkinValue> ParseSkinValues(std::string_view text) {
    std::vector<SkinValue> result;
    // Where new values go: the top level, or the arguments of the gradient being read. The pointer
    // into a gradient stays valid because nothing is added to the list holding that gradient until
    // ')' switches back.
    std::vector<SkinValue>* list = &result;
    Cursor cursor{text};
    cursor.SkipBlanks();
    while (!cursor.AtEnd()) {
        const char c = cursor.Peek();
        if (c == '#') {
            ++cursor.pos;
            uint32_t color = 0;
            // The token is consumed even when it is no colour, so "#12 solid" yields just the
            // solid value.
            if (ReadHexColor(cursor.Identifier(), color)) {
                SkinValue value = Keyword(kSkinValueColor);
                value.color = color;
                list->push_back(value);
            }
        } else if (c == ')') {
            // Goes straight back to the top level, whatever the depth; a ')' met outside a
            // gradient changes nothing.
            list = &result;
            ++cursor.pos;
        } else if (c == ',') {
            ++cursor.pos;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::string_view token = cursor.Identifier();
            // Drops a "px" unit by its last letter: "12px" leaves "12". Other units stay on the
            // token and are ignored by ReadNumber.
            if (token.ends_with('x')) token.remove_suffix(std::min<size_t>(2, token.size()));
            SkinValue value = Keyword(kSkinValueNumber);
            value.number = ReadNumber(token);
            list->push_back(value);
        } else {
            const std::string_view word = cursor.Identifier();
            if (word == "url") {
                // Steps over the opening bracket without looking at it. For "url(a.png)" the text
                // then runs from 4 up to the ')' at 9, giving "a.png"; quotes would be kept.
                if (!cursor.AtEnd()) ++cursor.pos;
                // With no closing bracket find returns npos, and the minimum turns that into the
                // end of the text.
                const size_t close = std::min(text.find(')', cursor.pos), text.size());
                SkinValue value = Keyword(kSkinValueUrl);
                value.text = text.substr(cursor.pos, close - cursor.pos);
                list->push_back(value);
                // Stops on the ')' itself, which the next pass consumes.
                cursor.pos = close;
            } else if (word == "solid") {
                list->push_back(Keyword(kSkinValueSolid));
            } else if (word == "no-repeat") {
                list->push_back(Keyword(kSkinValueNoRepeat));
            } else if (word == "repeat-x") {
                list->push_back(Keyword(kSkinValueRepeatX));
            } else if (word == "repeat-y") {
                list->push_back(Keyword(kSkinValueRepeatY));
            } else if (word == "repeat") {
                list->push_back(Keyword(kSkinValueRepeat));
            } else if (word == "none") {
                list->push_back(Keyword(kSkinValueNone));
            } else if (word == "transparent") {
                list->push_back(Keyword(kSkinValueTransparent));
            } else if (word == "linear-gradient") {
                list->push_back(Keyword(kSkinValueGradient));
                list = &list->back().arguments;
                cursor.SkipBlanks();
                if (!cursor.AtEnd() && cursor.Peek() == '(') ++cursor.pos;
            } else {
                // An unknown word, or a character that starts no token, stores the whole text
                // rather than the rest. Values already read stay in front of it: "5 foo" gives the
                // number 5 and then the text "5 foo".
                list->push_back(WholeText(text));
                break;
            }
        }
        cursor.SkipBlanks();
    }
    return result;
}

// Keywords and numbers bring their own leading space. A gradient is shown without its arguments,
// and none, calc and var values add nothing.
std::string SkinDeclaration::ToText() const {
    std::string out = SkinPropertyName(property) + ":";
    char buffer[32];
    for (const SkinValue& value : values) {
        switch (value.kind) {
        case kSkinValueNumber:
            out += " " +
                   std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value.number).ptr) +
                   "px";
            break;
        case kSkinValueColor:
            // Prints the packed number, so alpha comes first and red last, without leading zeros:
            // 0xFF22AA11 shows as "#ff22aa11".
            out += " #" +
                   std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value.color, 16).ptr);
            break;
        case kSkinValueSolid:
            out += " solid";
            break;
        case kSkinValueGradient:
            out += " linear-gradient()";
            break;
        case kSkinValueUrl:
            out += " url(" + value.text + ")";
            break;
        case kSkinValueNoRepeat:
            out += " no-repeat";
            break;
        case kSkinValueRepeatX:
            out += " repeat-x";
            break;
        case kSkinValueRepeatY:
            out += " repeat-y";
            break;
        case kSkinValueRepeat:
            out += " repeat";
            break;
        case kSkinValueTransparent:
            out += " transparent";
            break;
        case kSkinValueText:
            out += value.text;
            break;
        case kSkinValueNone:
        case kSkinValueCalc:
        case kSkinValueVar:
            break;
        }
    }
    return out + ";";
}
