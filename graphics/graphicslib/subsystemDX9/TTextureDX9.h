// TTextureDX9: a managed Direct3D 9 texture of one level (A8R8G8B8, or 32-bit float RGBA
// for float textures) with its filter and addressing.
#pragma once

#include <d3d9.h>

#include "graphics/TTexture.h"

class TTextureDX9 : public TTexture {
public:
    TTextureDX9() = default;
    ~TTextureDX9() override;
    TTextureDX9(const TTextureDX9&) = delete;
    TTextureDX9& operator=(const TTextureDX9&) = delete;

    void Create(bool minNearest, bool magNearest, bool mipmaps, bool compressed, int32_t kind, int32_t width,
                int32_t height) override;
    void CreateFloat(int32_t width, int32_t height) override;
    void Bind(int32_t unit) override;
    // The rectangle is clipped to the texture.
    void Update(int32_t x, int32_t y, int32_t width, int32_t height, const void* data) override;
    void UpdateAll(const void* data) override;
    void SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) override;
    void SetMipmapNearest(bool) override {}
    void GenerateMipmaps() override {}
    bool IsValid() const override { return texture != nullptr; }

private:
    bool Allocate(D3DFORMAT format, int32_t width, int32_t height);

    int32_t width = 0;
    int32_t height = 0;
    int32_t address = D3DTADDRESS_BORDER;
    float border[4] = {0, 0, 0, 0};
    int32_t kind = 0;
    IDirect3DTexture9* texture = nullptr;
    int32_t filter = D3DTEXF_LINEAR;
    bool isFloat = false;
};
