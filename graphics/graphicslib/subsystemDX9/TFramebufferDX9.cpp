// Direct3D 9 render targets.
#include "graphics/graphicslib/subsystemDX9/TFramebufferDX9.h"

#include "graphics/graphicslib/subsystemDX9/DX9DeviceState.h"

// Builds an off-screen colour texture, takes its top level as the render target and adds a depth
// surface on request. A width of -1 marks a target that does not exist; Create either fills in
// everything or returns to that state. Bind records the target in the shared state, which Clear
// reads to decide whether depth is cleared too.
TFramebufferDX9::TFramebufferDX9() {
    width = height = -1;
}

TFramebufferDX9::~TFramebufferDX9() {
    if (DX9State().framebuffer == this) DX9State().framebuffer = nullptr;
    Release();
}

// Also the rollback for a half-finished Create, since each pointer may be null here.
void TFramebufferDX9::Release() {
    ReleaseDX9(surface);
    ReleaseDX9(texture);
    ReleaseDX9(depthSurface);
    width = height = -1;
    hasDepth = 0;
}

void TFramebufferDX9::Create(bool, bool depth, bool, int32_t targetWidth, int32_t targetHeight, bool) {
    // Creating again replaces the old target, even if the new one then fails.
    Release();
    IDirect3DDevice9* device = DX9State().device;
    // A target that is not complete is not kept at all.
    const bool created =
        (!depth || DX9Succeeded(device->CreateDepthStencilSurface(UINT(targetWidth), UINT(targetHeight),
                                                                  D3DFMT_D32, D3DMULTISAMPLE_NONE, 0, FALSE,
                                                                  &depthSurface, nullptr),
                                "CreateDepthStencilSurface")) &&
        DX9Succeeded(device->CreateTexture(UINT(targetWidth), UINT(targetHeight), 1, D3DUSAGE_RENDERTARGET,
                                           D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
                     "CreateTexture") &&
        DX9Succeeded(texture->GetSurfaceLevel(0, &surface), "GetSurfaceLevel");
    if (!created) {
        Release();
        return;
    }
    // The size is stored last because IsValid goes by the width.
    width = targetWidth;
    height = targetHeight;
    hasDepth = depth;
}

void TFramebufferDX9::CreateMultisampled(bool nearest, bool depth, int32_t targetWidth,
                                         int32_t targetHeight) {
    Create(nearest, depth, false, targetWidth, targetHeight, false);
}

void TFramebufferDX9::Bind() {
    if (!IsValid()) return;
    IDirect3DDevice9* device = DX9State().device;
    DX9State().framebuffer = this;
    device->SetRenderTarget(0, surface);
    if (hasDepth) device->SetDepthStencilSurface(depthSurface);
    const D3DVIEWPORT9 viewport{0, 0, DWORD(width), DWORD(height), 0, 1};
    device->SetViewport(&viewport);
}

// Sampler states belong to the unit and not to the texture in Direct3D 9, so they are set again
// here in case another texture changed them.
void TFramebufferDX9::BindTexture(int32_t unit) {
    IDirect3DDevice9* device = DX9State().device;
    device->SetTexture(DWORD(unit), texture);
    device->SetSamplerState(DWORD(unit), D3DSAMP_BORDERCOLOR, 0);
    device->SetSamplerState(DWORD(unit), D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(DWORD(unit), D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
}
