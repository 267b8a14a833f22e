// Faces drawn by the OpenGL device under Mesa's software renderer: alpha composition, the
// nine-slice, the gradient against ImageMagick's, and the rounded rectangle with its shadow
// against a Python evaluation of its formula.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "gui/core/BaseContainer.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/gl/GuiPictureFile.h"
#include "gui/skin/CssFace.h"
#include "gui/skin/SkinValue.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/platform/CommandOutput.h"

namespace {

// Draws faces and fills through a GuiGraphicsGL into small framebuffers and reads single pixels
// back, to compare them with colours worked out by hand or by an outside program. The fixture
// registers its own graphics object as the toolkit's current one, which is how CssFace::Draw and
// DrawRoundedRect, which take no graphics argument, reach the OpenGL device. A test calls Start
// before it draws and keeps the returned pointer, because that owns the framebuffer. Pixel
// coordinates count from the top left, and colours hold red in their low byte.
class FacePixels : public GLTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the graphics object is registered only
        // while the base fixture is up.
        GLTest::SetUp();
        SetGuiGraphics(&graphics);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        SetGuiGraphics(nullptr);
        GLTest::TearDown();
    }
    std::unique_ptr<TFramebuffer> Start(int32_t width, int32_t height, bool blend) {
        auto target = Target(width, height);
        graphics.SetTargetSize(width, height);
        // Colours mix by the source's alpha, but the alpha channel takes the source at full
        // weight, so a translucent draw over an opaque ground leaves the target's alpha at 255.
        // Without blending the drawn value replaces the pixel, so a test sees the alpha that was
        // written.
        if (blend)
            Device().SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
        else
            Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
        return target;
    }

    GuiGraphicsGL graphics{Device()};
};

TEST_F(FacePixels, AHalfTransparentFillAtHalfOpacityComposesAtAQuarter) {
    const auto target = Start(8, 8, true);
    graphics.FillRect(TRect(0, 0, 8, 8), 0xFFFFFF, 1.0f);
    CssFace face;
    face.backgroundColor = 0x80FF0000;
    face.opacity = 0.5f;
    face.Draw(TRectF{2, 2, 4, 4});
    // The colour's alpha byte and the face's opacity multiply: 128 / 255 * 0.5 is about 0.251.
    // Over white, red and green fall to 255 * 0.749 = 191, while blue, the colour's own channel,
    // stays 255.
    const double a = 128.0 / 255.0 * 0.5;
    ExpectNear(Pixel(3, 3), {int(255 * (1 - a) + 0.5), int(255 * (1 - a) + 0.5), 255, 255}, "inside");
    ExpectNear(Pixel(0, 0), {255, 255, 255, 255}, "outside");
}

// Text and the engine's pictures leave the premultiplied blending behind; a fill drawn after
// them still composes its plain colour, and a face faded out to nothing leaves no trace.
TEST_F(FacePixels, AFillAfterPremultipliedDrawingStillComposesItsPlainColour) {
    const auto target = Start(8, 8, true);
    graphics.FillRect(TRect(0, 0, 8, 8), 0x283038, 1.0f);
    // With these factors a plain colour would be added without being scaled by its alpha: the
    // invisible face would raise red from 0x38 to 0x38 + 0x21 = 0x59. The drawing code has to
    // choose its own blending for the ground to survive.
    Device().SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    CssFace gone;
    gone.backgroundColor = 0x00834221;
    gone.Draw(TRectF{0, 0, 4, 8});
    ExpectNear(Pixel(1, 1), {0x38, 0x30, 0x28, 255}, "faded out");
    // Set again so that this fill also starts from premultiplied blending, whatever the face left
    // behind.
    Device().SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    graphics.FillRect(TRect(4, 0, 4, 8), 0xFFFFFF, 0.5f);
    // Half white over the ground is the rounded mean of each channel: for red (56 + 255 + 1) / 2 =
    // 156.
    ExpectNear(Pixel(6, 1), {(0x38 + 255 + 1) / 2, (0x30 + 255 + 1) / 2, (0x28 + 255 + 1) / 2, 255}, "half");
}

TEST_F(FacePixels, SkinIconsLoadFromTheirFilesAndDraw) {
    EXPECT_EQ(LoadGuiPictureFile(Device(), QEL_SKINS_DIR "/0/no-such-icon.png", 1.0f), nullptr);
    const std::shared_ptr<GuiPicture> icon = LoadGuiPictureFile(Device(), QEL_SKINS_DIR "/0/play.png", 1.0f);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    const auto target = Start(16, 16, true);
    graphics.FillRect(TRect(0, 0, 16, 16), 0x000000, 1.0f);
    graphics.DrawPicture(*icon, TRectF{0, 0, 16, 16}, TRectF{0, 0, 16, 16}, 0xFFFFFF, 1.0f, GuiRecolor{}, false);
    int32_t lit = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const Rgba pixel = Pixel(x, y);
            // On the black ground a pixel counts as lit once its channels add up to more than 60,
            // so nearly black ones are left out.
            if (pixel.r + pixel.g + pixel.b > 60) ++lit;
        }
    EXPECT_GT(lit, 8) << "the icon's pixels reach the target";
}

TEST_F(FacePixels, ANineSliceOf30By30StretchedTo100By20) {
    const auto target = Start(100, 20, true);
    // Nine 10 by 10 blocks, each its own colour.
    std::vector<uint8_t> pixels(30 * 30 * 4);
    // Columns and rows run from 0 to 2, so the channels stay within a byte and the colour tells
    // which block was sampled: column 2, row 1 is {200, 100, 50}.
    auto block = [](int column, int row) { return Rgba{column * 100, row * 100, 50, 255}; };
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const Rgba c = block(x / 10, y / 10);
            // Four bytes a pixel, row after row: x 17, y 23 starts at byte 4 * (23 * 30 + 17) =
            // 2828 and belongs to block (1, 2).
            uint8_t* p = &pixels[size_t(4 * (y * 30 + x))];
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
        }
    // The loader captures the local pixels by reference, so it may run only while this test's body
    // does; the face's Draw below is what calls for the picture.
    graphics.SetPictureLoader([&](const std::string&, float) {
        auto picture = std::make_shared<GuiTexturePicture>();
        picture->texture = Texture(30, 30, pixels);
        picture->width = picture->height = 30;
        return picture;
    });
    CssFace face;
    face.backgroundImage = "frame.png";
    face.nineLeft = face.nineTop = face.nineRight = face.nineBottom = 10;
    // Alpha 0 keeps the fill under the slices invisible.
    face.backgroundColor = 0x00FFFFFF;
    face.Draw(TRectF{0, 0, 100, 20});
    // The centre row has no height; the middle column is 80 wide.
    ExpectNear(Pixel(5, 5), block(0, 0), "top left");
    ExpectNear(Pixel(50, 5), block(1, 0), "top middle");
    // Column 89 is the last of the stretched middle and samples the source near x = 10 + 79.5 / 8
    // = 19.9, where colour bleeding in from the right block would show first.
    ExpectNear(Pixel(89, 5), block(1, 0), "top middle, right end");
    ExpectNear(Pixel(95, 5), block(2, 0), "top right");
    ExpectNear(Pixel(5, 15), block(0, 2), "bottom left");
    ExpectNear(Pixel(50, 15), block(1, 2), "bottom middle");
}

TEST_F(FacePixels, AGradientMatchesImageMagicks) {
    const auto target = Start(4, 20, false);
    CssFace face;
    face.gradientStops = {{0xFF0000FF, 0}, {0xFFFF0000, 1}};
    face.Draw(TRectF{0, 0, 4, 20});
    // Rows 1, 3, 5 ... of a 41-row gradient fall on the pixel centres of 20 rows.
    const std::string rgb = CommandOutput("/usr/bin/convert -size 1x41 gradient:red-blue -depth 8 rgb:-");
    // Stops the test if the tool gave nothing, since the loop reads up to row 39 of this buffer.
    ASSERT_EQ(rgb.size(), 41u * 3) << "needs Debian's imagemagick";
    for (int y = 0; y < 20; ++y) {
        // The centre of row y lies at (y + 0.5) / 20 of the height, and row 2y + 1 of the
        // reference at (2y + 1) / 40, which is the same: for y = 3 both are 0.175.
        const auto* p = reinterpret_cast<const uint8_t*>(rgb.data() + 3 * (2 * y + 1));
        ExpectNear(Pixel(2, y), {p[0], p[1], p[2], 255}, "row " + std::to_string(y));
    }
}

TEST_F(FacePixels, RoundedRectanglesAndShadowsMatchTheirFormula) {
    struct Case {
        float x, y, w, h, softness;
        int32_t dx, dy;
        float radius, border;
        uint32_t fill, borderColour, shadow;
    } cases[] = {
        {8, 6, 30, 24, 2, 1, 2, 6, 2, 0xC04080FF, 0xFF00FF00, 0xFF800000},
        {12, 12, 20, 16, 3, 2, 2, 4, 0, kSkinColorUnset, 0, 0xFF000000},
    };
    for (const Case& c : cases) {
        const auto target = Start(48, 40, false);
        DrawRoundedRect(c.x, c.y, c.w, c.h, c.softness, c.dx, c.dy, c.fill, c.borderColour, c.shadow, c.radius,
                        c.border);
        char args[256];
        // The radius and border come before the colours here, unlike in the DrawRoundedRect call
        // above, and the colours are written in hexadecimal without a prefix.
        std::snprintf(args, sizeof args, " 48 40 %g %g %g %g %g %d %d %g %g %x %x %x", c.x, c.y, c.w, c.h,
                      c.softness, c.dx, c.dy, c.radius, c.border, c.fill, c.borderColour, c.shadow);
        std::istringstream expected(CommandOutput("python3 '" QEL_GUI_GL_TEST_DIR "/rounded_rect.py'" + std::string(args)));
        int mismatches = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                Rgba want{};
                // Four numbers are read for each pixel, matching or not, which keeps the stream in
                // step with the loops.
                ASSERT_TRUE(expected >> want.r >> want.g >> want.b >> want.a) << "reference output";
                const Rgba got = Pixel(x, y);
                if (std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 || std::abs(got.b - want.b) > 2 ||
                    std::abs(got.a - want.a) > 2)
                    if (mismatches++ < 5) ExpectNear(got, want, std::to_string(x) + "," + std::to_string(y));
            }
        EXPECT_EQ(mismatches, 0) << args;
    }

    // The shadow alone is centred 2 pixels left of and above the rectangle's centre.
    const auto target = Start(48, 40, false);
    // The rectangle's centre is (22, 20), so an offset of 2 puts the shadow's centre at (20, 18).
    DrawRoundedRect(12.0f, 12.0f, 20.0f, 16.0f, 3.0f, 2, 2, kSkinColorUnset, 0, 0xFF000000, 4.0f, 0.0f);
    // Column centres lie at half pixels, so the pairs mirror about x = 20: k = 1 compares columns
    // 19 and 20, k = 11 columns 9 and 30.
    for (int k = 1; k < 12; ++k) EXPECT_NEAR(Pixel(20 - k, 18).a, Pixel(19 + k, 18).a, 2) << k;
}

TEST_F(FacePixels, ClipRectanglesScissorFromTheBottomLeft) {
    const auto target = Start(16, 16, false);
    BaseContainer root;
    root.SetSize(16, 16);
    // Widened by one pixel left and up and two down: {1, 2, 6, 6} from the top left.
    root.PushClipRect({2, 3, 5, 4});
    // The clip keeps columns 1 to 6 and rows 2 to 7. OpenGL counts scissor rows from the bottom,
    // so it must start at 16 - (2 + 6) = 8; without that flip, rows 8 to 13 would be lit instead.
    graphics.FillRect(TRect(0, 0, 16, 16), 0xFFFFFF, 1.0f);
    root.PopClipRect();
    const Rgba white{255, 255, 255, 255}, none{0, 0, 0, 0};
    ExpectNear(Pixel(1, 2), white, "top left of the clip");
    ExpectNear(Pixel(6, 7), white, "bottom right of the clip");
    ExpectNear(Pixel(0, 2), none, "left of the clip");
    ExpectNear(Pixel(1, 1), none, "above the clip");
    ExpectNear(Pixel(7, 7), none, "right of the clip");
    ExpectNear(Pixel(6, 8), none, "below the clip");
    graphics.FillRect(TRect(0, 0, 16, 16), 0xFFFFFF, 1.0f);
    ExpectNear(Pixel(12, 12), white, "the scissor is off after the last pop");
}

} // namespace
