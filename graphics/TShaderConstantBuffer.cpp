// The constant blocks, name maps and texture bindings of the Direct3D shaders.
#include "graphics/TShaderConstantBuffer.h"

#include <cmath>
#include <cstring>

#include "graphics/Matrix3.h"
#include "graphics/Matrix4.h"
#include "graphics/ShaderBinary.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TTexture.h"
#include "platform/PathFunctions.h"

namespace {

// Each setter looks a uniform name up in both stages' tables of byte offsets and copies the
// changed values into the matching CPU block, raising that block's dirty flag. SetupConstants has
// to run first, since lookups find nothing in empty tables and the writes are then dropped.
// Sampler names resolve through the pixel table to a slot. That slot keys both the pictures made
// by the texture setters and the stored sampling settings, which BindTextures brings together.
constexpr uint32_t kNameBuckets = 512;
// The largest block a Direct3D stage can take (4096 four-component constants); a larger
// size in a container is not trusted with an allocation.
constexpr int64_t kMaxBlockBytes = 4096 * 16;

// Rounds up to whole 16-byte constants: constantSize 5 gives (20 + 15) / 16 = 2 constants, so 32
// bytes. Zero or a negative size still yields 16 bytes, so a block is not empty after setup. The
// 64-bit product keeps a huge constantSize from overflowing before the clamp.
size_t BlockBytes(int32_t constantSize) {
    const int64_t bytes = 16 * ((4 * int64_t(constantSize) + 15) / 16);
    return size_t(bytes < 16 ? 16 : bytes > kMaxBlockBytes ? kMaxBlockBytes : bytes);
}

// Byte offset of a constant record; -1 (never written) for offsets no block can hold.
int32_t ByteOffset(int32_t offset) { return offset < 0 || offset >= kMaxBlockBytes / 4 ? -1 : offset * 4; }

bool SameValue(int32_t a, int32_t b) { return a == b; }
// A NaN never compares equal, so writing one marks the block dirty each time.
bool SameValue(float a, float b) { return a == b; }

} // namespace

TShaderConstantBuffer::TShaderConstantBuffer() : vertexNames(kNameBuckets), pixelNames(kNameBuckets) {}

TShaderConstantBuffer::~TShaderConstantBuffer() = default;

void TShaderConstantBuffer::SetupConstants(const ShaderBinaryEntry& vertex, const ShaderBinaryEntry& pixel) {
    // Names left from an earlier setup would resolve to offsets that mean something else in the
    // new blocks.
    vertexNames.Clear();
    pixelNames.Clear();
    for (const ShaderConstantInfo& c : vertex.constants)
        vertexNames.Set(c.name, ByteOffset(c.offset));
    for (const ShaderConstantInfo& c : pixel.constants)
        pixelNames.Set(c.name, ByteOffset(c.offset));
    vertexBlock.assign(BlockBytes(vertex.constantSize), 0);
    pixelBlock.assign(BlockBytes(pixel.constantSize), 0);
    // The fresh zeros count as a change, so the blocks are due for upload even if no setter is
    // called.
    vertexDirty = pixelDirty = true;
}

template <class T>
void TShaderConstantBuffer::WriteStage(NameMap& map, std::vector<uint8_t>& block, bool& dirty,
                                       const std::string& name, const T* values, int32_t count) {
    const int32_t* offset = map.Find(name);
    // A uniform often exists in one stage only, so a missing name is skipped silently; -1 marks a
    // record whose offset ByteOffset refused.
    if (!offset || *offset < 0) return;
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = size_t(*offset) + 4 * size_t(i);
        // Values that fit are kept and the rest dropped: four floats at offset 8 of a 16-byte
        // block store the first two, at 8 and 12, and stop at 16.
        if (at + 4 > block.size()) return;
        T current;
        // The block is raw bytes, so values are copied in and out rather than read through a cast
        // pointer. Skipping equal values leaves the dirty flag alone and spares an upload.
        std::memcpy(&current, &block[at], 4);
        if (SameValue(current, values[i])) continue;
        std::memcpy(&block[at], &values[i], 4);
        dirty = true;
    }
}

template <class T> void TShaderConstantBuffer::Write(const std::string& name, const T* values, int32_t count) {
    WriteStage(vertexNames, vertexBlock, vertexDirty, name, values, count);
    WriteStage(pixelNames, pixelBlock, pixelDirty, name, values, count);
}

void TShaderConstantBuffer::SetInt(const std::string& name, int32_t value) { Write(name, &value, 1); }

void TShaderConstantBuffer::SetFloat(const std::string& name, float x) { Write(name, &x, 1); }

void TShaderConstantBuffer::SetVec2(const std::string& name, float x, float y) {
    const float v[] = {x, y};
    Write(name, v, 2);
}

void TShaderConstantBuffer::SetVec3(const std::string& name, float x, float y, float z) {
    const float v[] = {x, y, z};
    Write(name, v, 3);
}

void TShaderConstantBuffer::SetVec4(const std::string& name, float x, float y, float z, float w) {
    const float v[] = {x, y, z, w};
    Write(name, v, 4);
}

void TShaderConstantBuffer::SetMatrix3v(const std::string& name, const float* m) {
    Matrix3 matrix;
    // The caller's array must hold as many floats as matrix.m, because the copy has no other
    // length to go by.
    std::memcpy(matrix.m, m, sizeof matrix.m);
    SetMatrix3(name, matrix);
}

void TShaderConstantBuffer::SetMatrix3(const std::string& name, const Matrix3& m) {
    // The transpose works in place, so it is done on a copy and the caller's matrix stays as it
    // was.
    Matrix3 transposed = m;
    transposed.Transpose();
    Write(name, transposed.m, 9);
}

void TShaderConstantBuffer::SetMatrix4v(const std::string& name, const float* m) {
    Matrix4 matrix;
    std::memcpy(matrix.m, m, sizeof matrix.m);
    SetMatrix4(name, matrix);
}

void TShaderConstantBuffer::SetMatrix4(const std::string& name, const Matrix4& m) {
    Matrix4 transposed = m;
    transposed.Transpose();
    Write(name, transposed.m, 16);
}

void TShaderConstantBuffer::SetMatrix4Array(const std::string& name, int32_t count, const float* m) {
    // A negative count would turn into a huge size_t in the allocation below.
    if (count <= 0) return;
    std::vector<float> transposed(size_t(count) * 16);
    // Transposes each matrix within its own 16 floats: for k = 1, i = 0, j = 3, source element 19
    // goes to element 28.
    for (int32_t k = 0; k < count; ++k)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                transposed[size_t(k) * 16 + j * 4 + i] = m[size_t(k) * 16 + i * 4 + j];
    // Only the vertex stage receives arrays. The table is searched for the name of the first
    // element, so "a" is looked up as "a[0]", and the matrices follow it 64 bytes apart.
    WriteStage(vertexNames, vertexBlock, vertexDirty, name + "[0]", transposed.data(), count * 16);
}

// The result is a byte offset in the pixel block; a name known only to the vertex stage gives -1.
int32_t TShaderConstantBuffer::GetUniformLocation(const std::string& name) {
    const int32_t* offset = pixelNames.Find(name);
    return offset ? *offset : -1;
}

// The pointer leads straight into the block: writing through it does not raise the dirty flag, and
// a later SetupConstants can invalidate it.
uint8_t* TShaderConstantBuffer::GetPixelConstant(const std::string& name) {
    const int32_t* offset = pixelNames.Find(name);
    return offset && *offset >= 0 && size_t(*offset) < pixelBlock.size() ? &pixelBlock[size_t(*offset)] : nullptr;
}

uint8_t* TShaderConstantBuffer::GetVertexConstant(const std::string& name) {
    const int32_t* offset = vertexNames.Find(name);
    return offset && *offset >= 0 && size_t(*offset) < vertexBlock.size() ? &vertexBlock[size_t(*offset)] : nullptr;
}

int32_t TShaderConstantBuffer::SamplerSlot(const std::string& sampler) {
    const int32_t location = GetUniformLocation("_t_" + sampler);
    // Undoes the scaling of ByteOffset: a record offset of 3 is stored as 12 and comes back as
    // slot 3.
    return location == -1 ? -1 : location / 4;
}

TShaderPicture* TShaderConstantBuffer::BindingPicture(int32_t slot) {
    for (TextureBinding& binding : bindings) {
        if (binding.slot != slot) continue;
        // A slot keeps one picture for good; its old texture is released before the caller loads
        // new content. A binding left null because no factory was installed gets another try here.
        if (binding.picture) binding.picture->ReleaseTexture();
        else binding.picture.reset(NewShaderPicture());
        return binding.picture.get();
    }
    bindings.push_back(TextureBinding{slot, std::unique_ptr<TShaderPicture>(NewShaderPicture())});
    return bindings.back().picture.get();
}

void TShaderConstantBuffer::SetTexture(const std::string& sampler, TFramebuffer* framebuffer) {
    const int32_t slot = SamplerSlot(sampler);
    if (slot < 0) return;
    if (TShaderPicture* picture = BindingPicture(slot)) picture->WrapTexture(framebuffer);
}

void TShaderConstantBuffer::SetTextureFile(const std::string& sampler, const std::string& path) {
    const int32_t slot = SamplerSlot(sampler);
    if (slot < 0) return;
    wxString native = Utf8ToWxString(path);
    MakeNativePath(native);
    if (TShaderPicture* picture = BindingPicture(slot)) picture->LoadFromFile(native, 0);
}

void TShaderConstantBuffer::SetTextureSampling(const std::string& sampler, int32_t wrap, float red, float green,
                                               float blue, float alpha) {
    const int32_t slot = SamplerSlot(sampler);
    if (slot < 0) return;
    // Settings are kept by slot, apart from the picture, so they may be set before or after the
    // texture and take effect at the next BindTextures.
    samplerSettings[slot] = SamplerSettings{{red, green, blue, alpha}, wrap};
}

void TShaderConstantBuffer::BindTextures() {
    for (TextureBinding& binding : bindings) {
        if (!binding.picture) continue;
        // A framebuffer binds itself, and the slot's sampling settings are not applied to it.
        if (TFramebuffer* framebuffer = binding.picture->GetPageFramebuffer()) {
            framebuffer->BindTexture(binding.slot);
            continue;
        }
        TTexture* texture = binding.picture->GetPageTexture();
        if (!texture) continue;
        const auto settings = samplerSettings.find(binding.slot);
        // A slot without settings gets the defaults, wrap 0 with an all-zero border.
        const SamplerSettings s = settings == samplerSettings.end() ? SamplerSettings() : settings->second;
        texture->SetSampling(false, s.wrap, s.border[0], s.border[1], s.border[2], s.border[3]);
        texture->Bind(binding.slot);
    }
}
