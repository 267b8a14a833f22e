// The render pass on the real renderer: an entity's colour (0xRRGGBB with brightness) reaches
// the screen with red as red through the picture layer's red-in-the-low-byte boundary.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/RenderComponents.h"
#include "tests/graphics/gl/GLTestContext.h"

namespace {

class RenderPassGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        auto* own = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(own);
        renderer = std::make_unique<GraphicsInterface>(own, true, 1, false, false, false, kWindowSize, kWindowSize);
        TRect viewport;
        ASSERT_TRUE(renderer->Init(kWindowSize, kWindowSize, kWindowSize, kWindowSize, viewport));
        pictures = std::make_unique<TRendererPictures>(*renderer);
    }
    void TearDown() override {
        if (entity != kNoEntity) registry.Destroy(entity);
        picture.reset();
        pictures.reset();
        renderer.reset();
        TexturePages().clear();
        SetGraphicsSubSystem(&Device());
        GLTest::TearDown();
    }

    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<TRendererPictures> pictures;
    std::unique_ptr<TPictureIO> picture;
    TEntityRegistry& registry = GetEntityRegistry();
    uint32_t entity = kNoEntity;
};

TEST_F(RenderPassGLTest, AnOrangeEntityAtHalfBrightnessIsDrawnDarkOrange) {
    TSprite sprite;
    sprite.SetPath(u"white.png");
    sprite.SetSize(8, 8);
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
    const auto at = [&](int32_t x, int32_t y) { return bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3; };
    const uint8_t* inside = at(8, 8);
    EXPECT_NEAR(inside[0], 127, 2);
    EXPECT_NEAR(inside[1], 63, 2);
    EXPECT_NEAR(inside[2], 0, 2);
    EXPECT_EQ(at(1, 1)[0], 0);
    renderer->Present();
}

} // namespace
