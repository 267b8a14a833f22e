// The Orvex lexer written by hand. Each mode's rules are tried as the generated lexer tries
// them: the longest match wins, and of two matches of one length the rule written first; the
// actions keep the same state (open strings, their interpolations' braces, the mode stack and
// the last token of the default channel) and change it at the same tokens.
#include "script/orvex/OrvexFastLexer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/grammar/ArenaTokenFactory.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/OrvexBaseLexer.h"
#include "script/orvex/OrvexLexer.h"

namespace {

using L = OrvexLexer;

// Negative, so it equals no byte and Is gives it no class. Setting bit 0x20 leaves it at -1, so
// the case-folding tests below also fail on it.
constexpr int End = -1; // what At gives past the text
constexpr size_t NoMatch = 0;

// One bit each, so that one test can accept several classes at once and a character can have more
// than one: 'a' to 'f' are both NameStart and HexLetter.
enum : uint8_t { NameStart = 1, Digit = 2, HexLetter = 4, Space = 8 };

// Bytes from 0x80 up keep class 0, so a character past ASCII can neither start nor continue a
// name.
constexpr std::array<uint8_t, 256> CharClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] = classes[c - 'a' + 'A'] = NameStart | (c <= 'f' ? HexLetter : 0);
    classes['_'] = NameStart;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = Digit;
    for (int c : {'\t', '\n', '\f', '\r', ' '})
        classes[c] = Space;
    return classes;
}();

// Of a byte, or of End (no class).
bool Is(int c, uint8_t classes) { return c >= 0 && (CharClasses[c] & classes) != 0; }
bool IsDigit(int c) { return Is(c, Digit); }
bool IsHexDigit(int c) { return Is(c, Digit | HexLetter); }
bool IsNameStart(int c) { return Is(c, NameStart); }
bool IsNameChar(int c) { return Is(c, NameStart | Digit); }

struct Keyword {
    const char* text;
    size_t type;
};

// Each word must begin with a lower-case letter and be shorter than KeywordTable's MaxLength,
// because its length and first letter index the buckets. The table is built at compile time, so a
// word that breaks this stops the build.
constexpr Keyword Keywords[] = {
    {"try", L::T40},          {"catch", L::T41},    {"is", L::T42},        {"as", L::TAS},
    {"break", L::T43},        {"continue", L::TCONT}, {"while", L::T44},   {"repeat", L::T45},
    {"until", L::T46},        {"if", L::T47},       {"else", L::T48},      {"for", L::T50},
    {"function", L::T51},     {"null", L::T52},     {"false", L::T53},     {"true", L::T54},
    {"in", L::T55},           {"return", L::T56},   {"enum", L::TENUM},    {"class", L::TCLASS},
    {"struct", L::TSTRUCT},   {"interface", L::TINTERFACE}, {"override", L::TOVERRIDE},
    {"unowned", L::TUNOWNED}, {"weak", L::TWEAK},   {"virtual", L::TVIRTUAL}, {"extension", L::TEXT},
    {"outlet", L::TOUTLET},   {"do", L::TDO},       {"var", L::TVAR},      {"new", L::TNEW},
    {"switch", L::TSWITCH},   {"case", L::TCASE},   {"default", L::TDEFAULT}, {"get", L::TGET},
    {"set", L::TSET},         {"ref", L::TREF},     {"static", L::TSTATIC}, {"yield", L::TYIELD},
    {"sealed", L::TSEALED},
};

// The keywords by length and first letter.
class KeywordTable {
public:
    // Each word goes to the first free slot of its bucket: "is", "if" and "in" share length 2 and
    // the letter i, and take slots 0, 1 and 2.
    constexpr KeywordTable() {
        for (const Keyword& keyword : Keywords) {
            Bucket& bucket = buckets[std::char_traits<char>::length(keyword.text)][keyword.text[0] - 'a'];
            size_t used = 0;
            while (bucket[used] != nullptr) ++used;
            bucket[used] = &keyword;
        }
    }

    // The keyword's type for a name, else NAME.
    size_t TypeOf(const unsigned char* name, size_t length) const {
        // This test also keeps the bucket index in range, so it must come before the lookup. Names
        // with a capital or an underscore in front cannot be keywords.
        if (length >= MaxLength || name[0] < 'a' || name[0] > 'z') return L::NAME;
        for (const Keyword* keyword : buckets[length][name[0] - 'a']) {
            // Slots fill from the front, so the first null ends the bucket.
            if (keyword == nullptr) break;
            // The bucket already fixes the length, so comparing that many bytes is a full
            // comparison.
            if (std::memcmp(keyword->text, name, length) == 0) return keyword->type;
        }
        return L::NAME;
    }

private:
    static constexpr size_t MaxLength = 10;
    // At most four keywords share a length and a first letter; the last entry stays null.
    using Bucket = std::array<const Keyword*, 5>;
    // The null filling matters: both the constructor and TypeOf find the end of a bucket by it.
    Bucket buckets[MaxLength][26] = {};
};

constexpr KeywordTable keywords;

class FastLexer {
public:
    // text and each are kept by reference and must live until Run returns.
    FastLexer(const std::string& text, std::pair<antlr4::TokenSource*, antlr4::CharStream*> source,
              const std::function<void(ArenaToken&)>& each)
        : text(text), p(reinterpret_cast<const unsigned char*>(text.data())), n(text.size()), source(source), each(each) {}

    bool Run(TTokenStream::TokenList& tokens);

private:
    // end is the byte offset just past the match.
    struct Match {
        size_t type; // NoMatch when no rule matches
        size_t end;
    };

    // Lets the rules look ahead freely near the end of the text without testing the length.
    int At(size_t i) const { return i < n ? p[i] : End; }
    // The bytes of the character at i (in UTF-8; Advance refuses any other text).
    size_t CharLength(size_t i) const {
        // Takes the lead byte and the continuation bytes (10xxxxxx) after it: E2 82 AC counts as
        // 3.
        size_t end = i + 1;
        if (p[i] >= 0x80)
            while (end < n && (p[end] & 0xC0) == 0x80) ++end;
        return end - i;
    }
    // True for U+2028 and U+2029, encoded E2 80 A8 and E2 80 A9; setting the lowest bit folds the
    // first onto the second. It reads p[i] directly, so callers test for End first.
    bool IsLineSeparator(size_t i) const { return p[i] == 0xE2 && At(i + 1) == 0x80 && (At(i + 2) | 1) == 0xA9; }

    Match InCode(size_t pos) const;
    Match InString(size_t pos) const;
    Match InFormat(size_t pos) const;
    Match Number(size_t pos) const;
    size_t DecimalExponentEnd(size_t i) const;
    size_t HexExponentEnd(size_t i) const;
    size_t RegexEnd(size_t pos) const;
    bool SkipBackslashSequence(size_t& i) const;
    size_t OneCharEnd(size_t pos) const;
    size_t EscapeEnds(size_t pos, size_t ends[3]) const;
    size_t RunEnd(size_t i, unsigned char a, unsigned char b, unsigned char c) const;

    bool Act(size_t& type, size_t& channel, size_t end);
    void StartString(bool verbatim);
    void EndString();
    void FormatSwitch(size_t end);
    void PushMode(size_t next);
    bool PopMode();

    bool Advance(size_t to);
    void Add(TTokenStream::TokenList& tokens, ArenaToken* token) const;

    const std::string& text;
    const unsigned char* p;
    size_t n;
    std::pair<antlr4::TokenSource*, antlr4::CharStream*> source;
    const std::function<void(ArenaToken&)>& each;

    size_t mode = L::DEFAULT_MODE;
    // The modes to go back to, innermost last. An interpolation inside a string pushes the
    // string's mode and runs in the default mode.
    std::vector<size_t> modeStack;
    int stringDepth = 0;
    // One entry per open string; inVerbatim mirrors the last one.
    std::vector<bool> verbatimStack;
    bool inVerbatim = false;
    // One counter per open interpolation, of the braces still open in it, its own included.
    std::vector<int> braceDepths;
    bool hasPrevToken = false;
    size_t prevTokenType = 0;
    // Where the next token starts.
    size_t cursor = 0, line = 1, column = 0;
};

// Tokens of these types may hold line ends and characters past ASCII; the others are ASCII.
bool MayHoldAnything(size_t type) {
    // For types not listed here Run adds the byte length to the column and does not look for line
    // ends. A new token type that can hold a line feed or a character past ASCII must be added, or
    // later positions would be off.
    switch (type) {
    case L::REGEX:
    case L::SHEBANG:
    case L::COMMENT:
    case L::LINE_COMMENT:
    case L::ONECHAR_STRING:
    case L::REGULAR_CHAR_INSIDE:
    case L::REGULAR_STRING_INSIDE:
    case L::VERBATIM_INSIDE_STRING:
    case L::FORMAT_STRING: return true;
    default: return false;
    }
}

bool FastLexer::Run(TTokenStream::TokenList& tokens) {
    tokens.reserve(n / 2 + 16); // scripts have a token in about every three bytes
    while (cursor < n) {
        // Blanks in code are skipped (the rule WS).
        if (mode == L::DEFAULT_MODE && Is(p[cursor], Space)) {
            // Only in code: in a string or a format part blanks are text. The code of an
            // interpolation also runs in this mode, so its blanks are skipped too.
            size_t end = cursor + 1;
            while (end < n && Is(p[end], Space)) ++end;
            // Blanks are ASCII, so this cannot fail; it is called to count the line ends.
            Advance(end);
            continue;
        }
        const Match match = mode == L::DEFAULT_MODE          ? InCode(cursor)
                            : mode == L::INTERPOLATION_STRING ? InString(cursor)
                                                              : InFormat(cursor);
        // Tokens added so far stay in the list, and each has already been called for them.
        if (match.type == NoMatch) return false;
        // A copy, because Act may change the reported type while the position update below needs
        // the type that was matched.
        size_t type = match.type;
        size_t channel = antlr4::Token::DEFAULT_CHANNEL;
        // Runs before the token is made, since it decides the channel and may replace the type.
        if (!Act(type, channel, match.end)) return false;
        // The token's stop is inclusive, hence the - 1. Offsets are bytes, and line and column are
        // still those of the token's start.
        Add(tokens, new ArenaToken(source, type, channel, cursor, match.end - 1, line, column, tokens.size()));
        if (channel == antlr4::Token::DEFAULT_CHANNEL) {
            hasPrevToken = true;
            prevTokenType = type;
        }
        if (!MayHoldAnything(match.type)) {
            column += match.end - cursor;
            cursor = match.end;
        } else if (!Advance(match.end)) {
            return false;
        }
    }
    // The end token starts at the text's length. Strings or interpolations still open at this
    // point do not make the run fail.
    Add(tokens, new ArenaToken(source, antlr4::Token::EOF, antlr4::Token::DEFAULT_CHANNEL, n, n - 1, line, column,
                               tokens.size()));
    return true;
}

void FastLexer::Add(TTokenStream::TokenList& tokens, ArenaToken* token) const {
    // The list owns the token before the callback sees it, so a callback that throws leaks
    // nothing.
    tokens.push_back(std::unique_ptr<antlr4::Token>(token));
    if (each) each(*token);
}

// Over the characters up to byte to; false at bytes that are not UTF-8 (which the stream would
// read as U+FFFD).
bool FastLexer::Advance(size_t to) {
    while (cursor < to) {
        if (p[cursor] < 0x80) {
            // Only a line feed starts a new line; a carriage return counts as one column.
            if (p[cursor] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
            ++cursor;
            continue;
        }
        uint32_t codePoint;
        const size_t length = DecodeUtf8Sequence(text, cursor, codePoint);
        // A byte of 0x80 or more that decodes to a length of 1 begins no valid sequence.
        if (length == 1) return false;
        // Columns count characters while the cursor counts bytes: a three-byte character moves
        // them by 1 and 3.
        ++column;
        cursor += length;
    }
    // False when the last sequence reaches past the match's end, which would put the cursor inside
    // the next token.
    return cursor == to;
}

FastLexer::Match FastLexer::InCode(size_t pos) const {
    // Each case tests its longer spellings before the shorter ones, which is how the longest match
    // wins here.
    const int next = At(pos + 1);
    switch (p[pos]) {
    case '/':
        if (!hasPrevToken || !OrvexBaseLexer::EndsOperand(prevTokenType))
            if (const size_t end = RegexEnd(pos)) return {L::REGEX, end};
        if (next == '=') return {L::T32, pos + 2};
        // RunEnd takes three stop bytes and only two are needed, so one is repeated. The line end
        // itself is not part of the comment.
        if (next == '/') return {L::LINE_COMMENT, RunEnd(pos + 2, '\n', '\r', '\r')};
        if (next == '*')
            for (size_t i = pos + 2; i + 1 < n; ++i)
                if (p[i] == '*' && p[i + 1] == '/') return {L::COMMENT, i + 2};
        return {L::T22, pos + 1};
    case '^': return next == '=' ? Match{L::TAP, pos + 2} : Match{L::T0, pos + 1};
    case '~': return {L::T1, pos + 1};
    case '%': return next == '=' ? Match{L::TAM, pos + 2} : Match{L::T2, pos + 1};
    case ';': return {L::T3, pos + 1};
    case '&':
        if (next == '=') return {L::TABA, pos + 2};
        return next == '&' ? Match{L::T12, pos + 2} : Match{L::T4, pos + 1};
    case '|':
        if (next == '=') return {L::TABO, pos + 2};
        return next == '|' ? Match{L::T11, pos + 2} : Match{L::T5, pos + 1};
    case '<':
        if (next == '<') return At(pos + 2) == '=' ? Match{L::TASL, pos + 3} : Match{L::T7, pos + 2};
        return next == '=' ? Match{L::T18, pos + 2} : Match{L::T20, pos + 1};
    case '>':
        // Unlike "<<", a ">>" without '=' is no token of its own: it comes out as two T21.
        if (next == '>' && At(pos + 2) == '=') return {L::TASR, pos + 3};
        return next == '=' ? Match{L::T19, pos + 2} : Match{L::T21, pos + 1};
    case '?':
        if (next == '?') return {L::T13, pos + 2};
        return next == '.' ? Match{L::TQIndex, pos + 2} : Match{L::T14, pos + 1};
    case '!': return next == '=' ? Match{L::T15, pos + 2} : Match{L::T28, pos + 1};
    case '=':
        if (next == '=') return {L::T16, pos + 2};
        return next == '>' ? Match{L::T17, pos + 2} : Match{L::T34, pos + 1};
    case '-':
        if (next == '-') return {L::T24, pos + 2};
        return next == '=' ? Match{L::T31, pos + 2} : Match{L::T23, pos + 1};
    case '+':
        if (next == '+') return {L::T26, pos + 2};
        return next == '=' ? Match{L::T30, pos + 2} : Match{L::T25, pos + 1};
    case '*': return next == '=' ? Match{L::T33, pos + 2} : Match{L::T27, pos + 1};
    case '#': return next == '!' ? Match{L::SHEBANG, RunEnd(pos + 2, '\n', '\r', '\r')} : Match{L::T29, pos + 1};
    case ':': return {L::T35, pos + 1};
    case ',': return {L::T36, pos + 1};
    case '.':
        // Two dots followed by something else give a single T37 here, and the second dot is
        // matched on the next round.
        if (next == '.') {
            const int third = At(pos + 2);
            if (third == '.') return {L::TRANGE, pos + 3};
            if (third == '<') return {L::TRANGEL, pos + 3};
            if (third == '>') return {L::TRANGER, pos + 3};
        }
        return {L::T37, pos + 1};
    // Only when nothing stands between the brackets; "[ ]" gives two tokens.
    case '[': return next == ']' ? Match{L::TARR, pos + 2} : Match{L::T38, pos + 1};
    case ']': return {L::T39, pos + 1};
    case '(': return {L::EXP_OPEN, pos + 1};
    case ')': return {L::EXP_CLOSE, pos + 1};
    case '{': return {L::BLOCK_OPEN, pos + 1};
    case '}': return {L::BLOCK_CLOSE, pos + 1};
    case '"': return {L::INTERPOLATED_REGULAR_STRING_START, pos + 1};
    case '@':
        if (next == '"') return {L::INTERPOLATED_VERBATIM_STRING_START, pos + 2};
        if (next == 'L' && At(pos + 2) == '"') return {L::INTERPOLATED_VERBATIM_WSTRING_START, pos + 3};
        return {NoMatch, pos};
    // A quote that begins no complete character literal matches nothing, which ends the run with
    // false.
    case '\'': {
        const size_t end = OneCharEnd(pos);
        return {end ? size_t(L::ONECHAR_STRING) : NoMatch, end};
    }
    default:
        break;
    }
    if (IsDigit(p[pos])) return Number(pos);
    if (!IsNameStart(p[pos])) return {NoMatch, pos};
    // Must come before the name scan, which would otherwise take the L as a name of one letter. It
    // needs the quote right after the L.
    if (p[pos] == 'L' && next == '"') return {L::INTERPOLATED_REGULAR_WSTRING_START, pos + 2};
    size_t end = pos + 1;
    while (end < n && IsNameChar(p[end])) ++end;
    // The whole word is read before the keyword lookup, so "iffy" is a name and not "if" with a
    // rest.
    return {keywords.TypeOf(p + pos, end - pos), end};
}

// INT, HEX, FLOAT and HEX_FLOAT: a float is always longer than the integer it starts with.
FastLexer::Match FastLexer::Number(size_t pos) const {
    // Setting bit 0x20 makes 'X' equal to 'x'; the same trick serves the exponents and suffixes
    // below.
    if (p[pos] == '0' && (At(pos + 1) | 0x20) == 'x') {
        size_t digits = pos + 2;
        while (IsHexDigit(At(digits))) ++digits;
        // A fraction counts only if an exponent follows: "0x1.8p3" is one HEX_FLOAT, while "0x1.8"
        // gives the HEX "0x1" and leaves ".8" for later tokens.
        size_t fraction = digits;
        if (At(fraction) == '.') {
            ++fraction;
            while (IsHexDigit(At(fraction))) ++fraction;
        }
        // "0x" digits ['.' digits*] exponent, or "0x." digits+ exponent.
        if (fraction > pos + 3 || (digits > pos + 2 && fraction == digits))
            if (const size_t end = HexExponentEnd(fraction)) return {L::HEX_FLOAT, end};
        // With no hexadecimal digit, as in "0x" alone, control goes on to the decimal rules, which
        // take just the 0.
        if (digits > pos + 2) return {L::HEX, digits + ((At(digits) | 0x20) == 'l' ? 1 : 0)};
    }
    size_t digits = pos + 1;
    while (IsDigit(At(digits))) ++digits;
    size_t end = 0;
    // A digit must follow the dot, so "1..<5" starts with the INT 1 and leaves "..<" to the range
    // token.
    if (At(digits) == '.' && IsDigit(At(digits + 1))) {
        end = digits + 2;
        while (IsDigit(At(end))) ++end;
        // An incomplete exponent is left out: "1.5e" ends after the 5.
        if (const size_t exponent = DecimalExponentEnd(end)) end = exponent;
    } else {
        // Without a fraction only an exponent makes a float: "2e5" is a FLOAT, while "25" gives 0
        // here and becomes an INT.
        end = DecimalExponentEnd(digits);
    }
    // The 'd' suffix is taken only in lower case and only after a float; integers take 'l' or 'L'.
    if (end) return {L::FLOAT, end + (At(end) == 'd' ? 1 : 0)};
    return {L::INT, digits + ((At(digits) | 0x20) == 'l' ? 1 : 0)};
}

// The end of [Ee] [+-]? digit+ at i, else 0.
size_t FastLexer::DecimalExponentEnd(size_t i) const {
    // Zero can mean "none" here because a real exponent ends after at least one byte.
    if ((At(i) | 0x20) != 'e') return 0;
    size_t digits = i + 1;
    if (At(digits) == '+' || At(digits) == '-') ++digits;
    // A sign without a digit is no exponent, so "1e+" remains the INT 1.
    if (!IsDigit(At(digits))) return 0;
    while (IsDigit(At(digits))) ++digits;
    return digits;
}

// The end of [Pp] [+-]? digit+ 'd'? at i, else 0.
size_t FastLexer::HexExponentEnd(size_t i) const {
    if ((At(i) | 0x20) != 'p') return 0;
    size_t digits = i + 1;
    if (At(digits) == '+' || At(digits) == '-') ++digits;
    if (!IsDigit(At(digits))) return 0;
    while (IsDigit(At(digits))) ++digits;
    return digits + (At(digits) == 'd' ? 1 : 0);
}

// A regular expression at the '/' at pos: its end, else 0. Its first character may not be '*';
// a class ('[' ... ']') may hold '/'; nothing in it may end a line.
size_t FastLexer::RegexEnd(size_t pos) const {
    size_t i = pos + 1;
    // Leaves both comment forms to InCode.
    if (At(i) == '*' || At(i) == '/') return 0;
    for (;;) {
        const int c = At(i);
        // Giving up at a line end lets InCode fall back to the plain slash tokens.
        if (c == End || c == '\n' || c == '\r' || IsLineSeparator(i)) return 0;
        if (c == '/') break;
        if (c == '\\') {
            if (!SkipBackslashSequence(i)) return 0;
        } else if (c == '[') {
            // A '/' inside a class does not end the expression: "/[/]/" is one literal of 5 bytes.
            for (++i;;) {
                const int inClass = At(i);
                if (inClass == End || inClass == '\n' || inClass == '\r' || IsLineSeparator(i)) return 0;
                if (inClass == ']') break;
                if (inClass == '\\') {
                    if (!SkipBackslashSequence(i)) return 0;
                } else {
                    i += CharLength(i);
                }
            }
            ++i;
        } else {
            // Moves by whole characters, so the line separator test always looks at the start of
            // one.
            i += CharLength(i);
        }
    }
    ++i;
    // At most one flag letter belongs to the literal: "/a/gi" ends after the g.
    switch (At(i)) {
    case 'g':
    case 'i':
    case 'm':
    case 's':
    case 'u': return i + 1;
    default: return i;
    }
}

// Over a backslash and the character after it, which may not end a line.
bool FastLexer::SkipBackslashSequence(size_t& i) const {
    // On failure i stays unchanged, and the callers give up the whole expression.
    const int c = At(i + 1);
    if (c == End || c == '\n' || c == '\r' || IsLineSeparator(i + 1)) return false;
    i += 1 + CharLength(i + 1);
    return true;
}

// A character literal at the quote at pos: its end, else 0.
size_t FastLexer::OneCharEnd(size_t pos) const {
    if (pos + 1 >= n) return 0;
    if (p[pos + 1] == '\\') {
        size_t ends[3];
        // A decimal escape can end in several places, and the closing quote decides: for '\123'
        // the ends after one and two digits are followed by digits, and only the third by the
        // quote.
        const size_t count = EscapeEnds(pos + 1, ends);
        for (size_t i = 0; i < count; ++i)
            if (At(ends[i]) == '\'') return ends[i] + 1;
        return 0;
    }
    const size_t end = pos + 1 + CharLength(pos + 1);
    return At(end) == '\'' ? end + 1 : 0;
}

// The ends of the escape sequences that the backslash at pos begins, shortest first (three
// for a decimal escape of three digits); their count.
size_t FastLexer::EscapeEnds(size_t pos, size_t ends[3]) const {
    const int c = At(pos + 1);
    // These escapes are one character long; a line feed after the backslash is among them.
    switch (c) {
    case '"':
    case '\'':
    case '\\':
    case 'a':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
    case 'v':
    case 'z':
    case '\n': ends[0] = pos + 2; return 1;
    default: break;
    }
    if (c == '\r') {
        // Entries of ends count only up to the returned number; here the entry is written even
        // when the result is 0.
        ends[0] = pos + 3;
        return At(pos + 2) == '\n' ? 1 : 0;
    }
    if (IsDigit(c)) {
        size_t count = 0;
        ends[count++] = pos + 2;
        if (IsDigit(At(pos + 2))) {
            ends[count++] = pos + 3;
            // A third digit is taken only after a first digit of 0, 1 or 2: "\123" has three ends,
            // "\312" has two.
            if (c <= '2' && IsDigit(At(pos + 3))) ends[count++] = pos + 4;
        }
        return count;
    }
    if (c == 'x') {
        // Exactly two hexadecimal digits are needed.
        ends[0] = pos + 4;
        return IsHexDigit(At(pos + 2)) && IsHexDigit(At(pos + 3)) ? 1 : 0;
    }
    if (c == 'u' && At(pos + 2) == '{') {
        size_t end = pos + 3;
        while (IsHexDigit(At(end))) ++end;
        ends[0] = end + 1;
        return end > pos + 3 && At(end) == '}' ? 1 : 0;
    }
    return 0;
}

// The end of the run of bytes from i up to one of three or the end of the text.
size_t FastLexer::RunEnd(size_t i, unsigned char a, unsigned char b, unsigned char c) const {
    while (i < n && p[i] != a && p[i] != b && p[i] != c) ++i;
    return i;
}

FastLexer::Match FastLexer::InString(size_t pos) const {
    const int c = p[pos];
    if (c == '$') {
        const int next = At(pos + 1);
        if (next == '{') return {L::OPEN_BRACE_INSIDE, pos + 2};
        if (next == '$') return {L::DOUBLE_DOLLAR, pos + 2};
        // A lone '$' is not text in either kind of string: it must be followed by '{', '$' or a
        // name, else the run fails.
        if (!IsNameStart(next)) return {NoMatch, pos};
        size_t end = pos + 2;
        while (IsNameChar(At(end))) ++end;
        return {L::SIMPLE_NAME, end};
    }
    // In a verbatim string a doubled quote is content and does not close the string; in a regular
    // one the first quote closes it.
    if (c == '"')
        return inVerbatim && At(pos + 1) == '"' ? Match{L::VERBATIM_DOUBLE_QUOTE_INSIDE, pos + 2}
                                                : Match{L::DOUBLE_QUOTE_INSIDE, pos + 1};
    // Backslashes are plain text here, so only a quote or a '$' ends the run.
    if (inVerbatim) return {L::VERBATIM_INSIDE_STRING, RunEnd(pos + 1, '"', '$', '$')};
    if (c == '\\') {
        size_t ends[3];
        const size_t count = EscapeEnds(pos, ends);
        // Takes the longest escape, while OneCharEnd picks the one before its quote: in "\123" all
        // three digits belong to it.
        return count ? Match{L::REGULAR_CHAR_INSIDE, ends[count - 1]} : Match{NoMatch, pos};
    }
    // The byte at pos is already known to be no stop byte, so the run starts after it and is never
    // empty.
    return {L::REGULAR_STRING_INSIDE, RunEnd(pos + 1, '"', '$', '\\')};
}

FastLexer::Match FastLexer::InFormat(size_t pos) const {
    if (p[pos] == '}')
        return At(pos + 1) == '}' ? Match{L::DOUBLE_CURLY_CLOSE_INSIDE, pos + 2} : Match{L::CLOSE_BRACE_INSIDE, pos + 1};
    // The format text reaches to the next '}', or to the end of the text when there is none.
    const void* brace = std::memchr(p + pos, '}', n - pos);
    return {L::FORMAT_STRING, brace ? static_cast<size_t>(static_cast<const unsigned char*>(brace) - p) : n};
}

// The rules' actions; false where the generated lexer would fail (a mode popped off an empty
// stack).
bool FastLexer::Act(size_t& type, size_t& channel, size_t end) {
    switch (type) {
    case L::SHEBANG:
    case L::COMMENT:
    // Comments stay in the token list but are kept from the parser and from the '/' decision in
    // InCode.
    case L::LINE_COMMENT: channel = antlr4::Token::HIDDEN_CHANNEL; break;
    case L::INTERPOLATED_REGULAR_WSTRING_START:
    case L::INTERPOLATED_REGULAR_STRING_START:
        StartString(false);
        PushMode(L::INTERPOLATION_STRING);
        break;
    case L::INTERPOLATED_VERBATIM_WSTRING_START:
    case L::INTERPOLATED_VERBATIM_STRING_START:
        StartString(true);
        PushMode(L::INTERPOLATION_STRING);
        break;
    case L::BLOCK_OPEN:
        // Keeps inner braces from closing the interpolation. In "${ {a} }" the count goes 1, 2, 1,
        // 0, and only the step to 0 returns to the string.
        if (stringDepth > 0 && !braceDepths.empty()) ++braceDepths.back();
        break;
    case L::BLOCK_CLOSE:
        // The brace that closes an interpolation goes to the hidden channel and back to the string.
        if (stringDepth <= 0 || braceDepths.empty() || --braceDepths.back() > 0) break;
        braceDepths.pop_back();
        channel = antlr4::Token::HIDDEN_CHANNEL;
        // Goes back to the string mode that OPEN_BRACE_INSIDE pushed.
        if (!modeStack.empty()) PopMode();
        break;
    case L::T5: FormatSwitch(end); break;
    case L::OPEN_BRACE_INSIDE:
        // The count starts at 1 for the interpolation's own brace.
        braceDepths.push_back(1);
        channel = antlr4::Token::HIDDEN_CHANNEL;
        PushMode(L::DEFAULT_MODE);
        break;
    // Both steps are needed: EndString restores the verbatim state of the enclosing string,
    // PopMode the mode around this one.
    case L::DOUBLE_QUOTE_INSIDE: EndString(); return PopMode();
    // A doubled brace is reported as ordinary format text.
    case L::DOUBLE_CURLY_CLOSE_INSIDE: type = L::FORMAT_STRING; break;
    case L::CLOSE_BRACE_INSIDE:
        // Ends the interpolation in place of a BLOCK_CLOSE, so its brace counter must go here as
        // well.
        if (!braceDepths.empty()) braceDepths.pop_back();
        channel = antlr4::Token::HIDDEN_CHANNEL;
        return PopMode();
    default: break;
    }
    return true;
}

void FastLexer::StartString(bool verbatim) {
    ++stringDepth;
    verbatimStack.push_back(verbatim);
    // Strings nest through interpolations, so the outer string's kind stays on the stack below
    // until EndString brings it back.
    inVerbatim = verbatim;
}

void FastLexer::EndString() {
    if (stringDepth > 0) --stringDepth;
    if (!verbatimStack.empty()) verbatimStack.pop_back();
    inVerbatim = !verbatimStack.empty() && verbatimStack.back();
}

// Inside an interpolation a '|' starts the format part when a '}' comes before any '|' or ')'.
void FastLexer::FormatSwitch(size_t end) {
    // Outside any string a '|' is just the operator.
    if (stringDepth <= 0) return;
    for (size_t i = end; i < n; ++i) {
        // In "${a|b|c}" the first '|' meets another one and stays an operator, while the second
        // meets the '}' and starts the format. In "${(a|b)}" the ')' rules a format out.
        if (p[i] == '|' || p[i] == ')') return;
        if (p[i] == '}') {
            // Replaces the mode without pushing the old one, so the closing brace's single PopMode
            // leads straight back to the string.
            mode = L::INTERPOLATION_FORMAT;
            return;
        }
    }
}

void FastLexer::PushMode(size_t next) {
    modeStack.push_back(mode);
    mode = next;
}

bool FastLexer::PopMode() {
    // A false result here passes through Act and ends the run.
    if (modeStack.empty()) return false;
    mode = modeStack.back();
    modeStack.pop_back();
    return true;
}

} // namespace

bool LexOrvexFast(Utf8CharStream& input, antlr4::TokenSource& source, TTokenStream::TokenList& tokens,
                  const std::function<void(ArenaToken&)>& each) {
    // The temporary lexer lives until Run returns, so the references it holds stay valid
    // throughout. On false the list may hold the tokens made so far.
    return FastLexer(input.Text(), {&source, &input}, each).Run(tokens);
}
