// DXT5 compression on the graphics card: the pixels go into a large source texture, one
// fragment per 4 x 4 block writes the block's 16 bytes as an unsigned integer texel, and the
// blocks are read back and uploaded as the compressed texture's content. The processor-side
// variant hands the pixels to NVIDIA Texture Tools.
#include "graphics/render/TextureCompression.h"

#include <nvtt/nvtt.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/TStopWatch.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"

namespace {

// Two separate routes lead to DXT5 blocks. On the card, CompressTextureDXT5 gets the renderer's
// kept shader, source and target from Objects, draws one quad, reads the integers back and uploads
// them. On the processor, CompressBlocksDXT5 runs CompressWithLibrary twice, joins the alpha half
// of one result to the colour half of the other and corrects the endpoints; it needs no device.
// Both refuse sizes that are not positive multiples of 4 without reporting an error.
const char* const kVertexStage = R"(#version 130
uniform mat4 projection;
uniform sampler2D _image2;
in vec2 pos;
in vec2 tex;
out vec2 cg_TexCoord0;
void main() {
    cg_TexCoord0 = tex;
    gl_Position = projection * vec4(pos, 0.0, 1.0);
}
)";

// Colour: the RGB bounding box inset by a sixteenth of its extent, quantised to 5:6:5
// endpoints, each texel taking the nearest of the four palette colours. Alpha: the exact
// minimum and maximum (transparent borders stay transparent) with eight levels. The first
// endpoint is never below the second, so every decoder uses the four-colour palette.
const char* const kFragmentStage = R"(#version 130
uniform sampler2D _image2;
uniform vec2 _imageSize2;
in vec2 cg_TexCoord0;
out uvec4 block;

uint Pack565(vec3 c) {
    uvec3 q = uvec3(floor(c * vec3(31.0, 63.0, 31.0) + 0.5));
    return (q.r << 11) | (q.g << 5) | q.b;
}

vec3 Unpack565(uint c) {
    return vec3(float((c >> 11) & 31u) / 31.0, float((c >> 5) & 63u) / 63.0, float(c & 31u) / 31.0);
}

void main() {
    ivec2 base = ivec2(cg_TexCoord0 * _imageSize2 - 1.5);
    vec4 texels[16];
    vec4 lo = vec4(1.0);
    vec4 hi = vec4(0.0);
    for (int i = 0; i < 16; ++i) {
        texels[i] = texelFetch(_image2, base + ivec2(i & 3, i >> 2), 0);
        lo = min(lo, texels[i]);
        hi = max(hi, texels[i]);
    }
    vec3 inset = (hi.rgb - lo.rgb) / 16.0;
    uint c0 = Pack565(hi.rgb - inset);
    uint c1 = Pack565(lo.rgb + inset);
    vec3 p0 = Unpack565(c0);
    vec3 p1 = Unpack565(c1);
    vec3 palette[4] = vec3[4](p0, p1, (2.0 * p0 + p1) / 3.0, (p0 + 2.0 * p1) / 3.0);
    uint colourBits = 0u;
    for (int i = 0; i < 16; ++i) {
        uint best = 0u;
        vec3 d = texels[i].rgb - palette[0];
        float bestDistance = dot(d, d);
        for (int j = 1; j < 4; ++j) {
            d = texels[i].rgb - palette[j];
            if (dot(d, d) < bestDistance) {
                bestDistance = dot(d, d);
                best = uint(j);
            }
        }
        colourBits |= best << uint(2 * i);
    }
    uint a0 = uint(floor(hi.a * 255.0 + 0.5));
    uint a1 = uint(floor(lo.a * 255.0 + 0.5));
    float levels[8];
    levels[0] = float(a0);
    levels[1] = float(a1);
    for (int j = 2; j < 8; ++j) levels[j] = floor((float(8 - j) * float(a0) + float(j - 1) * float(a1)) / 7.0);
    uint alphaLow = 0u;
    uint alphaHigh = 0u;
    for (int i = 0; i < 16; ++i) {
        float a = texels[i].a * 255.0;
        uint best = 0u;
        float bestDistance = abs(a - levels[0]);
        for (int j = 1; j < 8 && a0 > a1; ++j) {
            if (abs(a - levels[j]) < bestDistance) {
                bestDistance = abs(a - levels[j]);
                best = uint(j);
            }
        }
        if (i < 8)
            alphaLow |= best << uint(3 * i);
        else
            alphaHigh |= best << uint(3 * (i - 8));
    }
    block = uvec4(a0 | (a1 << 8) | ((alphaLow & 0xFFFFu) << 16), (alphaLow >> 16) | (alphaHigh << 8),
                  c0 | (c1 << 16), colourBits);
}
)";

// The alpha half comes first, then two endpoints of 2 bytes each and 4 bytes of palette indices,
// the same layout the fragment stage packs into its four integers.
constexpr int32_t kBlockBytes = 16;
// The alpha half of a block.
constexpr int32_t kAlphaBytes = 8;

// Both attributes read one interleaved buffer of four floats per vertex: the position at byte 0,
// the texture coordinate at byte 8.
VertexAttribute CompressionAttribute(int32_t location, int32_t offset) {
    VertexAttribute a;
    a.index = location;
    a.offset = offset;
    a.stride = 16;
    a.components = 2;
    a.type = COMPONENT_FLOAT;
    a.enabled = 1;
    return a;
}

// Each object is tested on its own and made only when still null, so later calls just return the
// renderer's set. The reference stays valid as long as the renderer keeps that set.
TCompressionObjects& Objects(GraphicsInterface& renderer) {
    std::unique_ptr<TCompressionObjects>& objects = renderer.GetCompressionObjects();
    if (!objects) objects = std::make_unique<TCompressionObjects>();
    TGraphicsSubSystem& device = *renderer.GetDevice();
    if (!objects->shader) {
        objects->shader.reset(device.CreateShader());
        objects->shader->Compile(kFragmentStage, kVertexStage, nullptr, nullptr);
    }
    if (!objects->source) {
        objects->source.reset(device.CreateTexture());
        objects->source->Create(true, true, false, false, PIXEL_RGBA, TCompressionObjects::kSourceSize,
                                TCompressionObjects::kSourceSize);
    }
    // One target texel stands for one block, so 2048 x 2048 texels cover the full 8192 x 8192
    // source.
    if (!objects->target) {
        objects->target.reset(device.CreateFramebuffer());
        objects->target->Create(true, false, false, TCompressionObjects::kTargetSize,
                                TCompressionObjects::kTargetSize, true);
    }
    return *objects;
}

// Keeps what the library writes: blocks in row-major order, no file header.
class BlockSink : public nvtt::OutputHandler {
public:
    void beginImage(int, int, int, int, int, int) override {}
    // The output may arrive in several pieces, so each is appended in order; returning true lets
    // the library go on.
    bool writeData(const void* data, int size) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        return true;
    }
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> CompressWithLibrary(const uint8_t* pixels, int32_t width, int32_t height, nvtt::Format format) {
    nvtt::InputOptions input;
    input.setTextureLayout(nvtt::TextureType_2D, width, height);
    input.setMipmapData(pixels, width, height);
    // Only the base level is wanted: smaller levels would add bytes and fail the caller's size
    // check.
    input.setMipmapGeneration(false);
    nvtt::CompressionOptions compression;
    compression.setFormat(format);
    compression.setQuality(nvtt::Quality_Fastest);
    BlockSink sink;
    nvtt::OutputOptions output;
    output.setOutputHandler(&sink);
    // A header would shift the blocks, which the caller addresses from byte 0.
    output.setOutputHeader(false);
    // The result of the run is not looked at here; the caller judges success by the number of
    // bytes.
    nvtt::Compressor().process(input, compression, output);
    // A member of a local object is not moved implicitly, so without std::move the blocks would be
    // copied.
    return std::move(sink.bytes);
}

// The library reads texels blue first and the pixels are red first: the 5-bit fields at the
// two ends of a 5:6:5 endpoint trade places.
void SwapRedAndBlue(uint8_t* endpoint) {
    // The endpoint is stored low byte first. Bytes 00 F8 make 0xF800, which becomes 0x001F and is
    // written back as 1F 00; the six green bits in the middle keep their place.
    const uint16_t c = uint16_t(endpoint[0] | endpoint[1] << 8);
    const uint16_t swapped = uint16_t((c & 0x07E0) | c >> 11 | (c & 0x1F) << 11);
    endpoint[0] = uint8_t(swapped);
    endpoint[1] = uint8_t(swapped >> 8);
}

} // namespace

// Changes the shader, texture unit 0 and the vertex and index buffers bound on the device; the
// framebuffer and blend function are set again at the end. Without a target texture the blocks are
// drawn but not read back.
void CompressTextureDXT5(GraphicsInterface& renderer, const uint8_t* pixels, int32_t width, int32_t height,
                         TTexture* target) {
    // The source texture limits the size. A refused picture leaves the device state and the target
    // texture untouched.
    if (width <= 0 || height <= 0 || width % 4 || height % 4 || width > TCompressionObjects::kSourceSize ||
        height > TCompressionObjects::kSourceSize)
        return;
    TGraphicsSubSystem& device = *renderer.GetDevice();
    TFramebuffer* remembered = device.GetCurrentFramebuffer();
    TCompressionObjects& objects = Objects(renderer);
    const int32_t blocksWide = width / 4, blocksHigh = height / 4;

    objects.target->Bind();
    TShader& shader = *objects.shader;
    shader.Bind();
    // The output is block data, not a colour, so it must replace what the target holds and not mix
    // with it.
    device.SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    // Together with the projection below this gives one fragment per block: a 256 x 128 picture
    // fills 64 x 32 texels in a corner of the target.
    device.SetViewport(0, 0, blocksWide, blocksHigh);
    objects.source->Bind(0);
    // Only this part of the source is replaced. Texels of earlier, larger pictures may remain
    // beyond it, and the quad's coordinates end before them.
    objects.source->Update(0, 0, width, height, pixels);
    const Matrix4 projection = MakeOrthoProjection(0, float(blocksWide), float(blocksHigh), 0);
    shader.SetMatrix4v("projection", projection.m);
    shader.SetVec2("_imageSize2", float(TCompressionObjects::kSourceSize), float(TCompressionObjects::kSourceSize));
    shader.SetInt("_image2", 0);

    // Interpolation at a fragment's centre gives the middle of its block. For block column 3 that
    // is 3.5 * 4 = 14 source texels; the shader subtracts 1.5 and truncates 12.5 to 12, the
    // block's first column.
    const float u = float(width) / float(TCompressionObjects::kSourceSize);
    const float v = float(height) / float(TCompressionObjects::kSourceSize);
    const float w4 = float(blocksWide), h4 = float(blocksHigh);
    const float quad[16] = {0, 0, 0, 0, w4, 0, u, 0, w4, h4, u, v, 0, h4, 0, v};
    renderer.NextVertexBuffer()->SetData(sizeof quad, quad);
    renderer.GetQuadIndexBuffer()->Bind();
    const VertexAttribute tex = CompressionAttribute(shader.GetAttribLocation("tex"), 8);
    const VertexAttribute pos = CompressionAttribute(shader.GetAttribLocation("pos"), 0);
    device.BindVertexBuffers2(&tex, &pos);
    device.DrawIndexedTriangles(0, 6);

    if (target) {
        const size_t rowBytes = size_t(blocksWide) * kBlockBytes;
        // Sixteen bytes per 16 texels is one byte per texel, so width x height is the exact size:
        // 64 x 32 blocks take 32768 bytes, as does 256 x 128.
        std::vector<uint8_t> blocks(size_t(width) * height);
        objects.target->ReadPixels(blocks.data(), 0, 0, blocksWide, blocksHigh);
        if (!device.IsUpsideDown()) {
            // Read bottom-up: the picture's top block row came last.
            std::vector<uint8_t> flipped(blocks.size());
            // Whole block rows trade places while the bytes inside a block stay as they are, since
            // the shader already read its texels top row first.
            for (int32_t row = 0; row < blocksHigh; ++row)
                std::memcpy(flipped.data() + size_t(row) * rowBytes,
                            blocks.data() + size_t(blocksHigh - 1 - row) * rowBytes, rowBytes);
            blocks.swap(flipped);
        }
        target->Bind(0);
        // The size is given in texels although the data are blocks.
        target->Update(0, 0, width, height, blocks.data());
    }
    // Set outright, not restored from a saved value: blending after this call is for premultiplied
    // alpha, whatever it was before.
    device.SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0);
    if (remembered)
        remembered->Bind();
    else
        device.BindDefaultFramebuffer();
}

void CompressBlocksDXT5(const uint8_t* pixels, int32_t width, int32_t height, int32_t& size,
                        std::unique_ptr<uint8_t[]>& blocks) {
    // Cleared before the checks, so each early return leaves size 0 and no blocks.
    size = 0;
    blocks.reset();
    // The product is also the byte count returned in size, so it must fit 32 bits; it is formed in
    // 64 bits because 65536 x 65536 would overflow.
    if (width <= 0 || height <= 0 || width % 4 || height % 4 || int64_t(width) * height > INT32_MAX) return;
    TStopWatch watch;
    // The alpha halves come from the library's refined alpha compressor (the single-channel
    // format of the same layout); its quick DXT5 compressor gives the colour halves.
    const std::vector<uint8_t> alpha = CompressWithLibrary(pixels, width, height, nvtt::Format_BC4);
    const std::vector<uint8_t> whole = CompressWithLibrary(pixels, width, height, nvtt::Format_DXT5);
    const size_t count = size_t(width / 4) * size_t(height / 4);
    // Guards the copies below against short output: an 8 x 8 picture has 4 blocks and needs
    // exactly 32 alpha bytes and 64 whole bytes.
    if (alpha.size() != count * kAlphaBytes || whole.size() != count * kBlockBytes) return;
    blocks.reset(new uint8_t[count * kBlockBytes]);
    // Block 2 takes alpha bytes 16-23 and bytes 40-47 of the whole blocks, and lands at 32-47.
    for (size_t b = 0; b < count; ++b) {
        uint8_t* block = blocks.get() + b * kBlockBytes;
        std::memcpy(block, alpha.data() + b * kAlphaBytes, kAlphaBytes);
        std::memcpy(block + kAlphaBytes, whole.data() + b * kBlockBytes + kAlphaBytes, kBlockBytes - kAlphaBytes);
        // Both endpoints, at bytes 8 and 10, must be swapped alike. The indices after them stay,
        // because they pick palette entries by number.
        SwapRedAndBlue(block + kAlphaBytes);
        SwapRedAndBlue(block + kAlphaBytes + 2);
    }
    size = int32_t(count * kBlockBytes);
    QEL_LOG(LOG_INFO, u"%dms compressing", watch.Time());
}
