// TTextureDX11: a Direct3D 11 texture with its view and sampler; NV12 textures add a
// view of the chroma plane, bound to the unit after the luma plane.
#pragma once

#include <d3d11.h>

#include "graphics/TTexture.h"

class TTextureDX11 : public TTexture {
public:
    TTextureDX11() = default;
    // Shares a framebuffer's colour texture, view and sampler (TakeTexture).
    TTextureDX11(ID3D11Texture2D* texture, ID3D11ShaderResourceView* view, ID3D11SamplerState* sampler,
                 int32_t width, int32_t height);
    ~TTextureDX11() override;
    TTextureDX11(const TTextureDX11&) = delete;
    TTextureDX11& operator=(const TTextureDX11&) = delete;

    void Create(bool minNearest, bool magNearest, bool mipmaps, bool compressed, int32_t kind, int32_t width,
                int32_t height) override;
    void CreateFloat(int32_t width, int32_t height) override;
    void Bind(int32_t unit) override;
    void Update(int32_t x, int32_t y, int32_t width, int32_t height, const void* data) override;
    void UpdateAll(const void* data) override;
    void SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) override;
    void SetMipmapNearest(bool) override {}
    void GenerateMipmaps() override;
    bool IsValid() const override { return texture != nullptr; }

    ID3D11Texture2D* GetTexture() const { return texture; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

private:
    void Release();
    bool CreateSampler(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE address, const float* border);

    int32_t width = 0;
    int32_t height = 0;
    int32_t kind = 0;
    uint8_t isFloat = 0;
    ID3D11SamplerState* sampler = nullptr;
    ID3D11Texture2D* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    ID3D11ShaderResourceView* chromaView = nullptr;
    uint8_t compressed = 0;
};
