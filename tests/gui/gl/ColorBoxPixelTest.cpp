// The colour picker's saturation/value box on the OpenGL device against its formula:
// ((1 - u) x white + u x hue) x (1 - v), sampled at pixel centres.
#include <cmath>
#include <string>

#include "graphics/GraphicsTypes.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "tests/graphics/gl/GLTestContext.h"

namespace {

TEST_F(GLTest, TheColourBoxFadesFromWhiteToTheHueAndDownToBlack) {
    GuiGraphicsGL graphics{Device()};
    const auto target = Target(8, 8);
    graphics.SetTargetSize(8, 8);
    Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    // Hue: red 255, green 128, blue 0.
    graphics.DrawColorBox(TRectF{0, 0, 8, 8}, 0x0080FF);
    const auto expected = [](int x, int y) {
        const double u = (x + 0.5) / 8, v = (y + 0.5) / 8;
        const auto channel = [&](double hue) {
            return int(std::lround(255 * ((1 - u) + u * hue) * (1 - v)));
        };
        return Rgba{channel(1.0), channel(128.0 / 255), channel(0.0), 255};
    };
    for (auto [x, y] : {std::pair{0, 0}, std::pair{7, 0}, std::pair{3, 4}, std::pair{7, 7}})
        ExpectNear(Pixel(x, y), expected(x, y), (std::to_string(x) + "," + std::to_string(y)).c_str());
}

} // namespace
