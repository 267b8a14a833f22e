// Case mapping: the letters of the mapped blocks lowered as ICU's uconv lowers them, and
// code points outside them left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/UnicodeCase.h"
#include "tests/platform/CommandOutput.h"

namespace {

std::string UconvLower(const std::string& text) {
    return CommandOutput("printf '%s' '" + text + "' | uconv -x lower");
}

TEST(UnicodeCase, LowersAsUconvDoesInEveryMappedBlock) {
    const std::string samples[] = {
        "ABCXYZ abc 019",
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ ×",
        "ĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŸŹŻŽ",
        "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ",
        "ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        "äöü ß 日本 😀",
    };
    for (const std::string& sample : samples) {
        const std::string expected = UconvLower(sample);
        ASSERT_FALSE(expected.empty()) << "uconv (icu-devtools) is needed";
        EXPECT_EQ(LowerCaseText(Utf8ToWxString(sample)).ToUtf8(), expected) << sample;
    }
}

TEST(UnicodeCase, UpperAndLowerAreInversesOnPairedLetters) {
    for (uint32_t c : {0x41u, 0xC4u, 0x100u, 0x139u, 0x178u, 0x391u, 0x410u, 0x400u}) {
        EXPECT_NE(UnicodeToLower(c), c);
        EXPECT_EQ(UnicodeToUpper(UnicodeToLower(c)), c) << std::hex << c;
    }
    EXPECT_EQ(UnicodeToLower(0x130), 0x130u); // dotted capital I lowers to two code points
    EXPECT_EQ(UnicodeToLower(0xD7), 0xD7u);
}

} // namespace
