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

namespace {

constexpr int32_t kWidth = 128, kHeight = 32;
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
        ASSERT_TRUE(renderer->Init(kWindowSize, kWindowSize, kWidth, kHeight, viewport));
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
        return ReadFramebufferRgb(*renderer->GetTargetFramebuffer(), kWidth, kHeight);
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
            beyond += (i / 3) % kWidth > 110 && r + g + b > 0;
        }
        EXPECT_GT(white, 40);
        EXPECT_GT(red, 40);
        EXPECT_EQ(beyond, 0);
        ExpectMatchesGoldenPpm(rgb, kWidth, kHeight, std::string(QEL_TEST_DATA) + "/text/renderer-line.ppm",
                               12);
        font.Unload();
    }
    // The drawing moved the projection to its origin and back.
    EXPECT_EQ(renderer->GetProjection().m[12], before.m[12]);
    EXPECT_EQ(renderer->GetProjection().m[13], before.m[13]);
}

} // namespace
