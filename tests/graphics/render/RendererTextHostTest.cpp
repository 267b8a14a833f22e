// The renderer's services to text drawing: installed with the renderer's resources, moving
// the projection by pixels of the target or of the window, the view state around the
// native-resolution pass, quad indices and the scripts' shaders.
#include <cstring>
#include <utility>

#include "graphics/ProjectionFunctions.h"
#include "graphics/render/TextRenderHost.h"
#include "tests/graphics/render/RendererFixture.h"

namespace {

// Where a pixel of the projected area lands in clip space.
std::pair<float, float> Clip(const Matrix4& p, float x, float y) {
    // Applies a column-major matrix to a point with z = 0 and w = 1. Pixel (0, 0) therefore lands
    // exactly at m[12], m[13].
    return {p.m[0] * x + p.m[4] * y + p.m[12], p.m[1] * x + p.m[5] * y + p.m[13]};
}

// The origin under the moved projection must land where the plain one puts (x, y). This checks the
// shift, not the scale.
void ExpectMovedBy(const Matrix4& moved, const Matrix4& plain, float x, float y) {
    const auto [mx, my] = Clip(moved, 0, 0);
    const auto [px, py] = Clip(plain, x, y);
    EXPECT_NEAR(mx, px, 1e-5f);
    EXPECT_NEAR(my, py, 1e-5f);
}

// Two pointers select the vector's range constructor, giving all 16 elements in a form that can be
// compared with recorded uniforms.
std::vector<float> Floats(const Matrix4& m) { return {m.m, m.m + 16}; }

TEST_F(RendererTest, TheTextHostLivesWithTheRenderersResources) {
    TextRenderHost* host = GetTextRenderHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(static_cast<RecShader*>(host->GetTextShader())->name, "textdefault.bin");
    EXPECT_EQ(static_cast<RecShader*>(host->GetSubpixelTextShader())->name, "text.bin");
    EXPECT_TRUE(host->GetTextShader()->IsValid());
    // Destroying the renderer must also withdraw the host, or text drawing would reach freed
    // resources.
    renderer.reset();
    EXPECT_EQ(GetTextRenderHost(), nullptr);

    // A renderer whose device fails to start offers nothing to text.
    auto* failing = new RecordingDevice;
    // Must be set before Init, which asks the device to start.
    failing->initOk = false;
    GraphicsInterface idle(failing, false, 1, false, false, false, 640, 480);
    EXPECT_FALSE(idle.Init(640, 480, 640, 480, viewport));
    EXPECT_EQ(GetTextRenderHost(), nullptr);
}

TEST_F(RendererTest, TextMovesTheProjectionByPixelsOfTheTargetOrOfTheWindow) {
    // The window is twice the render size, so mixing up the two units shows: 10 pixels are 0.03125
    // of clip space across 640, but 0.015625 across 1280.
    Start(1280, 720, 640, 360);
    TextRenderHost& host = *GetTextRenderHost();
    host.UpdateProjection(10, 20);
    const Matrix4 target = host.GetProjection();
    ExpectMovedBy(target, MakeOrthoProjection(0, 640, 360, 0), 10, 20);
    EXPECT_EQ(static_cast<RecShader*>(host.GetTextShader())->uniforms["mvp_mat"], Floats(target));

    // The native-resolution pass draws in window pixels, and its shifts are window pixels.
    host.SaveViewState();
    EXPECT_EQ(Floats(host.GetProjection()), Floats(MakeOrthoProjection(0, 1280, 720, 0)));
    host.UpdateProjection(10, 20);
    ExpectMovedBy(host.GetProjection(), MakeOrthoProjection(0, 1280, 720, 0), 10, 20);
    host.RestoreViewState();
    // Restoring brings back the shifted projection that was saved, not the plain one.
    EXPECT_EQ(Floats(host.GetProjection()), Floats(target));
    EXPECT_EQ(static_cast<RecShader*>(host.GetSubpixelTextShader())->uniforms["mvp_mat"], Floats(target));
    // Shifts are absolute: zero returns to the plain projection instead of adding to the earlier
    // 10, 20.
    host.UpdateProjection(0, 0);
    EXPECT_EQ(Floats(host.GetProjection()), Floats(MakeOrthoProjection(0, 640, 360, 0)));
}

TEST_F(RendererTest, TheTextHostPlacesTheGamePictureInTheWindow) {
    Start(96, 64, 64, 64); // pillarboxed
    TextRenderHost& host = *GetTextRenderHost();
    const TRect output = host.GetOutputRect();
    // The 64 wide picture leaves 96 - 64 = 32 columns, 16 on each side.
    EXPECT_EQ(std::make_pair(output.x, output.y), std::make_pair(16, 0));
    EXPECT_EQ(std::make_pair(output.width, output.height), std::make_pair(64, 64));
    EXPECT_EQ(host.GetGameWidth(), 64);
    EXPECT_EQ(std::make_pair(host.GetTargetWidth(), host.GetTargetHeight()), std::make_pair(64, 64));
}

TEST_F(RendererTest, TextQuadIndicesGrowPastTheBatchAndUserShadersCountFromOne) {
    TextRenderHost& host = *GetTextRenderHost();
    // Two quads more than a batch, so indices prepared for one batch would not be enough.
    const uint32_t quads = GraphicsInterface::kBatchQuads + 2;
    host.PrepareQuadIndices(int32_t(quads));
    ASSERT_NE(device->currentIndexBuffer, nullptr);
    const std::vector<uint8_t>& bytes = device->currentIndexBuffer->bytes;
    // Each quad takes six 32-bit indices, 24 bytes.
    ASSERT_GE(bytes.size(), size_t(quads) * 24);
    uint32_t last[6];
    std::memcpy(last, &bytes[size_t(quads - 1) * 24], sizeof last);
    // A quad has four vertices, so quad n starts at vertex 4n. Its triangles are q, q+1, q+2 and
    // q, q+2, q+3, sharing a diagonal.
    const uint32_t q = 4 * (quads - 1);
    EXPECT_EQ(std::vector<uint32_t>(last, last + 6), (std::vector<uint32_t>{q, q + 1, q + 2, q, q + 2, q + 3}));

    RecShader* first = Shader("first");
    RecShader* second = Shader("second");
    GetCompositionState().userShaders = {first, second};
    // Index 1 is the first entry of userShaders; zero, negative numbers and those past the end
    // give null.
    const std::pair<int32_t, TShader*> cases[] = {{-1, nullptr}, {0, nullptr}, {1, first}, {2, second}, {3, nullptr}};
    for (const auto& [index, shader] : cases)
        EXPECT_EQ(host.GetUserShader(index), shader) << index;
}

} // namespace
