// Drawing faces: fill opacity, gradients from the first two stops, placement by offsets,
// nine-slices, tiling and stretching, outlines, and the rounded rectangle's quad and uniforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/skin/CssFace.h"
#include "gui/skin/SkinValue.h"
#include "gui/skin/UiScale.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

using Calls = std::vector<std::string>;

// Draws faces into a RecordingGraphics and compares the recorded call texts, so the order of
// calls, the coordinates and the number formatting all count. The recorder registers itself when
// constructed, and CssFace::Draw and DrawRoundedRect reach it that way. Calls pile up across
// draws, so the tests clear the list between steps or look only at its end.
TEST(FaceDrawing, FillOpacityGradientStopsAndPlacement) {
    RecordingGraphics graphics;
    CssFace face;
    face.backgroundColor = 0x80FF0000;
    face.opacity = 0.5f;
    face.Draw(TRectF{1.7f, 2, 30, 10});
    // The x of 1.7 is cut to 1. The colour goes through whole, alpha byte included, and the
    // opacity already combines both: 128 / 255 * 0.5 = 0.250980.
    EXPECT_EQ(graphics.calls, (Calls{"fill 1 2 30 10 2164195328 0.250980"}));

    // The background colour is still set, yet only a gradient is expected, so stops take the place
    // of the fill. The second case shows a third stop and the position 0.3 having no effect; the
    // third uses a lone stop for both ends.
    struct Case {
        std::vector<GradientStop> stops;
        std::string expected;
    } cases[] = {
        {{{0xFF0000FF, 0}, {0xFFFF0000, 1}}, "gradient 0 0 10 10 4278190335 4294901760 1 0.5"},
        {{{0xFF0000FF, 0}, {0xFFFF0000, 0.3f}, {0xFF00FF00, 1}}, "gradient 0 0 10 10 4278190335 4294901760 1 0.5"},
        {{{0xFF0000FF, 0}}, "gradient 0 0 10 10 4278190335 4278190335 1 0.5"},
    };
    for (const Case& c : cases) {
        graphics.calls.clear();
        face.gradientStops = c.stops;
        face.Draw(TRectF{0, 0, 10, 10});
        EXPECT_EQ(graphics.calls, Calls{c.expected});
    }

    CssFace placed;
    placed.offsetRight = 10;
    placed.width = 20;
    // Placed from the right edge: 100 + 200 - 10 - 20 = 270.
    EXPECT_EQ(placed.GetPlacement({100, 0, 200, 30}).x, 270);
    placed.borderColorTop = 0xFF;
    placed.borderColorBottom = 0xFF00;
    placed.borderWidthBottom = 2;
    placed.Draw(TRectF{100, 0, 200, 30});
    EXPECT_EQ(graphics.calls.back(), "fill 270 27 20 2 65280 1.000000");
    // The line's end is its last column, 270 + 20 - 1 = 289.
    EXPECT_EQ(graphics.calls[graphics.calls.size() - 2], "line 270 0 289 0 255 1");
}

TEST(FaceDrawing, PicturesNineSlicedTiledStretchedAndMissing) {
    RecordingGraphics graphics;
    graphics.pictureSizes["frame.png"] = {30, 30};
    CssFace face;
    face.backgroundImage = "frame.png";
    face.nineLeft = face.nineTop = face.nineRight = face.nineBottom = 10;
    face.backgroundColor = 0x00FFFFFF;
    face.Draw(TRectF{0, 0, 100, 20});
    const Calls nine{
        "load frame.png",
        "picture 0 0 10 10 from 0 0 10 10 4294967295 1 program 0",
        "picture 10 0 80 10 from 10 0 10 10 4294967295 1 program 0",
        "picture 90 0 10 10 from 20 0 10 10 4294967295 1 program 0",
        "picture 0 10 10 0 from 0 10 10 10 4294967295 1 program 0",
        "picture 10 10 80 0 from 10 10 10 10 4294967295 1 program 0",
        "picture 90 10 10 0 from 20 10 10 10 4294967295 1 program 0",
        "picture 0 10 10 10 from 0 20 10 10 4294967295 1 program 0",
        "picture 10 10 80 10 from 10 20 10 10 4294967295 1 program 0",
        "picture 90 10 10 10 from 20 20 10 10 4294967295 1 program 0",
    };
    // The fill comes first (alpha 0), then the nine pieces row by row.
    ASSERT_EQ(graphics.calls.size(), nine.size() + 1);
    EXPECT_EQ(graphics.calls[0], "load frame.png");
    // Call 1 is the fill, which the list leaves out, so the pieces are compared from call 2 on.
    EXPECT_EQ(Calls(graphics.calls.begin() + 2, graphics.calls.end()), Calls(nine.begin() + 1, nine.end()));

    graphics.calls.clear();
    // One zero margin turns slicing off although the other three are still 10, and the whole 30 by
    // 30 picture is stretched. No load is recorded, because the face keeps the picture from its
    // first draw.
    face.nineLeft = 0;
    face.imageColor1 = 0xFF;
    face.imageColor2 = 0xFF00;
    face.backgroundColor = kSkinColorUnset;
    face.Draw(TRectF{5, 5, 60, 40});
    EXPECT_EQ(graphics.calls, (Calls{"picture 5 5 60 40 from 0 0 30 30 16777215 1 program 1"}));
    graphics.calls.clear();
    face.tiled = true;
    // With both image colours set, the picture is drawn in white by program 1; with only the
    // first, that colour becomes the tint and program 0 is used.
    face.imageColor2 = kFaceImageColorUnset;
    face.Draw(TRectF{5, 5, 60, 40});
    // The source is twice the destination, 120 by 80 for 60 by 40, and so reaches past the
    // picture's 30 pixels, which needs repeat.
    EXPECT_EQ(graphics.calls, (Calls{"picture 5 5 60 40 from 0 0 120 80 255 1 program 0 repeat"}));

    // A picture that cannot be loaded is tried once; the rest of the face is drawn.
    CssFace missing;
    missing.backgroundImage = "missing.png";
    missing.backgroundColor = 0xFF000000;
    graphics.calls.clear();
    missing.Draw(TRectF{0, 0, 4, 4});
    missing.Draw(TRectF{0, 0, 4, 4});
    EXPECT_EQ(graphics.calls, (Calls{"load missing.png", "fill 0 0 4 4 4278190080 1.000000",
                                     "fill 0 0 4 4 4278190080 1.000000"}));
}

TEST(FaceDrawing, RoundedRectangleQuadUniformsAndCopies) {
    RecordingGraphics graphics;
    CssFace face;
    face.cornerRadius = 4;
    face.shadowSoftness = 3;
    face.shadowOffsetX = face.shadowOffsetY = 2;
    face.shadowColor = 0x00112233;
    face.Draw(TRectF{10, 20, 40, 30});
    // Only the shadow: no fill, no border width.
    EXPECT_EQ(graphics.calls, (Calls{"rounded 7 17 52 42"}));
    const RoundedRectUniforms& u = graphics.lastRounded;
    // The centre is the face's own, 10 + 40 / 2 = 30 and 20 + 30 / 2 = 35, not that of the larger
    // quad.
    EXPECT_EQ(u.rectCenter[0], 30);
    EXPECT_EQ(u.rectCenter[1], 35);
    EXPECT_EQ(u.cornerRadiuses[3], 4);
    EXPECT_EQ(u.borderThickness, 0);
    EXPECT_EQ(u.colorRect[3], 0);
    EXPECT_EQ(u.colorShadow[3], 0);
    // The shadow's red keeps its value at alpha 0, so the shadow colour is not premultiplied.
    EXPECT_FLOAT_EQ(u.colorShadow[0], 0x33 / 255.0f);

    SetUiScale(2.0f);
    graphics.calls.clear();
    DrawRoundedRect(0.0, 0.0, 10.0, 10.0, 1.0f, 0, 0, 0x80FFFFFF, 0x80000000, 0, 2.0f, 1.5f);
    // The scale is shared state and is put back so that later drawing is not doubled. At 2 it
    // turned the radius 2 into 4 and the border 1.5 into 3.
    SetUiScale(1.0f);
    EXPECT_EQ(graphics.calls, (Calls{"rounded -2 -2 17 17"}));
    EXPECT_EQ(graphics.lastRounded.cornerRadiuses[0], 4);
    EXPECT_EQ(graphics.lastRounded.borderThickness, 3);
    // The product comes to 128 / 255, about 0.502: the white fill is multiplied by its own alpha.
    EXPECT_FLOAT_EQ(graphics.lastRounded.colorRect[0], (128 / 255.0f) * (128 / 255.0f) * 255 / 128);
    EXPECT_EQ(graphics.lastRounded.colorBorder[3], 1.0f);

    // A copy drops the rounded-rectangle settings: radius 4, softness 3 and offset 2 all come back
    // as 0, so they must be set again on a copied face.
    const CssFace copy(face);
    EXPECT_EQ(copy.cornerRadius, 0);
    EXPECT_EQ(copy.shadowSoftness, 0);
    EXPECT_EQ(copy.shadowOffsetX, 0);
}

} // namespace
