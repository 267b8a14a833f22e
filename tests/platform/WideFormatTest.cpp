// Tests of the wide formatting engine: both front ends, glibc's printf as the reference where
// the engine agrees with C, buffer cutting and formats cut inside a conversion.
#include "platform/WideFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "platform/wxString.h"

namespace {

using Args = std::vector<FormatArg>;

// Feeds the same formats and arguments to FormatToBufferV and FormatWideString through ViaBuffer
// and ViaWideString, and compares the text with a table or with snprintf. A wraps one value, and
// an Args list carries the values of a case. The two front ends mostly agree but write some
// floating-point values differently, 1.5 with %f being "1.500000" in the buffer and "1.5" in the
// string, so such cases carry two expected texts. Later tests cover cut buffers, cut formats, the
// typed calls and the number helpers.
template <class T> FormatArg A(const T& value) {
    return MakeFormatArg(value);
}

// The returned count leaves out the terminator, which must stand right after the counted units.
// The result is built from the count and not from the terminator, so a zero unit printed by %c
// survives. 512 units hold the longest output here, -DBL_MAX with %f, at 317 units.
std::u16string ViaBuffer(const char16_t* format, const Args& args) {
    char16_t buffer[512];
    const int written = FormatToBufferV(buffer, 512, format, FormatArgs(args));
    EXPECT_EQ(buffer[written], 0);
    return std::u16string(buffer, size_t(written));
}

// The front end appends to the string and returns its whole length; with a fresh string that is
// the length of the output.
std::u16string ViaWideString(const char16_t* format, const Args& args) {
    wxString s;
    const int length = FormatWideString(s, format, FormatArgs(args));
    EXPECT_EQ(length, s.Length());
    return s;
}

// Widens char by char, which is right for ASCII alone.
std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// One format with its arguments and expected texts. At least one of the two texts must be given:
// when both are absent, the table test would read an empty optional.
struct FormatCase {
    const char16_t* format;
    Args args;
    std::optional<std::u16string> buffer; // FormatToBufferV; not checked when absent
    std::optional<std::u16string> wide;   // FormatWideString; the same as buffer when absent
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Results that differ from C need care here. "%5u" fills with zeros, "%-5d" still aligns right,
// and a precision on an integer has no effect. 0x100000005 is 4294967301, whose low 32 bits are 5,
// so %d and %ld print 5 while %lld prints it whole. For %c, 0x1E9 loses its high byte and E9 is
// sign-extended to FFE9. The missing-argument case prints a zero unit for %c, so its expected text
// is built with an explicit length of 13; a plain literal would stop at that zero.
const FormatCase kCases[] = {
    // Width and fill; output is always right-aligned.
    {u"%5d", {A(42)}, u"   42", std::nullopt},
    {u"%05d", {A(42)}, u"00042", std::nullopt},
    {u"%-5d", {A(42)}, u"   42", std::nullopt},
    {u"%5u", {A(42)}, u"00042", std::nullopt},
    {u"%05d", {A(-42)}, u"-0042", std::nullopt},
    {u"%5d", {A(-42)}, u"  -42", std::nullopt},
    {u"%.3d|%+d", {A(5), A(5)}, u"5|5", std::nullopt},
    // Radix and case.
    {u"%x", {A(255)}, u"ff", std::nullopt},
    {u"%X", {A(255)}, u"FF", std::nullopt},
    {u"%04x", {A(255)}, u"00ff", std::nullopt},
    {u"%08x", {A(48879)}, u"0000beef", std::nullopt},
    {u"%o", {A(8)}, u"10", std::nullopt},
    {u"%p|%P|%8p",
     {A(reinterpret_cast<const void*>(0xbeef)), A(reinterpret_cast<const void*>(0xbeef)),
      A(reinterpret_cast<const void*>(0xab))},
     u"beef|BEEF|000000ab",
     std::nullopt},
    // Size classes: normal and long take 32 bits of the argument, long long 64.
    {u"%d", {A(INT32_MIN)}, u"-2147483648", std::nullopt},
    {u"%lld", {A(INT64_MIN)}, u"-9223372036854775808", std::nullopt},
    {u"%d|%ld|%hd", {A(int64_t(0x100000005)), A(int64_t(0x100000005)), A(5)}, u"5|5|5", std::nullopt},
    {u"%lld|%I64d|%llld",
     {A(int64_t(0x100000005)), A(int64_t(0x100000005)), A(7)},
     u"4294967301|4294967301|7",
     std::nullopt},
    {u"%u|%llu|%x",
     {A(-1), A(int64_t(-1)), A(-1)},
     u"4294967295|18446744073709551615|ffffffff",
     std::nullopt},
    {u"%d", {A(0xFFFFFFFFu)}, u"-1", std::nullopt},
    // Characters: the low byte, sign-extended; width ignored.
    {u"%c%c|%5c|%5%", {A('A'), A(char16_t(0x1E9)), A(66)}, u"A\xFFE9|B|%", std::nullopt},
    // Text.
    {u"%5s", {A(u"ab")}, u"   ab", std::nullopt},
    {u"%05s", {A(u"ab")}, u"000ab", std::nullopt},
    {u"%.1s", {A(u"abc")}, u"abc", std::nullopt},
    {u"%s", {A(static_cast<const char16_t*>(nullptr))}, u"NULL", std::nullopt},
    {u"%s|%s", {A(7), A(nullptr)}, u"NULL|NULL", std::nullopt},
    // Letters outside the table print nothing and leave their argument.
    {u"%e|%d", {A(7)}, u"|7", std::nullopt},
    {u"%z%S%d", {A(3)}, u"3", std::nullopt},
    {u"100%%", {}, u"100%", std::nullopt},
    // Missing arguments read as zero and null text.
    {u"%d %s %x %f %c.", {}, std::u16string(u"0 NULL 0 0 \0.", 13), std::nullopt},
    // Floating point.
    {u"%.0f|%#.0f", {A(2.5), A(2.5)}, u"2|2.", std::nullopt},
    {u"%+f", {A(1.5)}, u"+1.500000", u"+1.5"},
    {u"%f|%g", {A(1.5), A(1.5)}, u"1.500000|1.500000", u"1.5|1.5"},
    {u"%f", {A(2.0)}, u"2.000000", u"2.0"},
    {u"%f", {A(0.25)}, u"0.249999", u"0.25"},
    {u"%.2f", {A(0.25)}, u"0.24", u"0.25"},
    {u"%f", {A(0.29)}, std::nullopt, u"0.290000"},
    {u"%f", {A(0.000001)}, std::nullopt, u"0.0"},
    {u"%f|%#f|%+f|%5f", {A(0.0), A(-0.0), A(0.0), A(0.0)}, u"0|0.|0|    0", std::nullopt},
    {u"%f|%f|%f", {A(kInf), A(-kInf), A(kNaN)}, u"0.000000|-0.000000|0.000000", u"0.0|-0.0|0.0"},
    {u"%.2f", {A(4294967301.0)}, u"4294967301.00", std::nullopt},
    {u"%f", {A(4294967301.0)}, u"4294967301.000000", u"4294967301.0"},
    {u"%06.1f|%6.1f|%+07.2f", {A(-1.5), A(-1.5), A(1.75)}, u"-001.5|  -1.5|+001.75", std::nullopt},
    {u"%.12f", {A(0.5)}, u"0.500000000000", std::nullopt},
    {u"%f|%.1f", {A(3), A(2.5f)}, u"3.000000|2.5", u"3.0|2.5"},
    // Integer conversions of a floating-point argument truncate, never overflow.
    {u"%d|%d|%lld", {A(2.7), A(kNaN), A(1e300)}, u"2|0|0", std::nullopt},
    // A format that ends inside a conversion drops it.
    {u"abc%", {A(1)}, u"abc", std::nullopt},
    {u"ab%05", {A(1)}, u"ab", std::nullopt},
    {u"%.", {A(1)}, u"", std::nullopt},
    {u"%ll", {A(1)}, u"", std::nullopt},
    {u"%I6", {A(1)}, u"", std::nullopt},
    // A 0x in the precision is not a prefix when no hex digit follows.
    {u"%.0x", {A(255)}, u"ff", std::nullopt},
};

TEST(WideFormat, TableOfCasesForBothFrontEnds) {
    for (const FormatCase& c : kCases) {
        const std::string name = wxString(c.format).ToUtf8();
        if (c.buffer) {
            EXPECT_EQ(ViaBuffer(c.format, c.args), *c.buffer) << name;
        }
        // A case with one text expects it from both front ends; a case with no buffer text checks
        // the string alone.
        const std::optional<std::u16string>& wide = c.wide ? c.wide : c.buffer;
        EXPECT_EQ(ViaWideString(c.format, c.args), *wide) << name;
    }
}

// Where the engine agrees with C, glibc's snprintf is the reference.
TEST(WideFormat, AgreesWithGlibcPrintf) {
    const struct {
        const char* format;
        long long value;
    } integers[] = {
        {"%d", 0},           {"%d", -1},          {"%i", 7},         {"%5d", 42},       {"%05d", 42},
        {"%05d", -42},       {"%5d", -42},        {"%d", INT32_MIN}, {"%d", INT32_MAX}, {"%x", 255},
        {"%X", 255},         {"%04x", 255},       {"%08x", 48879},   {"%o", 511},       {"%ld", -123456},
        {"%lld", INT64_MIN}, {"%lld", INT64_MAX}, {"%llx", -1},      {"%llu", -1},      {"%08X", 0xDEADBEEF},
    };
    char reference[512];
    for (const auto& c : integers) {
        // The engine's %ld is 32-bit; C's long is 64-bit here, so values stay within 32 bits.
        const bool isLongLong = std::strstr(c.format, "ll") != nullptr;
        // strchr finds the first l of "ll" too, so long long has to be ruled out first. The sizes
        // matter because snprintf reads its argument by the format, and a value of another type
        // would be undefined behaviour.
        const bool isLong = !isLongLong && std::strchr(c.format, 'l') != nullptr;
        if (isLongLong)
            std::snprintf(reference, sizeof reference, c.format, c.value);
        else if (isLong)
            std::snprintf(reference, sizeof reference, c.format, static_cast<long>(c.value));
        else
            std::snprintf(reference, sizeof reference, c.format, static_cast<int>(c.value));
        const std::u16string format = Ascii(c.format);
        // The int keeps the low 32 bits, which is what the engine prints for these formats:
        // 0xDEADBEEF becomes a negative int and still prints as DEADBEEF with %08X.
        const Args args{isLongLong ? A(c.value) : A(static_cast<int>(c.value))};
        EXPECT_EQ(ViaBuffer(format.c_str(), args), Ascii(reference)) << c.format << " " << c.value;
        EXPECT_EQ(ViaWideString(format.c_str(), args), Ascii(reference)) << c.format << " " << c.value;
    }

    // Checked through the buffer alone, since the string front end shortens %f. The large values
    // go beyond what integer arithmetic can carry: 18446744073709549568 is the largest double
    // below 2^64, 0x1p70 lies above that range, and DBL_MAX has 309 digits before the point.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so both sides print
    // 9007199254740992.
    const struct {
        const char* format;
        double value;
    } doubles[] = {
        {"%.0f", 2.5},
        {"%#.0f", 2.5},
        {"%+f", 1.5},
        {"%f", 0.75},
        {"%.1f", -1.5},
        {"%06.1f", -1.5},
        {"%8.2f", 3.5},
        {"%+08.2f", 1.75},
        {"%f", 4294967301.0},
        {"%f", 1e20},
        {"%f", 0x1p70},
        {"%f", DBL_MAX},
        {"%f", -DBL_MAX},
        {"%.3f", 123456789.5},
        {"%f", -0.5},
        {"%.0f", 18446744073709549568.0},
        {"%f", 9007199254740993.0},
    };
    for (const auto& c : doubles) {
        std::snprintf(reference, sizeof reference, c.format, c.value);
        const std::u16string format = Ascii(c.format);
        EXPECT_EQ(ViaBuffer(format.c_str(), {A(c.value)}), Ascii(reference)) << c.format << " " << c.value;
    }

    std::snprintf(reference, sizeof reference, "[%5s|%s]", "ab", "text");
    EXPECT_EQ(ViaBuffer(u"[%5s|%s]", {A(u"ab"), A(u"text")}), Ascii(reference));
}

// Every cut of the buffer keeps the leading units of the full output and its terminator,
// and nothing past the capacity is touched.
TEST(WideFormat, BufferCutsKeepThePrefixOfTheFullOutput) {
    const char16_t* format = u"ab%5d|%s|%06.1f|%-3x|%%|%lld";
    const Args args{A(-42), A(u"text"), A(-2.5), A(255), A(INT64_MIN)};
    const std::u16string full = ViaBuffer(format, args);
    ASSERT_EQ(full, u"ab  -42|text|-002.5|0ff|%|-9223372036854775808");
    // The full output has 46 units, so capacities run from 0 to 48, past the 47 that hold it with
    // its terminator. At capacity 10 the result is "ab  -42|t", 9 units, with the terminator at
    // index 9.
    for (int capacity = 0; capacity <= int(full.size()) + 2; ++capacity) {
        char16_t buffer[80];
        // The output holds no '#', so a unit that changed was written by the formatter.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        const int written = FormatToBufferV(buffer, capacity, format, FormatArgs(args));
        const int expected = capacity == 0 ? 0 : std::min(capacity - 1, int(full.size()));
        EXPECT_EQ(written, expected) << capacity;
        EXPECT_EQ(std::u16string(buffer, size_t(expected)), full.substr(0, size_t(expected))) << capacity;
        // The written units and the terminator. Capacity 0 leaves no room for a terminator either,
        // so nothing may change.
        const int touched = capacity == 0 ? 0 : expected + 1;
        if (capacity > 0) {
            EXPECT_EQ(buffer[expected], 0) << capacity;
        }
        for (int i = touched; i < 80; ++i)
            ASSERT_EQ(buffer[i], u'#') << capacity;
    }

    char16_t buffer[4];
    EXPECT_EQ(FormatToBuffer(buffer, 4, u"abcdef"), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // A huge precision stops at the end of the buffer.
    EXPECT_EQ(FormatToBuffer(buffer, 4, u"%.2000000000f", 0.5), 3);
    // Three units and the terminator fill the buffer, so the remaining digits of the precision are
    // never stored.
    EXPECT_EQ(std::u16string(buffer), u"0.5");
}

// Formats on the heap with nothing after their terminator, so reading past the end is caught.
TEST(WideFormat, FormatsEndingInsideAConversionStayInBounds) {
    const char16_t* formats[] = {u"%",  u"x%",  u"%0", u"%#+-0", u"%12", u"%.",   u"%.5",
                                 u"%l", u"%ll", u"%h", u"%I",    u"%I6", u"%5.2l"};
    for (const char16_t* text : formats) {
        const size_t length = std::char_traits<char16_t>::length(text);
        // Exactly the text and its terminator. A literal may have other data behind it, where an
        // overrun would go unnoticed by a memory checker.
        const std::unique_ptr<char16_t[]> format(new char16_t[length + 1]);
        std::copy(text, text + length + 1, format.get());
        EXPECT_EQ(ViaBuffer(format.get(), {A(1)}), text[0] == u'x' ? u"x" : u"") << wxString(text).ToUtf8();
        EXPECT_EQ(ViaWideString(format.get(), {A(1)}), text[0] == u'x' ? u"x" : u"");
    }
    char16_t buffer[2] = {u'#', u'#'};
    // A null format counts as empty: nothing is printed, but the terminator is written over the
    // '#'.
    EXPECT_EQ(FormatToBufferV(buffer, 2, nullptr, {}), 0);
    EXPECT_EQ(buffer[0], 0);
}

TEST(WideFormat, TypedFrontEnds) {
    const wxString name(u"Scene");
    const char16_t* nullText = nullptr;
    EXPECT_EQ(wxString::Format(u"%s (%s, %s): %d", name, u"literal", nullText, 5),
              u"Scene (literal, NULL): 5");
    // 1 << 40 needs the 64-bit conversion, true passes as the integer 1, and the float takes the
    // short form of the string front end.
    EXPECT_EQ(wxString::Format(wxString(u"%lld/%d/%f"), int64_t(1) << 40, true, 1.25f),
              u"1099511627776/1/1.25");
    EXPECT_EQ(wxString::Format(u"no conversions"), u"no conversions");

    wxString target(u"x=");
    const FormatArg list[] = {A(1.5)};
    // Appends, and returns the whole length: 2 units already there and 4 new ones.
    EXPECT_EQ(FormatWideString(target, u"%+f", FormatArgs(list)), 6);
    EXPECT_EQ(target, u"x=+1.5");

    char16_t buffer[32];
    EXPECT_EQ(FormatToBuffer(buffer, 32, u"%s=%d", name, -3), 8);
    EXPECT_EQ(std::u16string(buffer), u"Scene=-3");

    wxString s(u"n");
    EXPECT_EQ(AppendIntToWxString(s, -17), u"n-17");
    EXPECT_EQ(Int64ToWxString(INT64_MIN), u"-9223372036854775808");
}

TEST(WideFormat, NumberTextHelpers) {
    // Room for the longest case, 64 binary digits with a sign and a terminator. The calls share
    // this array, so each result is copied into a string before the next call overwrites it.
    char16_t out[70];
    EXPECT_EQ(std::u16string(Int32ToWide(-255, out, 16)), u"-FF");
    EXPECT_EQ(std::u16string(Int32ToWide(0, out, 10)), u"0");
    // INT64_MIN has no positive counterpart in 64 bits, so its digits cannot be had by simply
    // negating it.
    EXPECT_EQ(std::u16string(Int64ToWide(INT64_MIN, out, 10)), u"-9223372036854775808");
    EXPECT_EQ(std::u16string(UInt32ToWide(UINT32_MAX, out, 36)), u"1Z141Z3");
    EXPECT_EQ(std::u16string(UInt64ToWide(UINT64_MAX, out, 2)), std::u16string(64, u'1'));

    // A lone sign counts as read. "0x" before a non-digit is no prefix: a precision is read
    // with base 0, and "%.0x" must leave its conversion letter to the formatter.
    const struct {
        const char16_t* text;
        int base;
        int64_t value;
        // Units read, counted from the start of the text. In "0x1Fg" base 0 takes the prefix as
        // hexadecimal, reads 1F as 31 and stops at g, offset 4. In "0xg" just the 0 is read,
        // offset 1. Twenty nines overflow: the value stops at INT64_MAX, yet all 20 digits are
        // passed. Base 40 is refused with 0 and offset 0. A lone "-" gives offset 1, where C's
        // strtol would give 0.
        int endOffset;
    } cases[] = {
        {u"0x1Fg", 0, 31, 4},  {u"-12z", 0, -12, 3},
        {u"0x", 0, 0, 1},      {u"ff", 16, 255, 2},
        {u"0xfF", 16, 255, 4}, {u"z", 10, 0, 0},
        {u"-", 10, 0, 1},      {u"99999999999999999999", 10, INT64_MAX, 20},
        {u"12", 40, 0, 0},     {u"-0x1f", 0, -31, 5},
        {u"-z", 0, 0, 1},      {u"0xg", 0, 0, 1},
        {u"0Xg", 16, 0, 1},
    };
    for (const auto& c : cases) {
        // Reset for each case, so an end left over from the case before cannot pass.
        const char16_t* end = nullptr;
        EXPECT_EQ(ParseWideInteger(c.text, &end, c.base), c.value) << wxString(c.text).ToUtf8();
        EXPECT_EQ(end - c.text, c.endOffset) << wxString(c.text).ToUtf8();
    }
}

} // namespace
