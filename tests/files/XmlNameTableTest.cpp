// The numbered XML name table and the attribute readers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/BaseXmlNames.h"
#include "files/XmlNameTable.h"
#include "files/XmlNumberText.h"
#include "files/XmlReadHelpers.h"
#include "tests/files/FilesTestSupport.h"

// Numbers map to texts and texts back to numbers. The table keeps its state between tests, so each
// test that needs the base names registers them itself and can run alone or after others.
TEST(XmlNameTable, BaseNamesAndPlaceholders) {
    RegisterBaseXMLNames();
    // The second call must leave the numbering as it was: the expectations below hold after both.
    RegisterBaseXMLNames();
    ASSERT_GE(GetXMLNameCount(), 99);
    EXPECT_STREQ(GetXMLNameChars(1), "x");
    EXPECT_STREQ(GetXMLNameChars(33), "SaveGame");
    EXPECT_STREQ(GetXMLNameChars(58), "Text");
    EXPECT_STREQ(GetXMLNameChars(59), "DSunused");
    EXPECT_EQ(GetXMLName(55), u"lastModified");
    // Number 59 reads "DSunused" too, yet the lookup answers 99, so a placeholder's text does not
    // lead back to each number that carries it.
    EXPECT_EQ(GetXMLNameId(u"DSunused"), 99);
    EXPECT_EQ(GetXMLNameId(u"version"), 17);
    EXPECT_EQ(GetXMLNameId(u"nonsense"), -1);
}

// The named numbers that readers and writers use agree with the registered texts.
TEST(XmlNameTable, BaseNumbersMatchTheirTexts) {
    RegisterBaseXMLNames();
    const std::pair<int32_t, const char*> cases[] = {
        {BaseXml::X, "x"},
        {BaseXml::Transparent, "transparent"},
        {BaseXml::Field, "field"},
        {BaseXml::Text, "text"},
        {BaseXml::SaveGame, "SaveGame"},
        {BaseXml::Type, "type"},
        {BaseXml::StructureField, "Field"},
        {BaseXml::ObjFilter, "ObjFilter"},
        {BaseXml::VersionedId, "versionedId"},
        {BaseXml::LastModified, "lastModified"},
        {BaseXml::TextElement, "Text"},
    };
    // Some texts differ only in case, such as "text" and "Text", so the comparison has to be
    // exact.
    for (const auto& [number, text] : cases)
        EXPECT_STREQ(GetXMLNameChars(number), text) << number;
    EXPECT_EQ(BaseXml::TextElement, 58);
}

TEST(XmlNameTable, UnknownNumbersGiveEmptyNames) {
    RegisterBaseXMLNames();
    // Numbers start at 1 and the count is the last one in use, so 0 and count + 1 are the nearest
    // misses on either side.
    EXPECT_STREQ(GetXMLNameChars(0), "");
    EXPECT_STREQ(GetXMLNameChars(-5), "");
    EXPECT_STREQ(GetXMLNameChars(GetXMLNameCount() + 1), "");
    EXPECT_EQ(GetXMLName(GetXMLNameCount() + 1), u"");
}

TEST(XmlNameTable, OutOfOrderRegistrationIsRefused) {
    RegisterBaseXMLNames();
    const int32_t count = GetXMLNameCount();
    LogCapture log;
    // With numbers 1 to count taken, count + 2 would leave a hole and count is already in use;
    // both are refused and the count stays.
    EXPECT_FALSE(AddXMLName("gap", count + 2));
    EXPECT_FALSE(AddXMLName("again", count));
    EXPECT_EQ(GetXMLNameCount(), count);
    EXPECT_EQ(log.Count("AddXMLName failed: gap"), 1);
    EXPECT_EQ(GetXMLNameId(u"gap"), -1);
}

TEST(XmlNameTable, CompactNumberForm) {
    RegisterBaseXMLNames();
    // A 'T' followed by digits gives the number itself, while "Text" also starts with 'T' but is
    // found by its text as 58.
    EXPECT_EQ(GetXMLNameIdChars("T123", 4), 123);
    EXPECT_EQ(GetXMLNameIdChars("Text", 4), 58);
    EXPECT_EQ(GetXMLNameIdChars("T1", 2), -1);
    // 99999999999 does not fit 32 bits, and the answer is -1, not a wrapped number.
    EXPECT_EQ(GetXMLNameIdChars("T99999999999", 12), -1);
    // The length bounds the lookup: "x" out of "xy".
    EXPECT_EQ(GetXMLNameIdChars("xy", 1), 1);
}

TEST(XmlReadHelpers, AttributeTexts) {
    auto range = [](const char* text) { return std::make_pair(text, text + std::strlen(text)); };
    struct BoolCase {
        const char* text;
        bool expected;
    } bools[] = {{"T", true},  {"t", true},     {"T ", false}, {"F", false},
                 {"1", false}, {"true", false}, {"", false}};
    for (const BoolCase& c : bools) {
        auto [b, e] = range(c.text);
        EXPECT_EQ(ReadXMLBool(b, e), c.expected) << c.text;
    }
    auto [i1, i2] = range("-42");
    EXPECT_EQ(ReadXMLInt(i1, i2), -42);
    auto [j1, j2] = range("abc");
    // Text without a number reads as 0, so the result alone cannot tell it from "0".
    EXPECT_EQ(ReadXMLInt(j1, j2), 0);
    auto [k1, k2] = range("99999999999");
    // Too large a number stops at the largest int32_t; a float out of range, as 1e300 below,
    // becomes infinity instead.
    EXPECT_EQ(ReadXMLInt(k1, k2), INT32_MAX);
    // The range ends before the digits that follow it.
    const char* digits = "12345";
    EXPECT_EQ(ReadXMLInt(digits, digits + 2), 12);
    auto [f1, f2] = range("1.5");
    EXPECT_FLOAT_EQ(ReadXMLFloat(f1, f2), 1.5f);
    auto [g1, g2] = range("1e300");
    EXPECT_TRUE(std::isinf(ReadXMLFloat(g1, g2)));
    auto [s1, s2] = range("gr\xC3\xBC\xC3\x9F");
    // Six bytes of UTF-8 become four characters: C3 BC is U+00FC and C3 9F is U+00DF.
    EXPECT_EQ(ReadXMLString(s1, s2), u"gr\u00FC\u00DF");
    auto [p1, p2] = range("a/b\\c//d");
    // Slashes become backslashes, and the doubled one collapses into a single separator.
    EXPECT_EQ(ReadXMLPath(p1, p2), u"a\\b\\c\\d");
}

// The texts printf writes for the same numbers.
TEST(XmlNumberText, NumbersReadAsPrintfWritesThem) {
    // INT32_MIN is the edge case here, since its magnitude, 2147483648, does not fit an int32_t.
    for (const int32_t value : {0, 7, -1, 123456, INT32_MAX, INT32_MIN}) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(XMLIntText(value).ToUtf8(), expected);
    }
    // 2147483648 is the first value that would turn negative if it passed through a signed
    // int32_t.
    for (const uint32_t value : {0u, 42u, 2147483648u, UINT32_MAX}) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%u", value);
        EXPECT_EQ(XMLUIntText(value).ToUtf8(), expected);
    }
}
