// Text with effects drawn by the OpenGL device under the tests' private X server (Mesa's
// software renderer), compared with a golden picture; QEL_UPDATE_GOLDEN=1 rewrites it.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/render/TextRenderHost.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "text/TFreetypeFont.h"
#include "text/TextEffectsDrawing.h"
#include "text/markup/EffectTag.h"

namespace {

constexpr int32_t kTextEffectsGLWidth = 64, kTextEffectsGLHeight = 32;

// The renderer's share: an orthographic projection that the drawing may shift, and quad indices.
class GLTextHost : public TextRenderHost {
public:
    // The host owns the index buffer but only borrows the text shader, so the shader passed in has
    // to outlive the host.
    GLTextHost(TGraphicsSubSystem& device, TShader* plain)
        : indices(device.CreateBuffer(true, false, 0)), text(plain) {}
    Matrix4 GetProjection() override { return projection; }
    // Each call starts again from the plain pixel projection, so shifts don't add up: a call with
    // (0, 0) restores the projection the host began with.
    void UpdateProjection(float x, float y) override {
        projection = MultiplyMatrices(Matrix4::Translation(x, y, 0),
                                      MakeOrthoProjection(0, kTextEffectsGLWidth, kTextEffectsGLHeight, 0));
    }
    void PrepareQuadIndices(int32_t quads) override {
        // Four corners become two triangles that share the diagonal 0-2. Quad 1, for example,
        // gives the indices 4, 5, 6, 4, 6, 7. The buffer is refilled from the first quad on each
        // call.
        std::vector<uint32_t> list;
        for (uint32_t q = 0; q < uint32_t(quads); ++q)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                list.push_back(q * 4 + corner);
        // The size is in bytes, four for each 32-bit index.
        indices->SetData(int32_t(list.size() * 4), list.data());
    }
    TShader* GetTextShader() override { return text; }
    TShader* GetSubpixelTextShader() override { return nullptr; }
    TShader* GetUserShader(int32_t) override { return nullptr; }
    // This host collects no batch, so there is nothing to open or flush. The view state calls are
    // empty as well, because the projection is its only view state.
    void BeginBatch() override {}
    void FlushBatch() override {}
    int32_t GetTargetWidth() override { return kTextEffectsGLWidth; }
    int32_t GetTargetHeight() override { return kTextEffectsGLHeight; }
    TRect GetOutputRect() override { return TRect(0, 0, kTextEffectsGLWidth, kTextEffectsGLHeight); }
    int32_t GetGameWidth() override { return kTextEffectsGLWidth; }
    void SaveViewState() override {}
    void RestoreViewState() override {}

    std::unique_ptr<TBuffer> indices;
    TShader* text;
    Matrix4 projection = MakeOrthoProjection(0, kTextEffectsGLWidth, kTextEffectsGLHeight, 0);
};

class TextEffectsGL : public GLTest {};

TEST_F(TextEffectsGL, RainbowTextWithShadowMatchesItsGolden) {
    const auto target = Target(kTextEffectsGLWidth, kTextEffectsGLHeight);
    std::unique_ptr<TShader> plain = Builtin("textured.bin");
    GLTextHost host(Device(), plain.get());
    // The host is registered by address and lives on this stack frame, so it is unregistered at
    // the end of the test, after the inner block has destroyed the font.
    SetTextRenderHost(&host);
    {
        TFreetypeFont font;
        ASSERT_TRUE(font.Load(u"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 20, 0xffffff, false, 0,
                              0, true, wxPoint(2, 2), 0xff804000));
        // Measuring renders the glyphs, which settles the ascent as a game font does.
        font.GetTextWidth("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?:.");
        // Set only after the measuring call above, so that the metrics settled by the whole
        // alphabet are the ones the drawing uses.
        font.metricsFrozen = true;
        // The tag starts as a wiggle, and the word "rainbow" among its attributes switches the
        // kind.
        EffectTag rainbow(EffectTag::kWiggle);
        rainbow.start = 0;
        // The end is exclusive and counts characters: 4 covers all of "QeLi" and must change
        // together with the text.
        rainbow.end = 4;
        rainbow.innerText = u"QeLi";
        rainbow.ParseAttributes({u"f", u"rainbow", u"w=4"});
        const std::vector<TagRange> ranges{{0, 4, -1, -1, &rainbow}};
        // Kept in a named string because the drawing takes raw begin and end pointers into it.
        const std::string text = "QeLi";
        DrawTextEffects(font, 3, 4, text.data(), text.data() + text.size(), 1.0f, &ranges, 0, nullptr, false,
                        nullptr, nullptr);

        std::vector<uint8_t> rgba(size_t(kTextEffectsGLWidth) * kTextEffectsGLHeight * 4);
        // Reads whichever framebuffer is current, so nothing between the drawing and this line may
        // bind another one.
        Device().GetCurrentFramebuffer()->ReadPixels(rgba.data(), 0, 0, kTextEffectsGLWidth,
                                                     kTextEffectsGLHeight);
        // Top row first, without alpha.
        std::vector<uint8_t> rgb;
        // OpenGL returns the bottom row first, so the rows are walked from the last to the first;
        // each pixel then gives up three of its four bytes.
        for (int32_t y = kTextEffectsGLHeight - 1; y >= 0; --y)
            for (int32_t x = 0; x < kTextEffectsGLWidth; ++x)
                rgb.insert(rgb.end(), &rgba[(size_t(y) * kTextEffectsGLWidth + size_t(x)) * 4],
                           &rgba[(size_t(y) * kTextEffectsGLWidth + size_t(x)) * 4 + 3]);
        // The first letter is red (hue 0), the third cyan-green (hue 180) with w = 4.
        int32_t red = 0, cyan = 0;
        // With w = 4 the hue moves 90 degrees per letter. The x limits keep the counts apart: red
        // is counted only left of 16 and cyan only right of 26, so a wrong letter order fails too.
        for (size_t i = 0; i < rgb.size(); i += 3) {
            const size_t x = (i / 3) % kTextEffectsGLWidth;
            red += x < 16 && rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] < 60;
            cyan += x > 26 && rgb[i] < 60 && rgb[i + 1] > 200 && rgb[i + 2] > 200;
        }
        // These counts don't depend on the golden picture, so they still check the hues in a run
        // that rewrites it.
        EXPECT_GT(red, 10);
        EXPECT_GT(cyan, 5);

        ExpectMatchesGoldenPpm(rgb, kTextEffectsGLWidth, kTextEffectsGLHeight,
                               std::string(QEL_TEST_DATA) + "/text/rainbow-shadow.ppm", 6);
        font.Unload();
    }
    SetTextRenderHost(nullptr);
}

} // namespace
