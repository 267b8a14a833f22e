// Colour conversions against python3's colorsys, whose table the test makes at run time.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "gui/skin/ColorConversions.h"
#include "tests/platform/CommandOutput.h"

namespace {

// Checks RgbToHsv and HsvToRgb row by row against a table that a Python script prints, then a few
// exact values and LerpColor. Each row names its direction, followed by three inputs and three
// expected results.
std::string RunReferenceScript() {
    return CommandOutput("python3 '" QEL_GUI_TEST_DIR "/colour_table.py'");
}

TEST(ColorConversions, AgreeWithColorsys) {
    std::istringstream table(RunReferenceScript());
    std::string kind;
    int rows = 0;
    while (table >> kind) {
        float in[3], expected[3], out[3];
        table >> in[0] >> in[1] >> in[2] >> expected[0] >> expected[1] >> expected[2];
        if (kind == "rgb") {
            RgbToHsv(in[0], in[1], in[2], out[0], out[1], out[2]);
            // colorsys gives a grey the hue 0, the toolkit -255/360.
            if (expected[1] == 0) expected[0] = -255.0f / 360.0f;
        } else {
            // HsvToRgb takes its outputs first, RgbToHsv takes them last.
            HsvToRgb(out[0], out[1], out[2], in[0], in[1], in[2]);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], expected[i], 0.01) << kind << " " << in[0] << " " << in[1] << " " << in[2];
        ++rows;
    }
    // Without this count an empty table, as from a failed script, would pass unnoticed.
    EXPECT_EQ(rows, 729 + 108);
}

TEST(ColorConversions, EdgeCases) {
    float h, s, v;
    RgbToHsv(0, 0, 255, h, s, v);
    // Hue runs to 255 rather than 360: blue's 240 degrees become 240 * 255 / 360 = 170.
    EXPECT_FLOAT_EQ(h, 170.0f);
    float r, g, b;
    HsvToRgb(r, g, b, 99, 0, 77);
    EXPECT_EQ(r, 77);
    EXPECT_EQ(g, 77);
    EXPECT_EQ(b, 77);
    HsvToRgb(r, g, b, 255, 255, 255); // 360 degrees reads as 0: red
    EXPECT_FLOAT_EQ(r, 255);
    EXPECT_FLOAT_EQ(g, 0);
    EXPECT_FLOAT_EQ(b, 0);
    // The alpha byte halfway from 255 to 0 is 127.5, cut to 0x7F.
    EXPECT_EQ(LerpColor(0xFF0000FF, 0x000000FF, 0.5f), 0x7F0000FFu);
    EXPECT_EQ(LerpColor(0x00204080, 0xFF000000, 0.0f), 0x00204080u);
    EXPECT_EQ(LerpColor(0x00204080, 0xFF102030, 1.0f), 0xFF102030u);
}

} // namespace
