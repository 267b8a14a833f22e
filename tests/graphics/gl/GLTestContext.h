// Test helper: every OpenGL test runs in the program's private X server (GLTestWindow). The
// environment opens the window with its OpenGL 2.0 compatibility context and initialises the
// device; a failure there fails every test, it skips none.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/TFramebuffer.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "tests/glcontext/GLTestWindow.h"

constexpr int32_t kWindowSize = 64;

TGraphicsSubSystemGL& Device();

struct Rgba {
    int r, g, b, a;
};

class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A framebuffer of the size, bound and cleared to transparent black.
    std::unique_ptr<TFramebuffer> Target(int32_t width, int32_t height);
    // A nearest-sampled RGBA texture with the given pixels, rows top first.
    std::unique_ptr<TTexture> Texture(int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
    std::unique_ptr<TTexture> Texture(Rgba colour) {
        return Texture(1, 1, {uint8_t(colour.r), uint8_t(colour.g), uint8_t(colour.b), uint8_t(colour.a)});
    }
    std::unique_ptr<TShader> Builtin(const std::string& name);
    // Sets mvp_mat to the renderer's projection of the current target.
    void Project(TShader& shader, const std::string& uniform = "mvp_mat");
    // A quad of position and texture coordinate in pixels of the target.
    void DrawQuad(TShader& shader, float x0, float y0, float x1, float y1, const char* uv = "uv");
    // The pixel at (x, y) from the top left of the bound framebuffer.
    Rgba Pixel(int32_t x, int32_t y);

    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
};

void ExpectNear(Rgba actual, Rgba expected, const std::string& where, int tolerance = 2);
