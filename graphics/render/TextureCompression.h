// DXT5 (BC3) texture compression, 16 bytes per 4 x 4 texels: on the graphics card, or on the
// processor through NVIDIA Texture Tools.
#pragma once

#include <cstdint>
#include <memory>

class GraphicsInterface;
class TFramebuffer;
class TShader;
class TTexture;

// The compression shader, its source texture and its integer target, made on first use and
// released with the renderer (they must not outlive the device).
struct TCompressionObjects {
    static constexpr int32_t kSourceSize = 8192;
    static constexpr int32_t kTargetSize = kSourceSize / 4;

    std::unique_ptr<TShader> shader;
    std::unique_ptr<TTexture> source;
    std::unique_ptr<TFramebuffer> target;
};

// Compresses width x height RGBA pixels (rows top first; both multiples of 4, at most
// 8192) and, when a target is given, replaces the target texture's content with the blocks,
// the block row of the picture's top first.
void CompressTextureDXT5(GraphicsInterface& renderer, const uint8_t* pixels, int32_t width, int32_t height,
                         TTexture* target);

// DXT5 blocks made on the processor: blocks gets width x height bytes of blocks in
// row-major order, the picture's top block row first, and size their count of bytes. Sizes
// that are not positive multiples of 4 give no blocks and size 0.
void CompressBlocksDXT5(const uint8_t* pixels, int32_t width, int32_t height, int32_t& size,
                        std::unique_ptr<uint8_t[]>& blocks);
