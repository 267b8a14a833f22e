// Tests of wxString, the UTF-8 codec, splitting, number reading, wide C strings and the hash.
#include "platform/wxString.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>

namespace {

using Bytes = std::vector<uint8_t>;
using Units = std::vector<char16_t>;

// Holds wxString and its helpers to outside references, Python's decoder and glibc's iconv, where
// there is one, and to written-out values elsewhere. The codec tables list raw bytes and UTF-16
// units, which ToBytes and ToWx turn into strings. The decoding tests cover whole texts, single
// characters and full buffers; encoding follows, then a round trip over the code points, and the
// rest goes through the string operations and their edge cases.
std::string ToBytes(const Bytes& b) {
    return std::string(b.begin(), b.end());
}
// Built from a range, so zero units and lone surrogates reach the string as they are.
wxString ToWx(const Units& u) {
    return wxString(u.begin(), u.end());
}

// Raw bytes and the UTF-16 units they decode to; an empty list means that all the bytes are
// dropped. After a bad lead byte the decoder goes on with the next one: E2 41 42 gives "AB".
struct DecodeCase {
    Bytes input;
    Units expected;
};

// Expected values are what python3's bytes.decode('utf-8', 'ignore') gives for each input.
const DecodeCase kPythonAgreeingCases[] = {
    {{0x41, 0xE2, 0x82}, {0x0041}},
    {{0xC0, 0x80}, {}},
    {{0xF4, 0x90, 0x80, 0x80}, {}},
    {{0xE2, 0x41, 0x42}, {0x0041, 0x0042}},
    {{0xE2, 0x82, 0xAC}, {0x20AC}},
    {{0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}},
    {{0x78, 0xFF, 0x79}, {0x0078, 0x0079}},
    {{0x80, 0xBF}, {}},
    {{0xE0, 0x80, 0x80}, {}},
    {{0xF0, 0x80, 0x80, 0x80}, {}},
    {{0xC2}, {}},
    {{0xF0, 0x9F, 0x98}, {}},
    {{0x61, 0xF0, 0x9F, 0x98, 0x62}, {0x0061, 0x0062}},
    {{0xF5, 0x80, 0x80, 0x80}, {}},
    {{0xF4, 0x8F, 0xBF, 0xBF}, {0xDBFF, 0xDFFF}},
    {{0xC3, 0xA9, 0xC3}, {0x00E9}},
    {{0x61, 0x00, 0x62}, {0x0061, 0x0000, 0x0062}},
    {{0xC2, 0xC3, 0xA9}, {0x00E9}},
    {{0xEF, 0xBB, 0xBF}, {0xFEFF}},
    {{0xF8, 0x88, 0x80, 0x80, 0x80}, {}},
    {{0xE0, 0xA0, 0x80}, {0x0800}},
    {{0xDF, 0xBF}, {0x07FF}},
    {{0xC1, 0xBF}, {}},
    {{0xFE, 0xFF}, {}},
    {{0xE2, 0x82, 0xE2, 0x82, 0xAC}, {0x20AC}},
    {{0xF0, 0x9F, 0x41}, {0x0041}},
};

TEST(Utf8Decode, MatchesPythonIgnoringDecoder) {
    for (const DecodeCase& c : kPythonAgreeingCases) {
        const std::string input = ToBytes(c.input);
        EXPECT_EQ(Utf8ToWxString(input), ToWx(c.expected)) << ::testing::PrintToString(c.input);
        // A null output with no room just counts. The count is in UTF-16 units, so the four bytes
        // F0 9F 98 80 count as 2.
        EXPECT_EQ(DecodeUtf8(input.data(), int(input.size()), nullptr, 0), int(c.expected.size()));
    }
}

TEST(Utf8Decode, KeepsThreeByteSurrogatesAsOneUnit) {
    // Python drops these; the engine keeps the surrogate unit.
    EXPECT_EQ(Utf8ToWxString(ToBytes({0xED, 0xA0, 0x80})), ToWx({0xD800}));
    // The three bytes carry the bits D, 3F and 3F, which make DFFF, the last surrogate.
    EXPECT_EQ(Utf8ToWxString(ToBytes({0xED, 0xBF, 0xBF})), ToWx({0xDFFF}));
}

TEST(Utf8Decode, CharacterPositionRules) {
    struct Case {
        Bytes input;
        // The code point, or -1 on an error. The upper limit is not checked at this level: F4 90
        // 80 80 gives 0x110000, and it is the whole-text decoder that drops it.
        int32_t value;
        // How far the position moves, not counting the lead byte.
        int consumedAfterLead;
    };
    const Case cases[] = {
        {{0x80, 0x80}, -1, 0},             // invalid lead byte: no move
        {{0xF5, 0x80, 0x80, 0x80}, -1, 0}, // invalid lead byte
        {{0xE2, 0x82}, -1, 0},             // truncated: no move
        {{0xE2, 0x82, 0x41}, -1, 1},       // bad continuation: after the last good one
        {{0xF0, 0x41, 0x80, 0x80}, -1, 0},
        {{0xE0, 0x80, 0x80}, -1, 2}, // overlong: whole sequence consumed
        {{0xF4, 0x90, 0x80, 0x80}, 0x110000, 3},
        {{0xED, 0xA0, 0x80}, 0xD800, 2},
        {{0xC3, 0xA9, 0x41}, 0xE9, 1},
    };
    for (const Case& c : cases) {
        // The lead byte is passed by value, so the position starts on the byte after it.
        const uint8_t* pos = c.input.data() + 1;
        EXPECT_EQ(DecodeUtf8Char(c.input[0], pos, c.input.data() + c.input.size()), c.value)
            << ::testing::PrintToString(c.input);
        EXPECT_EQ(pos - (c.input.data() + 1), c.consumedAfterLead) << ::testing::PrintToString(c.input);
    }
    EXPECT_EQ(Utf8SequenceLength(0x41), 1);
    EXPECT_EQ(Utf8SequenceLength(0x80), 1);
    EXPECT_EQ(Utf8SequenceLength(0xC3), 2);
    EXPECT_EQ(Utf8SequenceLength(0xE2), 3);
    EXPECT_EQ(Utf8SequenceLength(0xF0), 4);
    // Bytes that cannot start a sequence count as length 1, like ASCII, so a length of 1 does not
    // prove the byte valid.
    EXPECT_EQ(Utf8SequenceLength(0xF5), 1);
}

TEST(Utf8Decode, StopsWhenTheOutputIsFull) {
    const std::string input = ToBytes({0x61, 0x62, 0xF0, 0x9F, 0x98, 0x80});
    char16_t out[4] = {0, 0, 0, 0};
    // On overflow the result is -1, but the units that fitted are already written.
    EXPECT_EQ(DecodeUtf8(input.data(), 2, out, 1), -1);
    EXPECT_EQ(out[0], u'a');
    // A pair with room for one unit is not split.
    EXPECT_EQ(DecodeUtf8(input.data(), int(input.size()), out, 3), -1);
    EXPECT_EQ(out[1], u'b');
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(DecodeUtf8(input.data(), int(input.size()), out, 4), 4);
    EXPECT_EQ(out[3], 0xDE00);
}

TEST(Utf8Encode, SpecificCharacters) {
    EXPECT_EQ(wxString(u"\u00E9").ToUtf8(), ToBytes({0xC3, 0xA9}));
    EXPECT_EQ(ToWx({0xD83D, 0xDE00}).ToUtf8(), ToBytes({0xF0, 0x9F, 0x98, 0x80}));
    // A surrogate without its partner has no UTF-8 form and is dropped, here leaving nothing.
    EXPECT_EQ(ToWx({0xD800}).ToUtf8(), "");
    EXPECT_EQ(ToWx({0x61, 0xDE00, 0xD83D, 0x62}).ToUtf8(), "ab"); // reversed pair and lone halves
    EXPECT_EQ(ToWx({0x61, 0x00, 0x62}).ToUtf8(), "a");            // stops at the first zero unit
    EXPECT_EQ(WxStringToUtf8(wxString()), "");

    const char16_t text[] = u"a\u20AC";
    char out[4];
    // The euro sign takes three bytes and one is used by 'a', so 4 are needed. No part of it is
    // written as if it fitted.
    EXPECT_EQ(EncodeUtf8(text, 2, out, 3), -1); // the euro sign does not fit
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(EncodeUtf8(text, 2, out, 4), 4);
    EXPECT_EQ(EncodeUtf8(text, 2, nullptr, 0), 4);
}

// Every code point through the encoder, against glibc's iconv, then back through the decoder.
TEST(Utf8Codec, EveryCodePointRoundTrips) {
    std::u16string units;
    units.reserve(0x110000 * 2);
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not characters on their own, and the encoder would drop them.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        if (cp < 0x10000) {
            units.push_back(char16_t(cp));
        } else {
            // For 0x1F600 the offset is 0xF600: its upper bits 0x3D give D83D, and its lower ten
            // bits 0x200 give DE00.
            units.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    const int length = EncodeUtf8(units.data(), int(units.size()), nullptr, 0);
    // One to four bytes by range, 4382592 in all; the second 0x800 taken off is the surrogate
    // block. Code point 0 counts too, since EncodeUtf8 goes by the length given, while ToUtf8
    // stops at a zero unit.
    ASSERT_EQ(length, 0x80 * 1 + (0x800 - 0x80) * 2 + (0x10000 - 0x800 - 0x800) * 3 + 0x100000 * 4);
    std::string encoded(size_t(length), '\0');
    ASSERT_EQ(EncodeUtf8(units.data(), int(units.size()), encoded.data(), length), length);

    // With the byte order named, iconv looks for no byte order mark. It matches how a
    // little-endian host stores char16_t.
    iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
    ASSERT_NE(cd, iconv_t(-1));
    std::string reference(encoded.size(), '\0');
    char* in = reinterpret_cast<char*>(units.data());
    // iconv counts bytes, two for each unit.
    size_t inLeft = units.size() * 2;
    char* out = reference.data();
    size_t outLeft = reference.size();
    ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), size_t(-1));
    iconv_close(cd);
    EXPECT_EQ(inLeft, 0u);
    EXPECT_EQ(outLeft, 0u);
    // Compared inside EXPECT_TRUE, so that a failure does not print megabytes of text.
    EXPECT_TRUE(encoded == reference);

    wxString decoded;
    decoded.AssignUtf8(encoded.data(), length);
    EXPECT_TRUE(decoded == units);
}

TEST(WxStringConversion, AssignAndAppendLeaveTheStringWhenNothingConverts) {
    wxString s(u"keep");
    // Empty, null and wholly invalid input leave the old text in place, so this call cannot be
    // used to clear a string.
    s.AssignUtf8("", 0);
    EXPECT_EQ(s, u"keep");
    s.AssignUtf8(nullptr, 5);
    EXPECT_EQ(s, u"keep");
    s.AssignUtf8("\x80\x80", 2);
    EXPECT_EQ(s, u"keep");
    s.AssignUtf8("new", 3);
    EXPECT_EQ(s, u"new");
    wxString fresh;
    EXPECT_EQ(fresh.AssignUtf8("", 0), u"");

    s.AppendUtf8(nullptr);
    s.AppendUtf8("\xFF");
    EXPECT_EQ(s, u"new");
    s.AppendUtf8("\xC3\xA9");
    EXPECT_EQ(s, u"new\u00E9");
    EXPECT_EQ(Utf8CStringToWxString(nullptr), u"");
    EXPECT_EQ(Utf8CStringToWxString("a\xE2\x82\xAC"), u"a\u20AC");

    std::string out = "old";
    AssignWideToUtf8(out, nullptr);
    // The rule also holds towards UTF-8: a null text or a lone surrogate converts to nothing, and
    // "old" stays.
    AssignWideToUtf8(out, u"\xD800");
    EXPECT_EQ(out, "old");
    AssignWideToUtf8(out, u"\u00E9");
    EXPECT_EQ(out, "\xC3\xA9");
}

TEST(WxStringQueries, EdgeCases) {
    const wxString abc(u"abc");
    EXPECT_EQ(abc.GetChar(-1), 0);
    // Index 3 is the length. Both ends out of range read as a zero unit, with no exception.
    EXPECT_EQ(abc.GetChar(3), 0);
    EXPECT_EQ(abc.GetChar(2), u'c');

    EXPECT_EQ(wxString(u"ab").Compare(abc), -1);
    EXPECT_EQ(abc.Compare(u"ab"), 1);
    EXPECT_EQ(abc.Compare(u"abc"), 0);
    // As a signed 16-bit value FFFF would be -1 and sort before 'a'.
    EXPECT_EQ(wxString(u"\xFFFF").Compare(u"a"), 1); // units compare unsigned
    EXPECT_EQ(wxString(u"ABC").CompareNoCase(abc), 0);
    EXPECT_EQ(wxString(u"ABD").CompareNoCase(abc), 1);
    // Case is not ignored for accented letters: É and é stay different here, just as MakeLower
    // leaves É alone.
    EXPECT_NE(wxString(u"\u00C9").CompareNoCase(u"\u00E9"), 0);

    EXPECT_EQ(abc.Find(u"c"), 2);
    EXPECT_EQ(abc.Find(u"x"), -1);
    EXPECT_EQ(abc.Find(u""), 0);
    EXPECT_TRUE(abc.StartsWith(u""));
    EXPECT_FALSE(abc.StartsWith(u"b"));
    // The suffix occurs twice, so a test that looked at its first occurrence, index 1, would
    // wrongly say no.
    EXPECT_TRUE(wxString(u"a.svg.svg").EndsWith(u".svg"));
    // The text is shorter than the suffix, so the start position, 3 - 4, would be negative.
    EXPECT_FALSE(wxString(u"svg").EndsWith(u".svg"));

    EXPECT_TRUE(wxString(u"1.5").IsDecimalNumber());
    EXPECT_FALSE(wxString(u"").IsDecimalNumber());
    EXPECT_FALSE(wxString(u"-1").IsDecimalNumber());
}

TEST(WxStringQueries, MatchesPattern) {
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool matches;
    };
    // The star is weaker than a shell's: "*.png" does not match "a.b.png". That is the result of
    // ending the star at the first dot and holding "b.png" against "png", without trying the later
    // dot.
    const Case cases[] = {
        {u"anything", u"*", true},   {u"", u"*", true},
        {u"a.png", u"*.png", true},  {u"a.b.png", u"*.png", false},
        {u"a.png", u"*.PNG", false}, {u"abc", u"abc", true},
        {u"abc", u"ab", false},      {u"ab", u"abc", false},
        {u"ab", u"ab*", true},       {u"", u"", true},
        {u"x", u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString(c.text).MatchesPattern(c.pattern), c.matches)
            << "text: " << wxString(c.text).ToUtf8() << " pattern: " << wxString(c.pattern).ToUtf8();
}

TEST(WxStringChanges, TrimLowerReplace) {
    wxString blank(u" \t\r\n ");
    EXPECT_EQ(blank.Trim(), u"");
    wxString inner(u"a b");
    EXPECT_EQ(inner.Trim(), u"a b");
    wxString padded(u"\t x y\n");
    EXPECT_EQ(padded.Trim(), u"x y");

    // '[' directly follows 'Z' in ASCII, so it shows a range check that goes one too far.
    wxString mixed(u"AbZ\u00C9[");
    EXPECT_EQ(mixed.MakeLower(), u"abz\u00C9[");

    wxString s(u"aaa");
    EXPECT_EQ(s.Replace(u"a", u"b"), 3);
    EXPECT_EQ(s, u"bbb");
    s = u"aaa";
    // With false the replacing stops after the first match.
    EXPECT_EQ(s.Replace(u"a", u"b", false), 1);
    EXPECT_EQ(s, u"baa");
    s = u"aa";
    // The search goes on behind the inserted text; starting inside it would find new matches
    // without end.
    EXPECT_EQ(s.Replace(u"a", u"aa"), 2);
    EXPECT_EQ(s, u"aaaa");
    // An empty search text would match everywhere, so it replaces nothing and returns 0.
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    EXPECT_EQ(s, u"aaaa");

    s = u"a-a-a";
    // The search starts at index 1, so the 'a' at 0 stays and those at 2 and 4 change.
    EXPECT_EQ(s.ReplacedCopy(u"a", u"b", 1), u"a-b-b");
    EXPECT_EQ(s, u"a-a-a");
    EXPECT_EQ(s.ReplaceFrom(u"a", u"aa", 2), 2);
    EXPECT_EQ(s, u"a-aa-aa");
    EXPECT_EQ(s.ReplaceFrom(u"", u"x", 0), 0);
}

TEST(WxStringExtraction, SubstringsAndConcatenation) {
    const wxString s(u"key=value");
    // A count of -1 means up to the end, and a count that is too large is cut there. A start past
    // the 9 units throws instead.
    EXPECT_EQ(s.Substring(4, -1), u"value");
    EXPECT_EQ(s.Substring(4, 100), u"value");
    EXPECT_EQ(s.Substring(0, 3), u"key");
    EXPECT_THROW(s.Substring(10, 1), std::out_of_range);
    EXPECT_EQ(s.SubstringAfterChar('='), u"value");
    EXPECT_EQ(s.SubstringBeforeChar('='), u"key");
    // When the character is missing, the part after it is empty and the part before it is the
    // whole text.
    EXPECT_EQ(wxString(u"key").SubstringAfterChar('='), u"");
    EXPECT_EQ(wxString(u"key").SubstringBeforeChar('='), u"key");

    const wxString ab(u"ab");
    EXPECT_EQ(ab + ab, u"abab");
    EXPECT_EQ(ab + u"c", u"abc");
    EXPECT_EQ(u"c" + ab, u"cab");
    EXPECT_EQ(ab + u'c', u"abc");
    EXPECT_EQ(u'c' + ab, u"cab");
    wxString p(u"b");
    // Each call returns the string itself, so the calls chain; a null text adds nothing.
    EXPECT_EQ(p.Prepend(u"a").Append(u'c').Append(u"d").Append(static_cast<const char16_t*>(nullptr)),
              u"abcd");
}

TEST(WxStringSplit, EdgesOfEachForm) {
    using V = std::vector<wxString>;
    EXPECT_EQ(wxString(u"a,,b").Split(u','), (V{u"a", u"", u"b"}));
    EXPECT_EQ(wxString(u",a").Split(u','), (V{u"", u"a"}));
    // Here a delimiter closes a part, so a final one adds no empty part and an empty text has no
    // parts. SplitByString differs: its delimiter stands between parts, so "a','" ends with an
    // empty part and "" gives one.
    EXPECT_EQ(wxString(u"a,b,").Split(u','), (V{u"a", u"b"}));
    EXPECT_EQ(wxString(u"").Split(u','), V{});

    EXPECT_EQ(wxString(u"a','").SplitByString(u"','"), (V{u"a", u""}));
    EXPECT_EQ(wxString(u"").SplitByString(u","), (V{u""}));
    EXPECT_EQ(wxString(u"x','y").SplitByString(u"','"), (V{u"x", u"y"}));
    EXPECT_EQ(wxString(u"a,b").SplitByString(u""), (V{u"a,b"}));

    // The old content shows that the list is cleared first, even when the text is null.
    std::vector<std::string> bytes{"stale"};
    SplitString(bytes, "a,,b,", ',');
    EXPECT_EQ(bytes, (std::vector<std::string>{"a", "", "b"}));
    SplitString(bytes, nullptr, ',');
    EXPECT_TRUE(bytes.empty());

    V wide{u"stale"};
    SplitStringToWx(wide, ",\xC3\xA9", ',');
    EXPECT_EQ(wide, (V{u"", u"\u00E9"}));
    SplitWideString(wide, u"x;y", u';');
    EXPECT_EQ(wide, (V{u"x", u"y"}));
}

TEST(WxStringNumbers, ParseRules) {
    EXPECT_FLOAT_EQ(ParseWideDecimal(u"-1.25"), -1.25f);
    EXPECT_FLOAT_EQ(ParseWideDecimal(u".5"), 0.5f);
    // Reading stops at the first unit that is no digit or point, so the exponent is ignored.
    // Leading spaces and a plus sign are not skipped and give 0.
    EXPECT_FLOAT_EQ(ParseWideDecimal(u"1e3"), 1.0f);
    EXPECT_FLOAT_EQ(ParseWideDecimal(u" 1"), 0.0f);
    EXPECT_FLOAT_EQ(ParseWideDecimal(u"+1"), 0.0f);
    EXPECT_FLOAT_EQ(ParseWideDecimal(u""), 0.0f);
    EXPECT_DOUBLE_EQ(ParseDecimalUtf8("12.125x"), 12.125);
    EXPECT_DOUBLE_EQ(ParseDecimalUtf8("0.1"), 0.1);
    // More digits than a 64-bit integer holds; the surplus must not overflow into the value.
    EXPECT_DOUBLE_EQ(ParseDecimalUtf8("2.00000000000000000000000000000000001"), 2.0);

    EXPECT_EQ(ParseIntegerUtf8("-42abc"), -42);
    EXPECT_EQ(ParseIntegerUtf8("x"), 0);
    EXPECT_EQ(ParseIntegerUtf8(nullptr), 0);

    int i = 7;
    EXPECT_TRUE(wxString(u"  -12x").ToInt(i, 10));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(wxString(u"0x1f").ToInt(i, 16));
    EXPECT_EQ(i, 31);
    EXPECT_TRUE(wxString(u"99999999999").ToInt(i, 10));
    EXPECT_EQ(i, INT32_MAX);
    // True does not mean that a number was found: text without digits also returns true and stores
    // 0 over the old value.
    EXPECT_TRUE(wxString(u"abc").ToInt(i, 10));
    EXPECT_EQ(i, 0);
    double d = 0;
    // Unlike ParseWideDecimal, this reads the exponent.
    EXPECT_TRUE(wxString(u"1.5e2").ToDouble(d));
    EXPECT_DOUBLE_EQ(d, 150.0);
}

TEST(WideCStrings, Helpers) {
    EXPECT_EQ(WideStrLen(u"abc"), 3);
    EXPECT_EQ(WideStrLen(nullptr), 0);
    EXPECT_EQ(ByteStrLen("ab"), 2);
    const char16_t* text = u"a=b";
    EXPECT_EQ(WideStrChr(text, u'='), text + 1);
    EXPECT_EQ(WideStrChr(text, u'x'), nullptr);

    char16_t buffer[8] = u"AbC";
    EXPECT_EQ(std::u16string(WideStrLower(buffer)), u"abc");
    // Both helpers change the buffer in place and return it, so the text reversed here is the one
    // already lowered.
    EXPECT_EQ(std::u16string(WideStrReverse(buffer)), u"cba");

    char16_t small[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(WideStrCopy(small, 3, u"hello"), 2);
    EXPECT_EQ(std::u16string(small), u"he");
    // With no capacity nothing is written and the result is the length of the source, 5, whereas
    // the call above returned the units copied.
    EXPECT_EQ(WideStrCopy(small, 0, u"hello"), 5);
    EXPECT_EQ(std::u16string(small), u"he");

    EXPECT_EQ(WideStrNCompare(u"abc", u"abd", 2), 0);
    EXPECT_LT(WideStrNCompare(u"abc", u"abd", 3), 0);
    EXPECT_EQ(WideStrCompare(nullptr, nullptr), 0);
    // Null sorts before any text, even the empty one, and equals another null.
    EXPECT_EQ(WideStrCompare(nullptr, u""), -1);
    EXPECT_EQ(WideStrCompare(u"b", u"a"), 1);
    EXPECT_EQ(WideStrCompare(u"a", u"ab"), -1);
    EXPECT_EQ(WideStrCompareNoCase(u"ABC", u"abc"), 0);
    EXPECT_EQ(WideStrCompareNoCase(u"abc", nullptr), 1);
}

TEST(StringHash, KnownValuesAndForms) {
    EXPECT_EQ(StringHash(""), 0u);
    EXPECT_EQ(StringHash(u""), 0u);
    EXPECT_EQ(StringHash("abc"), 0xED131F5Bu);
    EXPECT_EQ(StringHash(std::string("abc")), 0xED131F5Bu);
    EXPECT_EQ(StringHash(wxString(u"abc")), 0xED131F5Bu);
    // Narrow and wide forms agree for ASCII text, so either can be looked up by the other's hash.
    EXPECT_EQ(StringHash(u"abc"), 0xED131F5Bu);
    EXPECT_EQ(StringHash(static_cast<const char*>(nullptr)), 0u);
    // Bytes of 0x80 and above enter as negative values (0xE9 as 0xFFFFFFE9); units do not.
    EXPECT_EQ(StringHash("\xE9"), 0x409848FFu);
    // Outside ASCII the forms part: é hashes differently as a unit than as bytes, so both sides of
    // a lookup must use the same form.
    EXPECT_EQ(StringHash(u"\u00E9"), 0x7D4B7A55u);
    EXPECT_EQ(StringHash("a\xC3\xA9"), 0xBB4DF02Cu);
}

} // namespace
