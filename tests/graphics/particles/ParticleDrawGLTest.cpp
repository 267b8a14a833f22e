// One real draw: particles through the OpenGL device with the particle program, read back
// from the test window.
#include <gtest/gtest.h>

#include "graphics/Matrix3.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TTexture.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "tests/glcontext/GLTestWindow.h"
#include "graphics/particles/ParticleRenderHost.h"
#include "graphics/particles/TParticles.h"

namespace {

constexpr int kSize = 64;

// The renderer's share of the draw: an orthographic projection and the quad indices.
class QuadHost : public ParticleRenderHost {
public:
    explicit QuadHost(TGraphicsSubSystem& device) : indices(device.CreateBuffer(true, false, 0)) {}
    Matrix4 GetProjection() override { return MakeOrthoProjection(0, kSize, kSize, 0); }
    void PrepareQuadIndices(int32_t quads) override {
        std::vector<uint32_t> list;
        for (uint32_t q = 0; q < uint32_t(quads); ++q)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list.push_back(q * 4 + corner);
        indices->SetData(int32_t(list.size() * 4), list.data());
    }
    TShader* GetUserShader(int32_t) override { return nullptr; }
    void CallShaderCallback(const std::string&, void*) override {}
    std::unique_ptr<TBuffer> indices;
};

Particle At(float x, float y, uint8_t red, uint8_t green) {
    Particle p;
    p.x = x, p.y = y;
    p.size = 12;
    p.scale = 1;
    p.alpha = 1;
    p.life = 1;
    p.red = red, p.green = green;
    return p;
}

TEST(ParticleDrawGLTest, ParticlesReachTheirPixels) {
    GLTestWindow window;
    std::string error;
    ASSERT_TRUE(window.Open({kSize, kSize, "particles"}, error)) << error;
    {
        TGraphicsSubSystemGL device;
        SetGraphicsSubSystem(&device);
        SetApplicationWindow(window.Window());
        ASSERT_TRUE(device.Init(kSize, kSize, kSize, kSize));
        QuadHost host(device);
        SetParticleRenderHost(&host);
        device.BindDefaultFramebuffer();
        device.SetViewport(0, 0, kSize, kSize);
        device.SetClearColor(0, 0, 0, 1);
        device.Clear(false);

        TParticles system;
        system.frames.resize(1);
        system.pictureTexture.reset(device.CreateTexture());
        system.pictureTexture->Create(true, true, false, false, PIXEL_RGBA, 1, 1);
        const uint8_t white[4] = {255, 255, 255, 255};
        system.pictureTexture->UpdateAll(white);
        // A red one top left, a green one bottom right turned by 45 degrees and doubled.
        Particle green = At(44, 44, 0, 255);
        green.rotation = 0.785398f;
        green.scale = 2;
        system.particles.Append(At(16, 16, 255, 0));
        system.particles.Append(green);
        system.Draw(Matrix3(), 1, nullptr);

        std::vector<uint8_t> rgb(kSize * kSize * 3);
        ASSERT_TRUE(device.ReadPixels(0, 0, kSize, kSize, rgb.data()));
        // Read-back rows run bottom first.
        const auto pixel = [&](int x, int y) { return &rgb[size_t((kSize - 1 - y) * kSize + x) * 3]; };
        EXPECT_GT(pixel(16, 16)[0], 200);
        EXPECT_LT(pixel(16, 16)[1], 30);
        EXPECT_GT(pixel(44, 44)[1], 200);
        EXPECT_LT(pixel(4, 60)[0] + pixel(4, 60)[1], 10);
        // Doubled and turned: the green quad reaches 12 * sqrt(2) from its centre along x.
        EXPECT_GT(pixel(44 + 14, 44)[1], 200);
        EXPECT_LT(pixel(16 + 9, 16)[0], 30);

        SetParticleRenderHost(nullptr);
        system.pictureTexture.reset();
        ReleaseParticleDrawResources();
        SetGraphicsSubSystem(nullptr);
        SetApplicationWindow(nullptr);
    }
}

} // namespace
