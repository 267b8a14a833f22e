// TPictureRenderer: what pictures need of the renderer, which installs its implementation
// at start-up: texture creation and drawing of sprite handles, page textures for the page
// table, and the shared load block. Tests install a recording fake.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/TRectF.h"

class Matrix3;
class TShader;
class TSpriteHandle;
struct TPixelBlock;
struct TPicturePage;

class TPictureRenderer {
public:
    virtual ~TPictureRenderer() = default;

    // Replace the handle by a new one of that size holding the picture's parts, with a use
    // count of 1: the picture's own use.
    virtual bool CreateSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels, int32_t width,
                                     int32_t height, int32_t bytesPerPixel, int32_t stride, bool untrimmed) = 0;
    virtual bool CreateScaledSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels,
                                           int32_t width, int32_t height, int32_t bytesPerPixel, int32_t stride,
                                           float scale) = 0;
    // Colours with red in the lowest byte.
    virtual void DrawSprite(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform, float x, float y,
                            float width, float factor, float alpha, bool mirrored, uint32_t color, TShader* shader,
                            bool blend) = 0;
    virtual void DrawTexture(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform,
                             const TRectF& source, const TRectF& destination, float alpha, bool mirrored,
                             uint32_t color) = 0;
    // Draws between the two go to the graphics card together; a renderer without batches
    // draws each at once.
    virtual void BeginBatch() {}
    virtual void FlushBatch() {}
    // The part of the current target that draws reach, in the pixels that the transforms give;
    // false when the renderer cannot tell, and then nothing may be left out.
    virtual bool GetVisibleArea(TRectF& /*area*/) const { return false; }
    virtual void SetTextureFilter(const std::shared_ptr<TSpriteHandle>& handle, bool point) = 0;
    // The scratch block that synchronous loads decode into.
    virtual TPixelBlock* GetLoadBlock() = 0;

    // Page textures of exactly that size; false leaves the page without texture.
    virtual bool CreatePageTexture(int32_t width, int32_t height, int32_t bytesPerTexel, TPicturePage& page) = 0;
    virtual void ReleasePageTexture(TPicturePage& page) = 0;
};

// Null until the renderer exists.
TPictureRenderer* GetPictureRenderer();
void SetPictureRenderer(TPictureRenderer* renderer);
