// TFramebufferDX9: a Direct3D 9 render-target texture with an optional depth surface.
// Read-back, resolving and the depth texture do nothing on this device.
#pragma once

#include <d3d9.h>

#include "graphics/TFramebuffer.h"

// Couples a colour texture with the surface used to draw into it, so one pass can render to it and
// a later one can sample it. Validity is carried by the inherited width, and callers should check
// IsValid after creating, because creation returns nothing.
class TFramebufferDX9 : public TFramebuffer {
public:
    TFramebufferDX9();
    ~TFramebufferDX9() override;
    TFramebufferDX9(const TFramebufferDX9&) = delete;
    TFramebufferDX9& operator=(const TFramebufferDX9&) = delete;

    bool IsValid() const override { return width != -1; }
    void CreateMultisampled(bool nearest, bool depth, int32_t width, int32_t height) override;
    void Create(bool nearest, bool depth, bool depthStencil, int32_t width, int32_t height,
                bool integer) override;
    void Bind() override;
    void BindTexture(int32_t unit) override;
    void BindDepthTexture(int32_t) override {}
    void ResolveTo(TFramebuffer*) override {}
    void GenerateMipmaps() override {}
    void ReadPixels(void*, int32_t, int32_t, int32_t, int32_t) override {}
    void ReadAll(void*) override {}
    // No texture is handed over here, so callers must accept null.
    TTexture* TakeTexture() override { return nullptr; }

    bool HasDepth() const { return hasDepth != 0; }

private:
    void Release();

    IDirect3DTexture9* texture = nullptr;
    // Level 0 of the texture, with a reference of its own that is released separately.
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* depthSurface = nullptr;
    uint8_t hasDepth = 0;
};
