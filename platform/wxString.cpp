// wxString operations, the UTF-8 codec, splitting, number reading, wide C-string helpers
// and the string hash of the engine's hash maps.
#include "platform/wxString.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

bool IsTrimmed(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Takes int so that char and char16_t callers share it, and tests the range directly, without the
// locale or the argument limits of isdigit.
bool IsStringDigit(int c) {
    return c >= '0' && c <= '9';
}

// Reduces a unit difference to -1, 0 or 1 for the wide comparisons at the end.
int Sign(int difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// Units up to the first zero unit: the encoder's input.
int UnitsBeforeZero(const std::u16string& s) {
    const size_t zero = s.find(char16_t(0));
    return static_cast<int>(zero == std::u16string::npos ? s.size() : zero);
}

// Walks text of units or bytes up to its zero; a separator ends a part, and a separator at
// the very end opens no empty last part.
template <class Char, class Part> void SplitUnits(const Char* text, Char separator, Part&& part) {
    if (!text) return;
    const Char* start = text;
    while (*start) {
        const Char* end = start;
        while (*end && *end != separator)
            ++end;
        // The part is handed over as a pointer into the text plus a length; it is not
        // zero-terminated, so the callback has to use the length.
        part(start, static_cast<int>(end - start));
        // Stops on the terminator itself; stepping past it as if it were a separator would read
        // beyond the text.
        if (!*end) break;
        start = end + 1;
    }
}

// The fixed decimal rule shared by the wide and byte forms.
template <class Char> double ParseDecimal(const Char* text) {
    if (!text) return 0;
    // Only a minus sign is accepted in front: leading blanks or '+' end the number at once and
    // give 0. There is no exponent and no locale, so "-12.5x" gives -12.5 everywhere.
    const bool negative = *text == '-';
    if (negative) ++text;
    double integer = 0;
    for (; IsStringDigit(*text); ++text)
        integer = integer * 10 + (*text - '0');
    double fraction = 0;
    if (*text == '.') {
        // Digits past the eighteenth add nothing a double can hold; they are read and ignored.
        uint64_t digits = 0;
        double scale = 1;
        int count = 0;
        for (++text; IsStringDigit(*text); ++text) {
            // Eighteen decimal digits always fit in 64 bits, so digits cannot overflow; the loop
            // still runs on to consume the rest.
            if (count++ >= 18) continue;
            digits = digits * 10 + static_cast<uint64_t>(*text - '0');
            scale *= 10;
        }
        // The digits are gathered as an integer and divided once, so rounding does not build up
        // digit by digit: "12.25" gives 25 / 100, added to 12.
        fraction = static_cast<double>(digits) / scale;
    }
    const double value = integer + fraction;
    return negative ? -value : value;
}

// Hashes up to count units or to the first zero, whichever comes first. ASCII text hashes alike as
// bytes and as wide units; beyond ASCII the two forms differ, since a UTF-8 byte such as 0xE9 adds
// -23 while a unit 0xE9 adds 233.
template <class Char> uint32_t HashUnits(const Char* s, size_t count) {
    uint32_t h = 0;
    for (size_t i = 0; i < count && s[i]; ++i) {
        // Bytes enter as signed values, so 0x80 and above add a negative amount.
        if constexpr (sizeof(Char) == 1)
            h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(s[i])));
        else
            h += s[i];
        h += h << 10;
        h ^= h >> 6;
    }
    // Final mixing, so that the last units also reach the high bits. Empty text stays at 0 through
    // all three steps.
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

} // namespace

// UTF-8 codec ---------------------------------------------------------------------------

int32_t DecodeUtf8Char(uint8_t lead, const uint8_t*& pos, const uint8_t* end) {
    // On entry pos is already past the lead byte. On success it ends after the sequence; on
    // failure it stays at the first byte that did not fit, so decoding can resume there.
    if (lead < 0x80) return lead;
    int continuations;
    int32_t value;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII; 0x80 to
    // 0xBF are continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        value = lead & 0x07;
    } else {
        return -1;
    }
    // A sequence cut off by the end of input fails before any byte is read. Its remaining
    // continuation bytes then come up as leads and fail one by one.
    if (end - pos < continuations) return -1;
    for (int i = 0; i < continuations; ++i) {
        // The first bad byte is left to be read again as a lead byte.
        if ((*pos & 0xC0) != 0x80) return -1;
        // Each continuation byte adds six bits: E2 82 AC starts with 0x2, grows to 0x82 and ends
        // as 0x20AC.
        value = (value << 6) | (*pos & 0x3F);
        ++pos;
    }
    static const int32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are refused here, by the smallest value each length may carry. Surrogate
    // values and values above 0x10FFFF are not; DecodeUtf8 drops the latter itself.
    return value < smallest[continuations] ? -1 : value;
}

// Returns the offset of the lead byte of the first malformed sequence, or -1 when the text is well
// formed. Stricter than DecodeUtf8Char: encoded surrogates count as malformed too.
int64_t InvalidUtf8At(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Scripts and data are mostly ASCII: eight bytes at a time while none has its top bit set.
        for (uint64_t word; i + 8 <= n; i += 8) {
            // memcpy allows a read at any alignment, and the mask is the same for every byte, so
            // byte order does not matter.
            std::memcpy(&word, text.data() + i, 8);
            if (word & 0x8080808080808080u) break;
        }
        if (i >= n) break;
        auto c = static_cast<unsigned char>(text[i]);
        // The length comes from the lead's top bits alone; 0 marks a byte that cannot lead. Leads
        // such as 0xC0 or 0xF5 pass here and are caught by the value check below.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > n) return static_cast<int64_t>(i);
        // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return static_cast<int64_t>(i);
            cp = (cp << 6) | (d & 0x3F);
        }
        static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by the full length, unlike the table in DecodeUtf8Char, which is indexed by the
        // number of continuation bytes.
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return static_cast<int64_t>(i);
        i += length;
    }
    return -1;
}

// Gives 1 for ASCII and also for a byte that cannot lead, so a caller stepping by the result moves
// forward on malformed text.
int Utf8SequenceLength(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// With a capacity of 0 or less nothing is written and out may be null: the result is the number of
// units needed. Otherwise it is the number written, or -1 when they do not fit. No terminator is
// added.
int DecodeUtf8(const char* bytes, int count, char16_t* out, int capacity) {
    if (!bytes || count <= 0) return 0;
    const uint8_t* pos = reinterpret_cast<const uint8_t*>(bytes);
    const uint8_t* const end = pos + count;
    const bool countOnly = capacity <= 0;
    int written = 0;
    while (pos < end) {
        const uint8_t lead = *pos++;
        const int32_t value = lead < 0x80 ? lead : DecodeUtf8Char(lead, pos, end);
        // Malformed input is skipped without a replacement character, in the counting pass as in
        // the writing pass, so the two agree on the length.
        if (value < 0 || value > 0x10FFFF) continue;
        const int units = value > 0xFFFF ? 2 : 1;
        if (countOnly) {
            written += units;
            continue;
        }
        // Tested for the whole character, so a surrogate pair is not split at the end of the
        // buffer.
        if (capacity - written < units) return -1;
        if (units == 1) {
            out[written++] = static_cast<char16_t>(value);
        } else {
            // Example: 0x1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten bits
            // 0xDE00.
            const int32_t offset = value - 0x10000;
            out[written++] = static_cast<char16_t>(0xD800 + (offset >> 10));
            out[written++] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return written;
}

// The counterpart of DecodeUtf8 with the same convention: a capacity of 0 or less only counts, -1
// means no room, and no terminator is added. A zero unit inside count is encoded as a zero byte;
// callers cut the text beforehand if they want it to end there.
int EncodeUtf8(const char16_t* units, int count, char* out, int capacity) {
    if (!units || count <= 0) return 0;
    const bool countOnly = capacity <= 0;
    int written = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t value = units[i];
        // Most texts are ASCII: one byte each, without the sequence buffer.
        if (value < 0x80) {
            if (!countOnly) {
                if (written >= capacity) return -1;
                out[written] = static_cast<char>(value);
            }
            ++written;
            continue;
        }
        if (value >= 0xD800 && value <= 0xDFFF) {
            // Only a high surrogate followed by a low one makes a character.
            if (value > 0xDBFF || i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) continue;
            // Joins the pair and steps over its low half, which the loop would otherwise meet as a
            // lone surrogate: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            value = 0x10000 + ((value - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        uint8_t bytes[4];
        int length;
        if (value < 0x800) {
            bytes[0] = static_cast<uint8_t>(0xC0 | (value >> 6));
            bytes[1] = static_cast<uint8_t>(0x80 | (value & 0x3F));
            length = 2;
        } else if (value < 0x10000) {
            bytes[0] = static_cast<uint8_t>(0xE0 | (value >> 12));
            bytes[1] = static_cast<uint8_t>(0x80 | ((value >> 6) & 0x3F));
            bytes[2] = static_cast<uint8_t>(0x80 | (value & 0x3F));
            length = 3;
        } else {
            bytes[0] = static_cast<uint8_t>(0xF0 | (value >> 18));
            bytes[1] = static_cast<uint8_t>(0x80 | ((value >> 12) & 0x3F));
            bytes[2] = static_cast<uint8_t>(0x80 | ((value >> 6) & 0x3F));
            bytes[3] = static_cast<uint8_t>(0x80 | (value & 0x3F));
            length = 4;
        }
        if (!countOnly) {
            // Checked before the first byte is stored, so a failure leaves no partial sequence
            // behind.
            if (capacity - written < length) return -1;
            for (int b = 0; b < length; ++b)
                out[written + b] = static_cast<char>(bytes[b]);
        }
        written += length;
    }
    return written;
}

// Conversions ---------------------------------------------------------------------------

wxString& wxString::AssignUtf8(const char* bytes, int count) {
    // Two passes over the same bytes: the first measures, the second fills a string of exactly
    // that size. Input that decodes to no units leaves the string as it was.
    const int units = DecodeUtf8(bytes, count, nullptr, 0);
    if (units <= 0) return *this;
    resize(static_cast<size_t>(units));
    DecodeUtf8(bytes, count, data(), units);
    return *this;
}

wxString& wxString::AppendUtf8(const char* text) {
    if (!text) return *this;
    const int count = ByteStrLen(text);
    const int units = DecodeUtf8(text, count, nullptr, 0);
    if (units <= 0) return *this;
    // The old length has to be taken before resize, since it is where the new units begin.
    const size_t old = size();
    resize(old + static_cast<size_t>(units));
    DecodeUtf8(text, count, data() + old, units);
    return *this;
}

void wxString::ToUtf8(std::string& out) const {
    // Cleared first, so out ends up empty when there is nothing to encode, whatever it held
    // before.
    out.clear();
    // The text ends at its first zero unit here, even when the string itself is longer.
    const int count = UnitsBeforeZero(*this);
    const int bytes = EncodeUtf8(data(), count, nullptr, 0);
    if (bytes <= 0) return;
    out.resize(static_cast<size_t>(bytes));
    EncodeUtf8(data(), count, out.data(), bytes);
}

std::string wxString::ToUtf8() const {
    std::string out;
    ToUtf8(out);
    return out;
}

wxString Utf8ToWxString(const std::string& bytes) {
    wxString s;
    // Starting from an empty string makes input without a valid character come out empty.
    return s.AssignUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

wxString Utf8CStringToWxString(const char* text) {
    wxString s;
    return s.AppendUtf8(text);
}

std::string WxStringToUtf8(const wxString& s) {
    return s.ToUtf8();
}

void AssignWideToUtf8(std::string& out, const char16_t* wide) {
    // A null or empty text returns early and leaves out unchanged, unlike wxString::ToUtf8, which
    // clears it first.
    if (!wide) return;
    const int count = WideStrLen(wide);
    const int bytes = EncodeUtf8(wide, count, nullptr, 0);
    if (bytes <= 0) return;
    out.resize(static_cast<size_t>(bytes));
    EncodeUtf8(wide, count, out.data(), bytes);
}

// Concatenation -------------------------------------------------------------------------

wxString operator+(wxString a, const wxString& b) {
    // The left operand is taken by value, so appending to it does not touch the caller's string.
    a.append(b);
    return a;
}
wxString operator+(wxString a, const char16_t* b) {
    a.Append(b);
    return a;
}
wxString operator+(const char16_t* a, const wxString& b) {
    wxString s;
    // Reserves both lengths up front so that the two appends need no regrowth; a null a counts as
    // 0.
    s.reserve(static_cast<size_t>(WideStrLen(a)) + b.size());
    s.Append(a).Append(b);
    return s;
}
wxString operator+(wxString a, char16_t b) {
    a.push_back(b);
    return a;
}
wxString operator+(char16_t a, const wxString& b) {
    wxString s(1, a);
    s.append(b);
    return s;
}

// Queries -------------------------------------------------------------------------------

int wxString::Compare(const wxString& other) const {
    const size_t common = std::min(size(), other.size());
    for (size_t i = 0; i < common; ++i)
        if ((*this)[i] != other[i]) return (*this)[i] < other[i] ? -1 : 1;
    return size() < other.size() ? -1 : size() > other.size() ? 1 : 0;
}

int wxString::CompareNoCase(const wxString& other) const {
    const size_t common = std::min(size(), other.size());
    for (size_t i = 0; i < common; ++i) {
        // Folded one unit at a time, so the lengths stay comparable; the order is that of the
        // lower-case forms.
        const char16_t a = WideToLower((*this)[i]), b = WideToLower(other[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return size() < other.size() ? -1 : size() > other.size() ? 1 : 0;
}

int wxString::Find(const wxString& needle) const {
    const size_t at = find(needle);
    return at == npos ? -1 : static_cast<int>(at);
}

bool wxString::EndsWith(wxString suffix) const {
    // The size test has to come first: with a longer suffix the subtraction would wrap to a huge
    // position. An empty suffix matches any text.
    return suffix.size() <= size() && compare(size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Checks the characters only, not their arrangement: "1.2.3" passes, while "-5" and the empty text
// do not.
bool wxString::IsDecimalNumber() const {
    if (empty()) return false;
    for (char16_t c : *this)
        if (!IsStringDigit(c) && c != u'.') return false;
    return true;
}

bool wxString::MatchesPattern(const wxString& pattern) const {
    const int textLength = Length(), patternLength = pattern.Length();
    // Both readers give 0 past the end, which lets the code look one unit ahead and compare the
    // two ends without range checks.
    const auto text = [&](int i) { return i < textLength ? (*this)[i] : char16_t(0); };
    const auto pat = [&](int i) { return i < patternLength ? pattern[i] : char16_t(0); };
    // Example: "abc.txt" against "*.txt". The star absorbs "abc", the '.' moves p to 2, "txt"
    // matches unit by unit, and both sides end together.
    int t = 0, p = 0;
    for (; t < textLength && p < patternLength; ++t) {
        if (pat(p) == u'*') {
            // A '*' stops absorbing at the first unit that matches what follows it.
            if (pat(p + 1) == text(t)) p += 2;
        } else {
            if (pat(p) != text(t)) return false;
            ++p;
        }
    }
    // True when both sides are used up, where 0 equals 0, or when the pattern has stopped at a
    // '*', which may absorb nothing. Text left over after the pattern fails.
    return pat(p) == text(t) || pat(p) == u'*';
}

// Changes in place ----------------------------------------------------------------------

wxString& wxString::MakeLower() {
    for (char16_t& c : *this)
        c = WideToLower(c);
    return *this;
}

wxString& wxString::Trim() {
    // The end is found first and bounds the search for the start, so text of blanks alone leaves
    // both at 0 and becomes empty.
    size_t end = size();
    while (end > 0 && IsTrimmed((*this)[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && IsTrimmed((*this)[start]))
        ++start;
    // The tail goes before the head, because erasing the head would shift the position held in
    // end.
    erase(end);
    erase(0, start);
    return *this;
}

int wxString::Replace(const wxString& old, const wxString& replacement, bool all) {
    // An empty search text would be found at every position, so it counts as no match.
    if (old.empty()) return 0;
    int count = 0;
    // The search resumes after the inserted text, which is therefore not replaced again: "a" by
    // "aa" turns "aba" into "aabaa" with a count of 2 and ends.
    for (size_t at = find(old); at != npos; at = find(old, at + replacement.size())) {
        replace(at, old.size(), replacement);
        ++count;
        if (!all) break;
    }
    return count;
}

int wxString::ReplaceFrom(const wxString& old, const wxString& replacement, int start) {
    // A start equal to the length is allowed and simply finds nothing; one outside the text
    // changes nothing and gives 0.
    if (old.empty() || start < 0 || start > Length()) return 0;
    int count = 0;
    for (size_t at = find(old, static_cast<size_t>(start)); at != npos;
         at = find(old, at + replacement.size())) {
        replace(at, old.size(), replacement);
        ++count;
    }
    return count;
}

wxString wxString::ReplacedCopy(const wxString& old, const wxString& replacement, int start) const {
    wxString copy(*this);
    copy.ReplaceFrom(old, replacement, start);
    return copy;
}

// Extraction and splitting --------------------------------------------------------------

wxString wxString::Substring(int start, int count) const {
    // A negative start becomes a huge position, which substr rejects as out of range.
    return substr(static_cast<size_t>(start), count < 0 ? npos : static_cast<size_t>(count));
}

wxString wxString::SubstringAfterChar(char c) const {
    // Going through unsigned char keeps a char above 0x7F from being sign-extended: 0xE9 is looked
    // up as 0x00E9, not 0xFFE9.
    const size_t at = find(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return at == npos ? wxString() : wxString(substr(at + 1));
}

wxString wxString::SubstringBeforeChar(char c) const {
    const size_t at = find(static_cast<char16_t>(static_cast<unsigned char>(c)));
    // Without the separator the whole text counts as before it, whereas SubstringAfterChar gives
    // an empty text.
    return at == npos ? *this : wxString(substr(0, at));
}

std::vector<wxString> wxString::Split(char16_t separator) const {
    std::vector<wxString> parts;
    size_t start = 0;
    // Inner empty parts are kept, but a final separator opens none: "a,,b," gives "a", "" and "b".
    // Empty text gives no parts.
    while (start < size()) {
        const size_t end = find(separator, start);
        if (end == npos) {
            parts.emplace_back(substr(start));
            break;
        }
        parts.emplace_back(substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<wxString> wxString::SplitByString(const wxString& separator) const {
    // An empty separator finds nothing to split at: the whole text is the one part.
    if (separator.empty()) return {*this};
    std::vector<wxString> parts;
    size_t start = 0;
    for (size_t end = find(separator); end != npos; end = find(separator, start)) {
        parts.emplace_back(substr(start, end - start));
        start = end + separator.size();
    }
    // Added even when empty, so unlike Split a final separator yields a last empty part, and empty
    // text yields one empty part.
    parts.emplace_back(substr(start));
    return parts;
}

void SplitString(std::vector<std::string>& out, const char* text, char separator) {
    // Cleared before the text is read, so text must not point into one of the strings in out. The
    // two variants below share this rule.
    out.clear();
    SplitUnits(text, separator, [&](const char* part, int length) { out.emplace_back(part, length); });
}

void SplitStringToWx(std::vector<wxString>& out, const char* text, char separator) {
    out.clear();
    SplitUnits(text, separator, [&](const char* part, int length) {
        wxString s;
        // A part without a valid character is still added, as an empty string, so the parts keep
        // their positions.
        out.push_back(std::move(s.AssignUtf8(part, length)));
    });
}

void SplitWideString(std::vector<wxString>& out, const char16_t* text, char16_t separator) {
    out.clear();
    SplitUnits(text, separator, [&](const char16_t* part, int length) { out.emplace_back(part, length); });
}

// Numbers -------------------------------------------------------------------------------

bool wxString::ToInt(int& out, int base) const {
    const std::string bytes = ToUtf8();
    // Conversion stops at the first character that does not belong to the number; text without one
    // gives 0, and the function still returns true.
    const long value = std::strtol(bytes.c_str(), nullptr, base);
    // Matters where long is wider than int: a value beyond the int range is clamped to the nearest
    // limit instead of losing its upper bits.
    out = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
    return true;
}

bool wxString::ToDouble(double& out) const {
    // strtod accepts exponents and follows the C locale's decimal point, so results can differ
    // from the fixed rule of ParseDecimal.
    out = std::strtod(ToUtf8().c_str(), nullptr);
    return true;
}

float ParseWideDecimal(const char16_t* text) {
    // Worked out in double and rounded to float only at the end.
    return static_cast<float>(ParseDecimal(text));
}

double ParseDecimalUtf8(const char* text) {
    return ParseDecimal(text);
}

int32_t ParseIntegerUtf8(const char* text) {
    if (!text) return 0;
    const bool negative = *text == '-';
    if (negative) ++text;
    // Unsigned arithmetic: an over-long number wraps instead of overflowing.
    uint32_t value = 0;
    for (; IsStringDigit(*text); ++text)
        value = value * 10 + static_cast<uint32_t>(*text - '0');
    // Negated while still unsigned, so the smallest 32-bit value can be read too. Wrapping means
    // "4294967297" gives 1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// Wide C strings ------------------------------------------------------------------------

int WideStrLen(const char16_t* s) {
    if (!s) return 0;
    const char16_t* end = s;
    while (*end)
        ++end;
    return static_cast<int>(end - s);
}

int ByteStrLen(const char* s) {
    if (!s) return 0;
    const char* end = s;
    while (*end)
        ++end;
    return static_cast<int>(end - s);
}

const char16_t* WideStrChr(const char16_t* s, char16_t c) {
    if (!s) return nullptr;
    for (;; ++s) {
        // The match is tested before the terminator, so searching for 0 returns the position of
        // the end, not null.
        if (*s == c) return s;
        if (!*s) return nullptr;
    }
}

char16_t* WideStrLower(char16_t* s) {
    for (char16_t* p = s; p && *p; ++p)
        *p = WideToLower(*p);
    return s;
}

char16_t* WideStrReverse(char16_t* s) {
    if (!s) return s;
    // Swaps from both ends toward the middle; the terminator stays in place.
    for (char16_t *a = s, *b = s + WideStrLen(s) - 1; a < b; ++a, --b)
        std::swap(*a, *b);
    return s;
}

int WideStrCopy(char16_t* dest, int capacity, const char16_t* src) {
    // Without room even for a terminator, dest is left alone and the result is the full source
    // length, not a number of copied units.
    if (capacity <= 0) return WideStrLen(src);
    int copied = 0;
    for (; src && src[copied] && copied < capacity - 1; ++copied)
        dest[copied] = src[copied];
    // One unit is held back for this terminator: capacity 4 with "hello" stores "hel" and returns
    // 3. A null source stores an empty text.
    dest[copied] = 0;
    return copied;
}

int WideStrNCompare(const char16_t* a, const char16_t* b, int n) {
    for (int i = 0; i < n; ++i) {
        // Returns the raw difference, so callers may rely only on its sign; the two comparisons
        // below return exactly -1, 0 or 1.
        if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
        // The units are equal at this point, so a zero in a means that both texts have ended.
        if (!a[i]) break;
    }
    return 0;
}

int WideStrCompare(const char16_t* a, const char16_t* b) {
    // A null text sorts before any other text, even an empty one, and two nulls are equal.
    if (!a || !b) return Sign(static_cast<int>(a != nullptr) - static_cast<int>(b != nullptr));
    // Testing a alone for the end is enough, because the units must also be equal for the loop to
    // go on.
    for (; *a && *a == *b; ++a, ++b) {
    }
    return Sign(static_cast<int>(*a) - static_cast<int>(*b));
}

int WideStrCompareNoCase(const char16_t* a, const char16_t* b) {
    if (!a || !b) return Sign(static_cast<int>(a != nullptr) - static_cast<int>(b != nullptr));
    for (; *a && WideToLower(*a) == WideToLower(*b); ++a, ++b) {
    }
    return Sign(static_cast<int>(WideToLower(*a)) - static_cast<int>(WideToLower(*b)));
}

// String hash ---------------------------------------------------------------------------

uint32_t StringHash(std::string_view s) {
    return HashUnits(s.data(), s.size());
}
uint32_t StringHash(const wxString& s) {
    return HashUnits(s.data(), s.size());
}
uint32_t StringHash(const char* s) {
    // SIZE_MAX leaves the terminator as the only stop. Null gives 0, the same hash as empty text.
    return s ? HashUnits(s, SIZE_MAX) : 0;
}
uint32_t StringHash(const char16_t* s) {
    return s ? HashUnits(s, SIZE_MAX) : 0;
}
