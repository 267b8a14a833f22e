// Test helper: a renderer over the recording device, initialised at a window and render
// size, with the process-wide composition state and pages reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "graphics/render/CompositionState.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/SurfaceFit.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"
#include "graphics/Matrix3.h"
#include "tests/graphics/render/RecordingDevice.h"

// Gives each test a fresh renderer that draws into a RecordingDevice. Start builds both, runs Init
// and then calls Forget, so a test sees only the calls and draws it causes itself. A test may call
// Start again for other sizes, after which pointers taken from the previous device or renderer
// must not be used.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1024, 768, 1024, 768); }
    void TearDown() override {
        renderer.reset();
        GetCompositionState() = CompositionState{};
        TexturePages().clear();
        SetAspectRatioUnlocked(false);
        SetPageAllocator(nullptr);
    }

    void Start(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth, int32_t renderHeight,
               bool compression = false, bool upsideDown = false) {
        // The old renderer goes first, while its own device and the state it worked with are still
        // in place.
        renderer.reset();
        GetCompositionState() = CompositionState{};
        device = new RecordingDevice(upsideDown);
        renderer = std::make_unique<GraphicsInterface>(device, false, 1, false, false, compression, surfaceWidth,
                                                       surfaceHeight);
        ASSERT_TRUE(renderer->Init(surfaceWidth, surfaceHeight, renderWidth, renderHeight, viewport));
        Forget();
    }
    // Clears only the two logs; bound objects, uniforms and readRect keep their values.
    void Forget() {
        device->calls.clear();
        device->draws.clear();
    }
    RecShader* Shader(const std::string& name) {
        auto* s = static_cast<RecShader*>(device->CreateShader());
        s->LoadFile(name);
        return s;
    }

    RecordingDevice* device = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    TRect viewport;
};
