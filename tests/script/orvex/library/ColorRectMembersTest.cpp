// Color and rect as script values: Color's constructors, packed int form, clamped interpolation
// and HSV in both directions (against Python's colorsys), and rect's constructors and text form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/script/orvex/library/DemoLibrary.h"

namespace {

using ColorRectMembers = DemoScriptTest;

// A script body and the integer it has to return. Checks on real numbers are made inside the
// script and reduced to 1 or 0.
struct ValueCase {
    const char* body;
    int64_t result;
};

// Whether the colour c's channels are within 1e-5 of the three values.
std::string Near(const char* c, double x, double y, double z) {
    // With the one-letter variable names used here the text stays under 140 characters. A much
    // longer name would be cut off by snprintf and leave a broken script.
    char text[256];
    // Nine significant digits keep the printing error far below the tolerance. The expression has
    // no parentheses around it, so callers may only join it with && or put it before a question
    // mark.
    std::snprintf(
        text, sizeof text,
        "Math.Abs(%s.R - %.9g) < 0.00001 && Math.Abs(%s.G - %.9g) < 0.00001 && Math.Abs(%s.B - %.9g) < "
        "0.00001",
        c, x, c, y, c, z);
    return text;
}

TEST_P(ColorRectMembers, ColoursPackUnpackAndInterpolate) {
    // Packing cuts off instead of rounding: 0.5 * 255 is 127.5 and becomes 7F. In the
    // interpolation case, 2.0 is clamped to 1 and gives 100, -1.0 is clamped to 0 and gives 0, and
    // 0.25 gives 250 * 1000, in all 250100. The last case returns 1 * 10 + 9, which shows that a
    // changed copy leaves its source alone.
    const ValueCase cases[] = {
        // Bytes from low to high FF, 80, 00, FF.
        {"Color c = Color(-16744193); return c.R == 1.0 && Math.Abs(c.G - 0.501960784) < 0.000001 && c.B == "
         "0.0 && c.A == 1.0 ? 1 : 0;",
         1},
        {"return Color(1, 0.5, 0, 1).Int == -16744449 ? 1 : 0;", 1}, // FF, 7F, 00, FF
        {"return Color(1.5, 0.999, 1, 0).Int;", 0xFFFE7E},           // 382 mod 256 = 126, 254, 255, 0
        {"Color c = Color(); return c.R == 0.0 && c.A == 0.0 ? 1 : 0;", 1},
        {"Color w = Color.White; Color b = Color.Black; return (int)(w.R + w.G + w.B + w.A) * 10 + (int)(b.R "
         "+ b.A);",
         41},
        {"Color a = Color(0, 0, 0, 0); Color b = Color(1, 1, 1, 1); Color c = a.Interpolate(b, 2.0);"
         "Color d = a.Interpolate(b, -1.0); Color e = a.Interpolate(b, 0.25);"
         "return (int)(c.G * 100) + (int)(d.G * 10) + (int)(e.B * 1000) * 1000;",
         250100},
        {"Color a = Color(1, 2, 3, 4); Color b = a; b.R = 9; return (int)(a.R * 10 + b.R);", 19},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
}

TEST_P(ColorRectMembers, HsvAgreesWithColorsysBothWays) {
    // colorsys.rgb_to_hsv of each colour.
    const struct {
        // Hue is a fraction of a full turn. For 0.2, 0.4, 0.6 the value is 0.6, the saturation 0.4
        // / 0.6, and the hue (4 - 0.5) / 6 = 0.5833333. Grey has no spread between its channels,
        // so hue and saturation are 0.
        double r, g, b, h, s, v;
    } table[] = {
        {0.2, 0.4, 0.6, 0.5833333, 0.6666667, 0.6000000},
        {1, 0, 0, 0.0000000, 1.0000000, 1.0000000},
        {0, 1, 0, 0.3333333, 1.0000000, 1.0000000},
        {0, 0, 1, 0.6666667, 1.0000000, 1.0000000},
        {0.5, 0.5, 0.5, 0.0000000, 0.0000000, 0.5000000},
        {0.9, 0.1, 0.5, 0.9166667, 0.8888889, 0.9000000},
        {0.3, 0.8, 0.2, 0.3055556, 0.7500000, 0.8000000},
        {0.7, 0.7, 0.1, 0.1666667, 0.8571429, 0.7000000},
        {0.494, 0.557, 0.81, 0.6334388, 0.3901235, 0.8100000},
        {0.321, 0.321, 0.693, 0.6666667, 0.5367965, 0.6930000},
        {0.486, 0.359, 0.406, 0.9383202, 0.2613169, 0.4860000},
        {0.33, 0.168, 0.632, 0.7248563, 0.7341772, 0.6320000},
    };
    for (const auto& row : table) {
        char made[160];
        std::snprintf(made, sizeof made, "Color c = Color(%.9g, %.9g, %.9g, 0.5); Color h = c.ToHSV();",
                      row.r, row.g, row.b);
        // ToHSV returns a Color whose R, G and B hold hue, saturation and value; alpha passes
        // through unchanged.
        const std::string hsv =
            made + ("return " + Near("h", row.h, row.s, row.v) + " && h.A == 0.5 ? 1 : 0;");
        EXPECT_EQ(Run(hsv), 1) << hsv;
        // The buffer can be reused because the script above was already copied into its own
        // string. The seven decimals of the table are precise enough for the tolerance.
        std::snprintf(made, sizeof made, "Color c = Color.FromHSV(%.9g, %.9g, %.9g, 0.25);", row.h, row.s,
                      row.v);
        const std::string rgb =
            made + ("return " + Near("c", row.r, row.g, row.b) + " && c.A == 0.25 ? 1 : 0;");
        EXPECT_EQ(Run(rgb), 1) << rgb;
        std::snprintf(made, sizeof made, "Color c = Color(%.9g, %.9g, %.9g, 1); Color h = c.ToHSV();", row.r,
                      row.g, row.b);
        // Feeds the script's own HSV result back in, not the rounded table values, so the two
        // conversions are tested as inverses of each other.
        const std::string back = made + ("Color d = Color.FromHSV(h.R, h.G, h.B, h.A); return " +
                                         Near("d", row.r, row.g, row.b) + " ? 1 : 0;");
        EXPECT_EQ(Run(back), 1) << back;
    }
    // The hue wraps; no saturation is grey.
    EXPECT_EQ(Run("Color c = Color.FromHSV(1.33333333, 1, 1, 1); return " + Near("c", 0, 1, 0) + " ? 1 : 0;"),
              1);
    // With saturation 0 the hue of 0.7 has no effect, and each channel equals the value 0.4.
    EXPECT_EQ(
        Run("Color c = Color.FromHSV(0.7, 0, 0.4, 1); return " + Near("c", 0.4, 0.4, 0.4) + " ? 1 : 0;"), 1);
}

TEST_P(ColorRectMembers, RectsAreBuiltInPlaceAndPrinted) {
    // Each field gets its own decimal digit, so swapped fields would show. In the copy case s.w
    // becomes 9 while r.w stays 3, which gives 39. The text form has no spaces and must hold the
    // full int range.
    const ValueCase cases[] = {
        {"rect r = rect(1, 2, 3, 4); return r.x * 1000 + r.y * 100 + r.w * 10 + r.h;", 1234},
        {"rect r = rect(); return r.x + r.y + r.w + r.h;", 0},
        {"rect r = rect(1, 2, 3, 4); rect s = r; s.w = 9; return r.w * 10 + s.w;", 39},
        {"return rect(-1, 2, 30, 4).ToString() == \"(-1,2,30,4)\" ? 1 : 0;", 1},
        {"return rect(int.MinValue, int.MaxValue, 0, -7).ToString() == \"(-2147483648,2147483647,0,-7)\" ? 1 : 0;",
         1},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
}

// Runs each test above twice, once for each mode value; without an instantiation the TEST_P bodies
// would not run.
INSTANTIATE_TEST_SUITE_P(Modes, ColorRectMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
