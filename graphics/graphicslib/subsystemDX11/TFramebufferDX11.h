// TFramebufferDX11: a Direct3D 11 render target (colour texture, views, sampler and an
// optional depth texture). A creation failure releases everything made so far.
#pragma once

#include <d3d11.h>

#include "graphics/TFramebuffer.h"

class TFramebufferDX11 : public TFramebuffer {
public:
    TFramebufferDX11();
    ~TFramebufferDX11() override;
    TFramebufferDX11(const TFramebufferDX11&) = delete;
    TFramebufferDX11& operator=(const TFramebufferDX11&) = delete;

    bool IsValid() const override { return width != -1; }
    void CreateMultisampled(bool nearest, bool depth, int32_t width, int32_t height) override;
    void Create(bool nearest, bool depth, bool depthStencil, int32_t width, int32_t height,
                bool integer) override;
    void Bind() override;
    void BindTexture(int32_t unit) override;
    void BindDepthTexture(int32_t unit) override;
    void ResolveTo(TFramebuffer* target) override;
    void GenerateMipmaps() override {}
    void ReadPixels(void* destination, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void ReadAll(void* destination) override;
    TTexture* TakeTexture() override;

    ID3D11RenderTargetView* GetRenderTargetView() const { return renderTargetView; }
    ID3D11DepthStencilView* GetDepthStencilView() const { return depthStencilView; }

private:
    // The result of the first failing device call; on failure nothing is kept.
    HRESULT Build(bool nearest, bool depth, int32_t width, int32_t height, DXGI_FORMAT format, UINT samples);
    void Release();
    // Maps a staging copy of the colour texture; false when the device refuses.
    bool MapCopy(ID3D11Texture2D*& staging, D3D11_MAPPED_SUBRESOURCE& mapped);

    ID3D11Texture2D* colorTexture = nullptr;
    ID3D11RenderTargetView* renderTargetView = nullptr;
    ID3D11ShaderResourceView* colorView = nullptr;
    ID3D11ShaderResourceView* depthView = nullptr;
    ID3D11Texture2D* depthTexture = nullptr;
    ID3D11DepthStencilView* depthStencilView = nullptr;
    ID3D11SamplerState* sampler = nullptr;
    uint8_t hasDepth = 0;
};
