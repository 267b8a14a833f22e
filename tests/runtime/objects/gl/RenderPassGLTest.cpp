// The render pass on the real renderer: an entity's colour (0xRRGGBB with brightness) reaches
// the screen with red as red through the picture layer's red-in-the-low-byte boundary; the
// developer tools' animation preview draws its frame and picture where they belong.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationListings.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "tests/graphics/gl/RendererPicturesGLTest.h"

namespace {

// Holds what a test puts on the renderer and takes it down in a fixed order. The entity's RSprite
// refers to the picture by raw pointer, so the entity goes first, then the picture, and the
// renderer's own fixture last.
class RenderPassGLTest : public RendererPicturesGLTest {
protected:
    void TearDown() override {
        DeleteAllAnimations();
        // The derived fixture registers its own member as the media, so the registration is
        // withdrawn here, before that member is destroyed and after the animations that may use it
        // are gone.
        SetAnimationMedia(nullptr);
        if (entity != kNoEntity) registry.Destroy(entity);
        picture.reset();
        RendererPicturesGLTest::TearDown();
    }

    std::unique_ptr<TPictureIO> picture;
    TEntityRegistry& registry = GetEntityRegistry();
    // A test that makes no entity leaves this at kNoEntity, and teardown then has nothing to
    // destroy.
    uint32_t entity = kNoEntity;
};

// An animation of square frames of the sides given; each frame is one plain colour (0xRRGGBB).
class AnimationPreviewGLTest : public RenderPassGLTest {
protected:
    void SetUp() override {
        RenderPassGLTest::SetUp();
        SetAnimationMedia(&media);
    }
    TQelObjRef Animation(const std::vector<int32_t>& sides) {
        TQelObjRef data = game.CreateObject(TableId::Animations, TQelObjRef(), 0, false);
        data.SetName(TUtf8String("preview"));
        data.SetInt(XmlId::AnimationPause, 100, 0);
        TSpriteList sprites(sides.size());
        for (size_t i = 0; i < sides.size(); ++i) {
            // The path names no existing picture, so a frame has pixels only after Fill has
            // supplied them. The test of a frame that cannot load relies on this by leaving Fill
            // out.
            sprites[i].SetPath(u"missing-frame.png");
            sprites[i].SetSize(sides[i], sides[i]);
        }
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        return data;
    }
    void Fill(TGAnimation& animation, int32_t frame, int32_t side, uint32_t rgb) {
        // The buffer stays in the fixture, so its pointer remains valid after this call, and
        // growth of the outer vector moves the inner ones without moving their bytes. The start
        // value 255 makes each pixel opaque; the loop writes only the three colour bytes, 0xFF0000
        // giving 255, 0, 0.
        auto& pixels = frameStore.emplace_back(size_t(side) * size_t(side) * 4, uint8_t(255));
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = uint8_t(rgb >> 16);
            pixels[i + 1] = uint8_t(rgb >> 8);
            pixels[i + 2] = uint8_t(rgb);
        }
        auto* picture = dynamic_cast<TAnimationFramePicture*>(animation.GetFramePicture(frame));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->picture.SetPixels(pixels.data(), side, side, 4));
    }
    // Draws the preview of the list index at the position in blue, returning its lines.
    std::vector<wxString> Preview(int32_t index, wxPoint position, bool firstFrameWhenInactive) {
        std::vector<wxString> lines;
        renderer->BeginFrame(true, 0);
        DrawAnimationPreview(*renderer, index, position, 0x0000FF, 1.0f, lines, firstFrameWhenInactive);
        renderer->EndFrame(false, true);
        // This fills screen, width and height, which Pixel reads, so Preview has to run before the
        // first Pixel call and again after each change to be seen.
        screen = renderer->ReadScreenPixels(width, height, true);
        return lines;
    }
    // Red, green and blue of the pixel at (x, y) from the top left.
    std::vector<int32_t> Pixel(int32_t x, int32_t y) const {
        // The rows are stored from the bottom up with three bytes a pixel and no padding. In a
        // picture 100 rows high, y = 20 from the top is row 79.
        const uint8_t* p = screen + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    TPictureAnimationMedia media;
    TQuelvarineGame game;
    std::vector<std::vector<uint8_t>> frameStore;
    const uint8_t* screen = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

using RGB = std::vector<int32_t>;
const RGB kBlack{0, 0, 0};
const RGB kBlue{0, 0, 255};
const RGB kRed{255, 0, 0};
const RGB kGreen{0, 255, 0};

TEST_F(RenderPassGLTest, AnOrangeEntityAtHalfBrightnessIsDrawnDarkOrange) {
    TSprite sprite;
    sprite.SetPath(u"white.png");
    sprite.SetSize(8, 8);
    // The sprite covers 4..11 on both axes, so (8, 8) lies inside it and (1, 1) on the background.
    sprite.SetPosition(wxPoint(4, 4));
    picture = std::make_unique<TPictureIO>(sprite, false);
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    picture->SetPixels(white.data(), 8, 8, 4);
    picture->SetPosition(wxPoint(4, 4));

    entity = registry.Create();
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RColor>(entity, RColor{1.0f, 0.5f, 0.0f, 1.0f});
    registry.Emplace<RBrightness>(entity, RBrightness{0.5f});
    registry.Emplace<RSprite>(entity, RSprite{picture.get()});
    registry.Emplace<ERenderable>(entity);

    renderer->BeginFrame(true, 0);
    RenderEntity(entity);
    renderer->EndFrame(false, true);
    int32_t w = 0, h = 0;
    const uint8_t* bottomUp = renderer->ReadScreenPixels(w, h, true);
    ASSERT_EQ(w, kWindowSize);
    const auto at = [&](int32_t x, int32_t y) {
        return bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
    };
    const uint8_t* inside = at(8, 8);
    // The picture is white, so the entity's colour passes through unchanged: red 1.0 * 0.5 * 255
    // is about 127 and green 0.5 * 0.5 * 255 about 63. Swapped channels would show 0 in red. The
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(inside[0], 127, 2);
    EXPECT_NEAR(inside[1], 63, 2);
    EXPECT_NEAR(inside[2], 0, 2);
    EXPECT_EQ(at(1, 1)[0], 0);
    renderer->Present();
}

TEST_F(AnimationPreviewGLTest, TheCurrentFrameIsSqueezedIntoTheFramedBox) {
    TGAnimation* run = StartAnimation(Animation({8, 512}), -1, false, 100, -1);
    ASSERT_NE(run, nullptr);
    Fill(*run, 0, 8, 0xFF0000);
    Fill(*run, 1, 512, 0x00FF00);
    // Frames count from 0 here but from 1 in the description, hence the "2/2" expected below.
    run->SetFrame(1);
    // The box spans -200..55; its frame runs along 56 and the 512-pixel picture stops before it.
    const std::vector<wxString> lines = Preview(0, wxPoint(-200, -200), false);
    EXPECT_EQ(Pixel(20, 20), kGreen);
    EXPECT_EQ(Pixel(55, 55), kGreen);
    EXPECT_EQ(Pixel(56, 20), kBlue);
    EXPECT_EQ(Pixel(20, 56), kBlue);
    // At its full 512 pixels the picture would reach x = 311 and cover this point. Black here
    // shows that it was squeezed into the 256-pixel box.
    EXPECT_EQ(Pixel(60, 60), kBlack);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], wxString::Format(u"Animation \"%s\" (active id: %d, data id: %d)",
                                         run->state.GetName().ToWxString(), run->state.GetId().id,
                                         run->animation.GetId().id));
    EXPECT_TRUE(lines[1].StartsWith(u"Sprite-index: 2/2, "));
}

TEST_F(AnimationPreviewGLTest, AnInactiveRunShowsItsFirstFrameOnlyWhenAsked) {
    // A preloaded animation is in the list but not active, so whether its picture appears depends
    // on the flag alone.
    PreloadAnimation(Animation({16, 16}));
    ASSERT_EQ(GetAnimationCount(), 1);
    TGAnimation& run = *GetRunningAnimations()[0];
    Fill(run, 0, 16, 0xFF0000);
    Fill(run, 1, 16, 0x00FF00);
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first);
        const std::vector<wxString> lines = Preview(0, wxPoint(8, 8), first);
        // The frame runs one pixel outside the position, at 7, and keeps its length however small
        // the picture is: (7, 30) is still blue although the picture ends at 23. The 16-pixel
        // picture is not enlarged, so 24 stays black.
        EXPECT_EQ(Pixel(7, 7), kBlue);
        EXPECT_EQ(Pixel(7, 30), kBlue);
        EXPECT_EQ(Pixel(8, 8), first ? kRed : kBlack);
        EXPECT_EQ(Pixel(23, 23), first ? kRed : kBlack);
        EXPECT_EQ(Pixel(24, 24), kBlack);
        EXPECT_EQ(lines.size(), 6u);
    }
}

TEST_F(AnimationPreviewGLTest, AFrameThatCannotLoadLeavesTheBoxEmptyButDescribed) {
    ASSERT_NE(StartAnimation(Animation({16}), -1, false, 100, -1), nullptr);
    const std::vector<wxString> lines = Preview(0, wxPoint(8, 8), true);
    EXPECT_EQ(Pixel(7, 7), kBlue);
    EXPECT_EQ(Pixel(12, 12), kBlack);
    EXPECT_EQ(lines.size(), 6u);
}

TEST_F(AnimationPreviewGLTest, AnIndexOutsideTheListDrawsNothing) {
    ASSERT_NE(StartAnimation(Animation({16}), -1, false, 100, -1), nullptr);
    // With one run in the list 0 is the only valid index, and these two are its neighbours on
    // either side. Once the list is emptied, 0 is refused as well.
    for (const int32_t index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Preview(index, wxPoint(8, 8), true), std::vector<wxString>{u"Invalid Animation"});
        EXPECT_EQ(Pixel(7, 7), kBlack);
    }
    DeleteAllAnimations();
    EXPECT_EQ(Preview(0, wxPoint(8, 8), true), std::vector<wxString>{u"Invalid Animation"});
}

} // namespace
