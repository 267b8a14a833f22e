// TShaderConstantBuffer: the base of the Direct3D shaders. Direct3D has no named uniforms,
// so each stage keeps a table from uniform name to byte offset and a CPU copy of its
// constant block that the setters write and the back end uploads when dirty.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/NameHash.h"
#include "graphics/TShader.h"
#include "graphics/TShaderPicture.h"
#include "platform/THashMap.h"

struct ShaderBinaryEntry;

class TShaderConstantBuffer : public TShader {
public:
    TShaderConstantBuffer();
    ~TShaderConstantBuffer() override;

    // The loaders' part: name maps from the entries' constant records (byte offset = 4 x
    // record offset) and zero-filled blocks of 16 x ceil(4 x constantSize / 16) bytes.
    void SetupConstants(const ShaderBinaryEntry& vertex, const ShaderBinaryEntry& pixel);

    void BindTextures() override;
    void SetInt(const std::string& name, int32_t value) override;
    void SetIntAt(int32_t, int32_t) override {}
    void SetFloat(const std::string& name, float x) override;
    void SetVec2v(const std::string& name, const float* v) override { SetVec2(name, v[0], v[1]); }
    void SetVec2(const std::string& name, float x, float y) override;
    void SetVec3v(const std::string& name, const float* v) override { SetVec3(name, v[0], v[1], v[2]); }
    void SetVec3(const std::string& name, float x, float y, float z) override;
    void SetVec4v(const std::string& name, const float* v) override { SetVec4(name, v[0], v[1], v[2], v[3]); }
    void SetVec4(const std::string& name, float x, float y, float z, float w) override;
    void SetMatrix3v(const std::string& name, const float* m) override;
    void SetMatrix3(const std::string& name, const Matrix3& m) override;
    void SetMatrix4v(const std::string& name, const float* m) override;
    void SetMatrix4Array(const std::string& name, int32_t count, const float* m) override;
    void SetMatrix4(const std::string& name, const Matrix4& m) override;
    void SetTexture(const std::string& sampler, TFramebuffer* framebuffer) override;
    void SetTextureFile(const std::string& sampler, const std::string& path) override;
    void SetTextureSampling(const std::string& sampler, int32_t wrap, float red, float green, float blue,
                            float alpha) override;
    int32_t GetUniformLocation(const std::string& name) override;
    int32_t GetAttribLocation(const std::string&) override { return 0; }

    // The address of a constant inside a block; null when that stage lacks the name.
    uint8_t* GetPixelConstant(const std::string& name);
    uint8_t* GetVertexConstant(const std::string& name);

    const std::vector<uint8_t>& GetPixelBlock() const { return pixelBlock; }
    const std::vector<uint8_t>& GetVertexBlock() const { return vertexBlock; }
    bool IsPixelBlockDirty() const { return pixelDirty; }
    bool IsVertexBlockDirty() const { return vertexDirty; }
    // The back end's upload.
    void MarkBlocksClean() { pixelDirty = vertexDirty = false; }

protected:
    struct SamplerSettings {
        float border[4] = {0, 0, 0, 0};
        int32_t wrap = 0;
    };
    struct TextureBinding {
        int32_t slot;
        std::unique_ptr<TShaderPicture> picture;
    };

private:
    using NameMap = THashMap<std::string, int32_t, NameKeyHash>;

    // Writes count 4-byte values of one stage, each only when it changed; values outside
    // the block are not written.
    template <class T> void WriteStage(NameMap& map, std::vector<uint8_t>& block, bool& dirty,
                                       const std::string& name, const T* values, int32_t count);
    template <class T> void Write(const std::string& name, const T* values, int32_t count);
    TShaderPicture* BindingPicture(int32_t slot);
    int32_t SamplerSlot(const std::string& sampler);

    std::map<int32_t, SamplerSettings> samplerSettings;
    std::vector<TextureBinding> bindings;
    NameMap vertexNames;
    NameMap pixelNames;
    std::vector<uint8_t> pixelBlock;
    std::vector<uint8_t> vertexBlock;
    bool pixelDirty = true;
    bool vertexDirty = true;
};
