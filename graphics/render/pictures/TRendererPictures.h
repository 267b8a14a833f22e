// TRendererPictures: the picture layer's renderer on the renderer core. Pictures become tiled
// sprites on texture pages of the page allocator and draw through the renderer's sprite
// drawing. Made after the renderer, it installs itself, its page allocator and the texture host
// of the renderer's sprite cache, and the host of skeleton drawing; the destructor takes them
// out again. Main thread only, like the renderer.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/TSpriteCache.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "graphics/pictures/TPixelBlock.h"
#include "graphics/render/pictures/TPicturePageAllocator.h"
#include "graphics/render/TTiledSprite.h"
#include "graphics/render/pictures/TRendererBonesHost.h"

class GraphicsInterface;
class TTiledSprite;

class TRendererPictures final : public TPictureRenderer, public TSpriteTextureHost {
public:
    explicit TRendererPictures(GraphicsInterface& renderer);
    ~TRendererPictures() override;
    TRendererPictures(const TRendererPictures&) = delete;
    TRendererPictures& operator=(const TRendererPictures&) = delete;

    bool CreateSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels, int32_t width,
                             int32_t height, int32_t bytesPerPixel, int32_t stride, bool untrimmed) override;
    // Queued: the renderer upsamples the picture at its next begin of frame.
    bool CreateScaledSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels, int32_t width,
                                   int32_t height, int32_t bytesPerPixel, int32_t stride, float scale) override;
    // Handles that this renderer did not make (a picture of a render target) draw nothing.
    void DrawSprite(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform, float x, float y,
                    float width, float factor, float alpha, bool mirrored, uint32_t color, TShader* shader,
                    bool blend) override;
    void BeginBatch() override;
    void FlushBatch() override;
    // The inverse of the renderer's projection over the clip square.
    bool GetVisibleArea(TRectF& area) const override;
    void DrawTexture(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform, const TRectF& source,
                     const TRectF& destination, float alpha, bool mirrored, uint32_t color) override;
    void SetTextureFilter(const std::shared_ptr<TSpriteHandle>& handle, bool point) override;
    TPixelBlock* GetLoadBlock() override;
    bool CreatePageTexture(int32_t width, int32_t height, int32_t bytesPerTexel, TPicturePage& page) override;
    void ReleasePageTexture(TPicturePage& page) override;

    // The sprite cache lets go of a sprite: its pages are freed.
    void ReleaseSpriteTextures(TSpriteHandle& handle) override;
    // Every page holds one whole tile: nothing waits to be written.
    void UpdateTexturePages() override {}

private:
    GraphicsInterface& renderer;
    TPicturePageAllocator allocator;
    TRendererBonesHost bonesHost;
    // The one-tile sprite a render target's picture is drawn as, kept between draws.
    TTiledSprite targetSprite;
    TPixelBlock loadBlock; // the scratch block of synchronous loads; ours, from malloc
};

// The tiled sprite behind a handle that TRendererPictures made; null for any other handle.
TTiledSprite* FindTiledSprite(const TSpriteHandle* handle);
