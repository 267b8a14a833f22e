// Test helper: an OpenGL test with a renderer over a fresh OpenGL device in the test window and
// the picture layer on that renderer; after each test both are gone and the window's own device
// is current again. Fixtures that add state release theirs before calling TearDown.
#pragma once

#include <memory>

#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "tests/graphics/gl/GLTestContext.h"

class RendererPicturesGLTest : public GLTest {
protected:
    // Nearest sampling keeps drawn pixels exact; pictures drawn scaled want it off.
    explicit RendererPicturesGLTest(bool nearest = true) : nearest(nearest) {}

    void SetUp() override {
        GLTest::SetUp();
        auto* own = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(own);
        renderer = std::make_unique<GraphicsInterface>(own, nearest, 1, false, false, false, kWindowSize,
                                                       kWindowSize);
        TRect viewport;
        ASSERT_TRUE(renderer->Init(kWindowSize, kWindowSize, kWindowSize, kWindowSize, viewport));
        pictures = std::make_unique<TRendererPictures>(*renderer);
    }
    void TearDown() override {
        pictures.reset();
        renderer.reset();
        TexturePages().clear();
        SetGraphicsSubSystem(&Device());
        GLTest::TearDown();
    }

    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<TRendererPictures> pictures;

private:
    bool nearest;
};
