// A recording null renderer for picture tests: textures are objects without a device,
// sprite textures are allocated on a page table of its own, and every call is counted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/TSpriteHandle.h"
#include "graphics/TTexture.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "graphics/pictures/TPixelBlock.h"
#include "graphics/pictures/TPicturePage.h"
#include "graphics/pictures/TTexturePageTable.h"

// Lets picture code run without a graphics device and keeps a record for the test to read.
// Building the renderer makes it the current one through SetPictureRenderer, and destroying it
// sets that back to null, so one should be alive at a time. Sprite requests go to the page table,
// which is given this renderer for its page textures. Draw calls just append to vectors, and
// texture uploads are dropped.
class FakeTexture : public TTexture {
public:
    FakeTexture(int32_t w, int32_t h) : width(w), height(h) {}
    void Create(bool, bool, bool, bool, int32_t, int32_t, int32_t) override {}
    void CreateFloat(int32_t, int32_t) override {}
    void Bind(int32_t) override {}
    void Update(int32_t, int32_t, int32_t, int32_t, const void*) override {}
    void UpdateAll(const void*) override {}
    void SetSampling(bool, int32_t, float, float, float, float) override {}
    void SetMipmapNearest(bool) override {}
    void GenerateMipmaps() override {}
    bool IsValid() const override { return true; }
    int32_t width;
    int32_t height;
};

class FakePictureRenderer : public TPictureRenderer {
public:
    explicit FakePictureRenderer(int32_t limit = 4096) : pages(*this, limit) { SetPictureRenderer(this); }
    // The block is released with std::free, so whatever fills loadBlock.data has to allocate it
    // with malloc or realloc; null is fine too.
    ~FakePictureRenderer() override {
        SetPictureRenderer(nullptr);
        std::free(loadBlock.data);
    }

    // The count and the new handle come before the page table is asked. After a refusal the caller
    // therefore still holds a handle with its size and a use count of 1, and spriteTextures has
    // risen as well.
    bool CreateSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels, int32_t width,
                             int32_t height, int32_t bytesPerPixel, int32_t, bool untrimmed) override {
        ++spriteTextures;
        handle = std::make_shared<TSpriteHandle>();
        handle->useCount = 1;
        handle->width = width;
        handle->height = height;
        return pages.AllocateSpriteParts(width, height, bytesPerPixel, *handle, untrimmed, pixels);
    }
    // Takes nothing from the page table: the handle gets its size and use count but no parts, and
    // the call cannot be refused.
    bool CreateScaledSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t*, int32_t width,
                                   int32_t height, int32_t, int32_t, float scale) override {
        ++scaledTextures;
        lastScale = scale;
        handle = std::make_shared<TSpriteHandle>();
        handle->useCount = 1;
        handle->width = width;
        handle->height = height;
        return true;
    }
    void DrawSprite(const std::shared_ptr<TSpriteHandle>&, const Matrix3&, float x, float y, float width, float,
                    float, bool mirrored, uint32_t, TShader*, bool) override {
        draws.push_back({x, y, width, mirrored});
    }
    void DrawTexture(const std::shared_ptr<TSpriteHandle>&, const Matrix3&, const TRectF& source,
                     const TRectF& destination, float, bool, uint32_t) override {
        textureDraws.push_back({source, destination});
    }
    void SetTextureFilter(const std::shared_ptr<TSpriteHandle>&, bool point) override { pointFilter = point; }
    TPixelBlock* GetLoadBlock() override { return &loadBlock; }

    bool CreatePageTexture(int32_t width, int32_t height, int32_t bytesPerTexel, TPicturePage& page) override {
        // Recorded ahead of the checks, so refused attempts are listed too: with onlyWidth at 512,
        // a request for 1024 x 1024 is added here and then fails without a texture.
        created.push_back({width, height});
        if (onlyWidth > 0 && width != onlyWidth) return false;
        if (bytesPerTexel != 3 && bytesPerTexel != 4) return false;
        page.texture = std::make_unique<FakeTexture>(width, height);
        return true;
    }
    void ReleasePageTexture(TPicturePage& page) override {
        ++releasedPages;
        page.texture.reset();
    }

    struct Draw {
        float x, y, width;
        bool mirrored;
    };
    struct Size {
        int32_t width, height;
    };
    struct TextureDraw {
        TRectF source, destination;
    };
    // Declared first, hence constructed before the recording fields below and destroyed after
    // them.
    TTexturePageTable pages;
    TPixelBlock loadBlock;
    std::vector<Draw> draws;
    std::vector<TextureDraw> textureDraws;
    std::vector<Size> created;
    int32_t spriteTextures = 0;
    int32_t scaledTextures = 0;
    int32_t releasedPages = 0;
    float lastScale = 0;
    bool pointFilter = false;
    // When set, page textures of any other width are refused.
    int32_t onlyWidth = 0;
};
