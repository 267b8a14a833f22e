// Test helper: entities made in the global registry and destroyed again, and a recording
// picture renderer that keeps every sprite draw with its colour (red in the low byte).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/Matrix3.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "graphics/pictures/TPixelBlock.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"

// Installs itself as the global picture renderer for as long as it lives and leaves none installed
// afterwards. It creates no textures and draws nothing: it hands out handles that carry a size, so
// pictures count as drawable, and keeps the arguments of each DrawSprite call in call order.
class RecordingPictureRenderer : public TPictureRenderer {
public:
    struct Draw {
        float x, y, factor, alpha;
        uint32_t color;
        Matrix3 transform;
        // Not owning: taken with get() from the shared handle of the call, so it may be
        // dereferenced only while the picture's handle is still alive.
        const TSpriteHandle* handle;
    };
    RecordingPictureRenderer() { SetPictureRenderer(this); }
    ~RecordingPictureRenderer() override { SetPictureRenderer(nullptr); }

    // Ignores the pixel data. The fresh handle takes just the size and a use count of 1, and the
    // result is success whatever the input, so no test depends on a graphics device.
    bool CreateSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t*, int32_t width, int32_t height,
                             int32_t, int32_t, bool) override {
        handle = std::make_shared<TSpriteHandle>();
        handle->useCount = 1;
        handle->width = width;
        handle->height = height;
        return true;
    }
    // The scale argument is dropped, so the handle reports the size passed in and not a scaled
    // one.
    bool CreateScaledSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels, int32_t width,
                                   int32_t height, int32_t bpp, int32_t stride, float) override {
        return CreateSpriteTexture(handle, pixels, width, height, bpp, stride, false);
    }
    void DrawSprite(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform, float x, float y, float,
                    float factor, float alpha, bool, uint32_t color, TShader*, bool) override {
        draws.push_back({x, y, factor, alpha, color, transform, handle.get()});
    }
    void DrawTexture(const std::shared_ptr<TSpriteHandle>&, const Matrix3&, const TRectF&, const TRectF&, float, bool,
                     uint32_t) override {}
    void SetTextureFilter(const std::shared_ptr<TSpriteHandle>&, bool) override {}
    TPixelBlock* GetLoadBlock() override { return nullptr; }
    bool CreatePageTexture(int32_t, int32_t, int32_t, TPicturePage&) override { return false; }
    void ReleasePageTexture(TPicturePage&) override {}

    std::vector<Draw> draws;
};

class EntityTest : public ::testing::Test {
protected:
    // The registry is global and outlives the test, so whatever a test made must go here. The
    // creation parent is reset first in case a test left one set.
    void TearDown() override {
        registry.SetCreationParent(-1);
        // Newest first, so that children go before the parents they were made under. The decrement
        // sits in the condition because the index is unsigned: an empty list ends the loop at
        // once.
        for (size_t i = made.size(); i-- > 0;) registry.Destroy(made[i]);
    }
    // The creation parent is global state, so it is set just around Create and put back to -1,
    // meaning no parent. Create supplies EParent itself; the transform and colour are added here
    // because the systems under test work on them.
    uint32_t Make(int32_t parent = -1, float z = 0) {
        registry.SetCreationParent(parent);
        const uint32_t e = registry.Create();
        registry.SetCreationParent(-1);
        registry.Get<EParent>(e).zOrder = z;
        registry.Emplace<RTransform>(e);
        registry.Emplace<RColor>(e);
        made.push_back(e);
        return e;
    }
    // A drawable picture of the size at the position.
    std::unique_ptr<TPictureIO> Picture(int32_t x, int32_t y, int32_t w, int32_t h) {
        TSprite sprite;
        sprite.SetPath(u"p.png");
        sprite.SetSize(w, h);
        sprite.SetPosition(wxPoint(x, y));
        auto picture = std::make_unique<TPictureIO>(sprite, false);
        // With a zero width or height the picture gets no pixels and stays undrawable, which the
        // pivot test uses for its width of 0.
        if (w > 0 && h > 0) {
            // Four bytes per pixel, all 0xFF: a 4 x 4 picture takes 64 bytes. The casts come
            // before the product so that it is computed in size_t.
            pixels.assign(size_t(w) * size_t(h) * 4, 0xFF);
            picture->SetPixels(pixels.data(), w, h, 4);
            picture->SetPosition(wxPoint(x, y));
        }
        return picture;
    }

    TEntityRegistry& registry = GetEntityRegistry();
    std::vector<uint32_t> made;
    std::vector<uint8_t> pixels;
};
