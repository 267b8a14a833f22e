// A label drawn by the toolkit with a real TrueType font (DejaVu Sans, background-aware as the
// skin loads it) through the renderer's text drawing on the OpenGL device under the private X
// server; compared with a golden picture within a tolerance (QEL_UPDATE_GOLDEN=1 rewrites it).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "gui/core/SkinManager.h"
#include "gui/core/TextCache.h"
#include "gui/gl/GuiFreetypeFont.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/widgets/Label.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "text/TFreetypeFont.h"

namespace {

constexpr int32_t kGuiFreetypeFontWidth = 160, kGuiFreetypeFontHeight = 40;
constexpr uint32_t kBackground = 0x302820; // red in the low byte
const wxString kFont = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GuiFreetypeFontGL : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        auto* own = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(own);
        renderer =
            std::make_unique<GraphicsInterface>(own, true, 1, false, false, false, kWindowSize, kWindowSize);
        TRect viewport;
        ASSERT_TRUE(renderer->Init(kWindowSize, kWindowSize, kGuiFreetypeFontWidth, kGuiFreetypeFontHeight,
                                   viewport));
        renderer->BeginFrame(false, 0);
        graphics = std::make_unique<GuiGraphicsGL>(*own);
        graphics->SetTargetSize(kGuiFreetypeFontWidth, kGuiFreetypeFontHeight);
        SetGuiGraphics(graphics.get());
    }
    void TearDown() override {
        SetGuiGraphics(nullptr);
        graphics.reset();
        renderer.reset();
        TexturePages().clear();
        SetGraphicsSubSystem(&Device());
        DrawOrigin() = {};
        GLTest::TearDown();
    }

    void DrawBackground() {
        renderer->GetDevice()->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE,
                                            BLEND_INV_SRC_ALPHA);
        graphics->FillRect(TRect(0, 0, kGuiFreetypeFontWidth, kGuiFreetypeFontHeight), kBackground, 1.0f);
    }
    // Top row first, without alpha.
    std::vector<uint8_t> ReadTarget() {
        return ReadFramebufferRgb(*renderer->GetTargetFramebuffer(), kGuiFreetypeFontWidth,
                                  kGuiFreetypeFontHeight);
    }

    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<GuiGraphicsGL> graphics;
};

TEST_F(GuiFreetypeFontGL, ALabelInDejaVuDrawsOnceLaidOutAndMatchesItsGolden) {
    std::unique_ptr<GuiFont> font = MakeGuiFreetypeFont();
    ASSERT_NE(dynamic_cast<GuiFreetypeFont*>(font.get()), nullptr);
    EXPECT_FALSE(font->Load(u"/nonexistent/font.ttf", 14));
    ASSERT_TRUE(font->Load(kFont, 14));
    // As the skin manager sets up its fonts.
    font->backgroundAware = true;
    font->backgroundColor = kBackground;
    const std::string text = "Hello, toolkit";
    const int32_t width = font->GetTextWidth(text);
    font->fixedLineHeight = true;
    EXPECT_GT(width, 70);
    EXPECT_LT(width, 110);
    EXPECT_GE(font->lineHeight, 14);

    Label label(text);
    label.font = font.get();
    label.textColor = 0xFFFFFF;
    label.SetRect({0, 0, kGuiFreetypeFontWidth - 16, float(font->lineHeight)});
    label.Reflow();
    DrawBackground();
    DrawOrigin() = {8, 8};
    label.Draw();
    const std::vector<uint8_t> first = ReadTarget();

    // Lit pixels lie in the label's line, from its origin to about the measured width; the
    // glyphs carry the coloured fringes of subpixel rendering.
    int32_t lit = 0, outside = 0, fringed = 0, right = 0;
    for (size_t i = 0; i < first.size(); i += 3) {
        const int x = int(i / 3) % kGuiFreetypeFontWidth, y = int(i / 3) / kGuiFreetypeFontWidth;
        const int r = first[i], g = first[i + 1], b = first[i + 2];
        if (r == 0x20 && g == 0x28 && b == 0x30) continue;
        ++lit;
        right = std::max(right, x);
        outside += x < 8 || y < 8 || y >= 8 + font->lineHeight;
        fringed += std::abs(r - g) > 40 || std::abs(g - b) > 40;
    }
    EXPECT_GT(lit, 150);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(fringed, 10);
    EXPECT_NEAR(right, 8 + width, 3);
    ExpectMatchesGoldenPpm(first, kGuiFreetypeFontWidth, kGuiFreetypeFontHeight,
                           std::string(QEL_TEST_DATA) + "/gui/label_dejavu.ppm", 12);

    // A text cache is laid out once, then drawn from its glyphs; a count of 0 lays it out again.
    TextCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        DrawBackground();
        font->DrawText(8, 8, text, 1.0f, &cache);
        EXPECT_EQ(ReadTarget(), first) << pass;
        EXPECT_EQ(cache.glyphCount, 13u);
    }
    cache.glyphCount = 0;
    font->DrawText(8, 8, "Hello", 1.0f, &cache);
    EXPECT_EQ(cache.glyphCount, 5u);
    static_cast<GuiFreetypeFont&>(*font).GetFont().Unload();
}

TEST(GuiFreetypeFont, TheToolkitsSettingsReachTheTrueTypeFont) {
    // Taller glyphs raise the line height unless it is fixed.
    for (const bool fixed : {false, true}) {
        GuiFreetypeFont font;
        EXPECT_EQ(font.GetTextWidth("abc"), 0) << "not loaded";
        ASSERT_TRUE(font.Load(kFont, 14));
        EXPECT_EQ(font.lineHeight, 14);
        font.fixedLineHeight = fixed;
        font.GetTextWidth("\xc3\x89gypt");
        EXPECT_EQ(font.lineHeight > 14, !fixed) << fixed;
    }

    // A skin font loaded again (a skin reload) measures the face again: the same line height
    // and ascent as the first time, fixed afterwards.
    {
        GuiFreetypeFont skinFont;
        LoadSkinFont(skinFont, kFont, 14);
        const int32_t lineHeight = skinFont.lineHeight, ascent = skinFont.GetFont().ascent;
        EXPECT_GT(lineHeight, 14);
        EXPECT_GT(ascent, 0);
        EXPECT_TRUE(skinFont.fixedLineHeight);
        LoadSkinFont(skinFont, kFont, 14);
        EXPECT_EQ(skinFont.lineHeight, lineHeight);
        EXPECT_EQ(skinFont.GetFont().ascent, ascent);
        EXPECT_TRUE(skinFont.fixedLineHeight);
        skinFont.GetFont().Unload();
    }

    // Switching background-aware rendering renders the glyphs again and makes every cached
    // text lay out again.
    GuiFreetypeFont font;
    ASSERT_TRUE(font.Load(kFont, 14));
    const int32_t width = font.GetTextWidth("Hello");
    TextCache cache;
    cache.glyphCount = 5;
    font.backgroundAware = true;
    font.backgroundColor = kBackground;
    EXPECT_EQ(font.GetTextWidth("Hello"), width);
    EXPECT_EQ(cache.glyphCount, 0u);
    EXPECT_TRUE(font.GetFont().subpixel);
    EXPECT_EQ(font.GetFont().subpixelBackgroundColor, kBackground);
    font.GetFont().Unload();
}

} // namespace
