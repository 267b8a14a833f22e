// Test helper: the environment opens the program's OpenGL test window (its private X server
// with Mesa's software renderer); each test makes a renderer over a fresh OpenGL device in it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/render/GraphicsInterface.h"
#include "platform/TRect.h"

constexpr int32_t kWindowWidth = 96;
constexpr int32_t kWindowHeight = 64;

class RenderGLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A renderer over a fresh device in place of the one there is; SetUp's filters nearest.
    void StartRenderer(bool nearest, bool compression);

    std::unique_ptr<GraphicsInterface> renderer;
    TRect viewport;
};

struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb; // rows top first
};

// Bottom-up RGB rows (as read back) turned top first.
Image FromReadBack(const uint8_t* pixels, int32_t width, int32_t height);
// Compares with the golden picture tests/data/graphics/render/<name>.ppm; every channel
// within the tolerance. QEL_UPDATE_GOLDEN=1 writes the picture instead.
void ExpectMatchesGolden(const Image& image, const std::string& name, int tolerance = 3);
