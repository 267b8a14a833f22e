// A line of text drawn through the renderer's own text host on the OpenGL device under the
// tests' private X server, compared with a golden picture within a tolerance;
// QEL_UPDATE_GOLDEN=1 rewrites it.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TextRenderHost.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "text/TFreetypeFont.h"
#include "text/markup/EffectTag.h"

namespace {

constexpr int32_t kRendererTextGLWidth = 128, kRendererTextGLHeight = 32;
const wxString kFont = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class RendererTextGL : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        auto* own = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(own);
        renderer =
            std::make_unique<GraphicsInterface>(own, true, 1, false, false, false, kWindowSize, kWindowSize);
        TRect viewport;
        ASSERT_TRUE(
            renderer->Init(kWindowSize, kWindowSize, kRendererTextGLWidth, kRendererTextGLHeight, viewport));
        renderer->BeginFrame(false, 0);
    }
    void TearDown() override {
        renderer.reset();
        TexturePages().clear();
        SetGraphicsSubSystem(&Device());
        GLTest::TearDown();
    }

    // The render target's pixels without alpha, top row first.
    std::vector<uint8_t> ReadTarget() {
        return ReadFramebufferRgb(*renderer->GetTargetFramebuffer(), kRendererTextGLWidth,
                                  kRendererTextGLHeight);
    }

    std::unique_ptr<GraphicsInterface> renderer;
};

TEST_F(RendererTextGL, ALineWithABorderDrawnByTheDefaultTextProgramMatchesItsGolden) {
    ASSERT_NE(GetTextRenderHost(), nullptr);
    const Matrix4 before = renderer->GetProjection();
    {
        TFreetypeFont font;
        ASSERT_TRUE(font.Load(kFont, 16, 0xffffff, true, 1.5f, 0x0000ff, false, wxPoint(0, 0), 0));
        font.GetTextWidth("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        font.metricsFrozen = true;
        font.DrawText(4, 4, "Quelvarine", 1.0f, nullptr, false, nullptr, nullptr, 0, nullptr);
        const std::vector<uint8_t> rgb = ReadTarget();
        // White bodies inside red borders, and nothing right of the text.
        int32_t white = 0, red = 0, beyond = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
            white += r > 230 && g > 230 && b > 230;
            red += r > 200 && g < 40 && b < 40;
            beyond += (i / 3) % kRendererTextGLWidth > 110 && r + g + b > 0;
        }
        EXPECT_GT(white, 40);
        EXPECT_GT(red, 40);
        EXPECT_EQ(beyond, 0);
        ExpectMatchesGoldenPpm(rgb, kRendererTextGLWidth, kRendererTextGLHeight,
                               std::string(QEL_TEST_DATA) + "/text/renderer-line.ppm", 12);
        font.Unload();
    }
    // The drawing moved the projection to its origin and back.
    EXPECT_EQ(renderer->GetProjection().m[12], before.m[12]);
    EXPECT_EQ(renderer->GetProjection().m[13], before.m[13]);
}

// Letters set close, as a font without its own letter spacing (-1) sets them, with a border
// wider than the gap: the neighbour's border stays under the letter's body, so every pixel that
// is white in either letter drawn alone is white in the pair ("ITEM" must not read "iTEM"); with
// an effect tag (a pulse that leaves the size) as without.
TEST_F(RendererTextGL, ABorderNeverCoversTheBodyOfTheLetterBeside) {
    TFreetypeFont font;
    ASSERT_TRUE(font.Load(kFont, 18, 0xffffff, true, 2.0f, 0x0000ff, false, wxPoint(0, 0), 0));
    font.letterSpacing = -1;
    font.GetTextWidth("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ|");
    font.metricsFrozen = true;
    EffectTag pulse(EffectTag::kPulse);
    pulse.ParseAttributes({u"pulse", u"xs=0"});
    auto drawn = [&](const std::string& text, float x, bool tagged) {
        renderer->FillRect(TRect(0, 0, kRendererTextGLWidth, kRendererTextGLHeight), 0, 1.0f);
        pulse.start = 0;
        pulse.end = int32_t(text.size());
        pulse.innerText = Utf8ToWxString(text);
        const std::vector<TagRange> ranges{{0, int32_t(text.size()), -1, -1, &pulse}};
        font.DrawText(x, 6, text, 1.0f, nullptr, false, nullptr, tagged ? &ranges : nullptr, 0, nullptr);
        return ReadTarget();
    };
    auto white = [](const std::vector<uint8_t>& rgb, size_t i) {
        return rgb[i] > 230 && rgb[i + 1] > 230 && rgb[i + 2] > 230;
    };
    for (const bool tagged : {false, true}) {
        for (const char* pair : {"IT", "|A", "rt", "AV"}) {
            const std::string first(pair, 1), second(pair + 1);
            const std::vector<uint8_t> alone = drawn(first, 4, tagged);
            const std::vector<uint8_t> next = drawn(second, float(4 + font.GetTextWidth(first)), tagged);
            const std::vector<uint8_t> both = drawn(pair, 4, tagged);
            int32_t body = 0, covered = 0;
            for (size_t i = 0; i < both.size(); i += 3) {
                if (!white(alone, i) && !white(next, i)) continue;
                ++body;
                covered += !white(both, i);
            }
            EXPECT_GT(body, 20) << pair << (tagged ? " tagged" : "");
            EXPECT_EQ(covered, 0) << pair << (tagged ? " tagged" : "");
        }
    }
    font.Unload();
}

} // namespace
