// Pictures on the real renderer (Mesa's software OpenGL): drawn with their tint in the
// picture layer's colour order, their pages freed when they go, foreign handles ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/Matrix3.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/TTexture.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPicturePage.h"
#include "graphics/pictures/TTexturePageTable.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {

class RendererPicturesTest : public GLTest {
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
        made.clear();
        pictures.reset();
        renderer.reset();
        TexturePages().clear();
        SetGraphicsSubSystem(&Device());
        GLTest::TearDown();
    }

    // A picture of one colour (red, green, blue bytes), opaque, at the position.
    TPictureIO& Picture(int32_t x, int32_t y, int32_t size, const uint8_t rgb[3]) {
        TSprite sprite;
        sprite.SetPath(u"p.png");
        sprite.SetSize(size, size);
        sprite.SetPosition(wxPoint(x, y));
        made.push_back(std::make_unique<TPictureIO>(sprite, false));
        std::vector<uint8_t> pixels(size_t(size) * size_t(size) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) std::copy(rgb, rgb + 3, pixels.begin() + ptrdiff_t(i));
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        made.back()->SetPixels(pixels.data(), size, size, 4);
        made.back()->SetPosition(wxPoint(x, y));
        return *made.back();
    }
    // Each pixel of the window, red, green and blue, rows top first.
    std::vector<uint8_t> Screen() {
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = renderer->ReadScreenPixels(w, h, true);
        std::vector<uint8_t> rows(size_t(w) * size_t(h) * 3);
        for (int32_t y = 0; y < h; ++y)
            std::copy(bottomUp + size_t(h - 1 - y) * w * 3, bottomUp + size_t(h - y) * w * 3,
                      rows.begin() + ptrdiff_t(y) * w * 3);
        width = w;
        return rows;
    }
    void ExpectAt(const std::vector<uint8_t>& screen, int32_t x, int32_t y, int r, int g, int b) {
        const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 3];
        EXPECT_NEAR(p[0], r, 2) << "red at " << x << "," << y;
        EXPECT_NEAR(p[1], g, 2) << "green at " << x << "," << y;
        EXPECT_NEAR(p[2], b, 2) << "blue at " << x << "," << y;
    }
    size_t PagesInUse() const {
        return size_t(std::count_if(TexturePages().begin(), TexturePages().end(),
                                    [](const TTexturePage& page) { return page.texture != nullptr; }));
    }

    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<TRendererPictures> pictures;
    std::vector<std::unique_ptr<TPictureIO>> made;
    int32_t width = 0;
};

TEST_F(RendererPicturesTest, PicturesDrawAtTheirPositionWithTheTintRedInTheLowByte) {
    const uint8_t orange[3] = {200, 120, 40};
    TPictureIO& plain = Picture(4, 4, 8, orange);
    TPictureIO& tinted = Picture(20, 4, 8, orange);
    TPictureIO& faded = Picture(36, 4, 8, orange);
    renderer->BeginFrame(true, 0);
    renderer->FillRect(TRect(32, 0, 32, 32), 0xFFFFFF, 1.0f);
    plain.Draw(Matrix3::Identity(), 1.0f, 0xFFFFFF, 1.0f, nullptr);
    tinted.Draw(Matrix3::Identity(), 1.0f, 0x0000FF, 1.0f, nullptr); // red only
    faded.Draw(Matrix3::Identity(), 0.5f, 0xFFFFFF, 1.0f, nullptr);
    renderer->EndFrame(false, true);
    const std::vector<uint8_t> screen = Screen();
    ExpectAt(screen, 8, 8, 200, 120, 40);
    ExpectAt(screen, 24, 8, 200, 0, 0);
    ExpectAt(screen, 40, 8, 228, 188, 148); // half over white
    ExpectAt(screen, 2, 2, 0, 0, 0);   // outside every picture
    ExpectAt(screen, 13, 8, 0, 0, 0);  // right of the first one
    renderer->Present();
}

// The load block is the picture layer's own: a picture larger than it grows the block instead
// of freeing the renderer's memory, and a second load reuses the grown block.
TEST_F(RendererPicturesTest, PicturesLargerThanTheLoadBlockLoadAndDraw) {
    const std::string path = TestFolder() + "/large.png";
    ASSERT_TRUE(WritePngFile(path, Opaque(200, 200), 200, 200, false)); // 160000 bytes of pixels
    for (int pass = 0; pass < 2; ++pass) {
        TPictureIO picture(TSprite(), false);
        ASSERT_TRUE(picture.LoadFromFile(Utf8ToWxString(path), 0)) << pass;
        renderer->BeginFrame(true, 0);
        picture.Draw(Matrix3::Identity(), 1.0f, 0xFFFFFF, 1.0f, nullptr);
        renderer->EndFrame(false, true);
        const std::vector<uint8_t> screen = Screen();
        ExpectAt(screen, 10, 10, (10 * 200 + 10) % 251, 100, 50);
        renderer->Present();
    }
}

TEST_F(RendererPicturesTest, PagesGoWithTheirPicturesAndForeignHandlesDrawNothing) {
    const uint8_t white[3] = {255, 255, 255};
    Picture(0, 0, 8, white);
    Picture(0, 0, 4, white);
    EXPECT_EQ(PagesInUse(), 2u);
    made.erase(made.begin());
    EXPECT_EQ(PagesInUse(), 2u); // the sprite cache still holds the first
    renderer->GetSpriteCache().Clear();
    EXPECT_EQ(PagesInUse(), 1u);
    Picture(0, 0, 2, white);
    EXPECT_EQ(PagesInUse(), 2u);
    EXPECT_EQ(TexturePages().size(), 2u); // the freed slot was taken again
    made.erase(made.begin());               // not cached (its name was): freed at once
    EXPECT_EQ(PagesInUse(), 1u);

    auto foreign = std::make_shared<TSpriteHandle>();
    EXPECT_EQ(FindTiledSprite(foreign.get()), nullptr);
    renderer->BeginFrame(true, 0);
    pictures->DrawSprite(foreign, Matrix3::Identity(), 0, 0, 8, 1, 1, false, 0xFFFFFF, nullptr, false);
    renderer->EndFrame(false, true);
    ExpectAt(Screen(), 1, 1, 0, 0, 0);
    renderer->Present();
}

// The texture page view marks the tiles of a picture loaded from a PNG file: blue over the tile
// with a magenta outline while the picture is in use, grey once only the sprite cache holds it.
TEST_F(RendererPicturesTest, ThePageViewMarksTheTilesOfPicturesInUseAndCached) {
    const std::string path = TestFolder() + "/green.png";
    std::vector<uint8_t> green;
    for (int32_t i = 0; i < 16 * 16; ++i)
        green.insert(green.end(), {0, 128, 0, 255});
    ASSERT_TRUE(WritePngFile(path, green, 16, 16, false));
    auto picture = std::make_unique<TPictureIO>(TSprite(), false);
    ASSERT_TRUE(picture->LoadFromFile(Utf8ToWxString(path), 0));
    const auto page = std::find_if(TexturePages().begin(), TexturePages().end(),
                                   [](const TTexturePage& p) { return p.texture && p.owner; });
    ASSERT_NE(page, TexturePages().end());
    const int32_t index = int32_t(page - TexturePages().begin());

    // Pixels of the tile's outline and of its inside, drawn at (10, 10).
    const auto viewPage = [&](int32_t& outline, const uint8_t*& inside, std::vector<uint8_t>& screen) {
        renderer->BeginFrame(true, 0);
        wxPoint at(10, 10);
        wxString description;
        EXPECT_TRUE(renderer->DrawTextureSlot(index, at, 0x000000, 1.0f, description, 1.0f));
        renderer->EndFrame(false, true);
        screen = Screen();
        renderer->Present();
        outline = 0;
        for (int32_t y = 8; y < 28; ++y)
            for (int32_t x = 8; x < 28; ++x) {
                const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 3];
                if (p[0] > 240 && p[1] < 15 && p[2] > 240) ++outline;
            }
        inside = &screen[(18 * size_t(width) + 18) * 3];
    };
    int32_t outline = 0;
    const uint8_t* inside = nullptr;
    std::vector<uint8_t> screen;
    viewPage(outline, inside, screen);
    EXPECT_GE(outline, 56) << "the outline of a 16 x 16 tile";
    EXPECT_NEAR(inside[0], 51, 3); // red of the used-tile tint at 0.2 over the green picture
    EXPECT_NEAR(inside[1], 102, 3);
    EXPECT_NEAR(inside[2], 0, 3);

    picture.reset();
    ASSERT_TRUE(page->texture) << "the sprite cache keeps the released picture";
    viewPage(outline, inside, screen);
    EXPECT_EQ(outline, 0);
    EXPECT_NEAR(inside[0], 102, 3); // grey at 0.5 over the green picture
    EXPECT_NEAR(inside[1], 166, 3);
    EXPECT_NEAR(inside[2], 102, 3);
}

TEST_F(RendererPicturesTest, ThePictureLayersPageTableGetsDeviceTextures) {
    TTexturePageTable table(*pictures, 128);
    const TSpritePartHandle part = table.AllocateEmptyPart(32, 16, 4);
    ASSERT_GE(part.pageIndex, 0);
    const TPicturePage& page = *table.GetPages()[size_t(part.pageIndex)];
    ASSERT_NE(page.texture, nullptr);
    EXPECT_TRUE(page.texture->IsValid());
    EXPECT_EQ(page.width, 32.0f);
    EXPECT_EQ(table.AllocateEmptyPart(8, 8, 2).pageIndex, -1); // two bytes per texel: no texture
}

} // namespace
