// TTexture: a texture of the graphics device. The object exists before its device
// resource; IsValid says whether that was created.
#pragma once

#include <cstdint>

class TTexture {
public:
    virtual ~TTexture() = default;
    // Compressed textures hold 4x4 blocks; callers round the size up to multiples of 4.
    virtual void Create(bool minNearest, bool magNearest, bool mipmaps, bool compressed, int32_t kind,
                        int32_t width, int32_t height) = 0;
    virtual void CreateFloat(int32_t width, int32_t height) = 0;
    virtual void Bind(int32_t unit) = 0;
    // Rows tightly packed in the texture's pixel kind.
    virtual void Update(int32_t x, int32_t y, int32_t width, int32_t height, const void* data) = 0;
    virtual void UpdateAll(const void* data) = 0;
    // The border colour applies to wrap mode 0.
    virtual void SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) = 0;
    virtual void SetMipmapNearest(bool nearest) = 0;
    virtual void GenerateMipmaps() = 0;
    virtual bool IsValid() const = 0;
};
