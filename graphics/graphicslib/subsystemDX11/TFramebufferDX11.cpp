// Direct3D 11 render targets: creation, binding, sampling, resolving and read-back.
#include "graphics/graphicslib/subsystemDX11/TFramebufferDX11.h"

#include <cfloat>
#include <cstring>

#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"
#include "graphics/graphicslib/subsystemDX11/TTextureDX11.h"
#include "platform/MessageLog.h"

// Owns the textures, views and sampler of an off-screen target. Create and CreateMultisampled both
// go through Build, which sets the size last, so a width of -1 marks a target that is not ready
// and makes Bind and the read-back methods return early. Bind records the object in the shared
// state, where the device looks up the current target for clearing and scissor placement.
// ReadPixels and ReadAll share MapCopy, which copies the colour texture to memory the CPU can
// read.
TFramebufferDX11::TFramebufferDX11() {
    width = height = -1;
}

TFramebufferDX11::~TFramebufferDX11() {
    if (DX11State().framebuffer == this) DX11State().framebuffer = nullptr;
    Release();
}

// Also the reset to the invalid state: the pointers become null and the width -1, so it may run on
// a half-built target and more than once.
void TFramebufferDX11::Release() {
    ReleaseDX11(colorView);
    ReleaseDX11(depthView);
    ReleaseDX11(depthStencilView);
    ReleaseDX11(sampler);
    ReleaseDX11(renderTargetView);
    ReleaseDX11(depthTexture);
    ReleaseDX11(colorTexture);
    width = height = -1;
    hasDepth = 0;
}

HRESULT TFramebufferDX11::Build(bool nearest, bool depth, int32_t targetWidth, int32_t targetHeight,
                                DXGI_FORMAT format, UINT samples) {
    Release();
    ID3D11Device* device = DX11State().device;
    const bool multisampled = samples > 1;
    D3D11_TEXTURE2D_DESC description{};
    description.Width = UINT(targetWidth);
    description.Height = UINT(targetHeight);
    description.MipLevels = description.ArraySize = 1;
    description.Format = format;
    description.SampleDesc.Count = samples;
    description.Usage = D3D11_USAGE_DEFAULT;
    description.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    HRESULT result = device->CreateTexture2D(&description, nullptr, &colorTexture);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: failed to CreateTexture2D %x %dx%d", uint32_t(result), targetWidth,
                targetHeight);
        colorTexture = nullptr;
        return result;
    }
    result = device->CreateRenderTargetView(colorTexture, nullptr, &renderTargetView);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: CreateRenderTargetView failed %x %dx%d", uint32_t(result), targetWidth,
                targetHeight);
        Release();
        return result;
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDescription{};
    viewDescription.Format = format;
    // The view dimension must match the texture, and a multisampled one needs the 2DMS kind. The
    // mip count set below matters only for the single-sample kind.
    viewDescription.ViewDimension =
        multisampled ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDescription.Texture2D.MipLevels = 1;
    result = device->CreateShaderResourceView(colorTexture, &viewDescription, &colorView);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: CreateShaderResourceView failed %x %dx%d", uint32_t(result), targetWidth,
                targetHeight);
        Release();
        return result;
    }
    D3D11_SAMPLER_DESC samplerDescription{};
    samplerDescription.Filter = nearest ? D3D11_FILTER_MIN_MAG_MIP_POINT : D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    samplerDescription.AddressU = samplerDescription.AddressV = samplerDescription.AddressW =
        D3D11_TEXTURE_ADDRESS_CLAMP;
    samplerDescription.ComparisonFunc = D3D11_COMPARISON_NEVER;
    samplerDescription.MaxLOD = FLT_MAX;
    const char* failedCall = "CreateSamplerState";
    result = device->CreateSamplerState(&samplerDescription, &sampler);
    if (SUCCEEDED(result) && depth) {
        // The colour description is reused so that the depth texture has the same size and sample
        // count, which binding both together requires. The typeless format lets one texture be
        // written as D32_FLOAT through the depth view and read as R32_FLOAT through the shader
        // view.
        description.Format = DXGI_FORMAT_R32_TYPELESS;
        description.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE;
        failedCall = "CreateTexture2D";
        result = device->CreateTexture2D(&description, nullptr, &depthTexture);
        D3D11_DEPTH_STENCIL_VIEW_DESC depthDescription{};
        depthDescription.Format = DXGI_FORMAT_D32_FLOAT;
        depthDescription.ViewDimension =
            multisampled ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D;
        if (SUCCEEDED(result)) {
            failedCall = "CreateDepthStencilView";
            result = device->CreateDepthStencilView(depthTexture, &depthDescription, &depthStencilView);
        }
        viewDescription.Format = DXGI_FORMAT_R32_FLOAT;
        if (SUCCEEDED(result)) {
            failedCall = "CreateShaderResourceView";
            result = device->CreateShaderResourceView(depthTexture, &viewDescription, &depthView);
        }
    }
    // failedCall names the last call attempted. The checks after each step keep later calls from
    // running on a missing texture, so the log shows the one that failed.
    if (!DX11Succeeded(result, failedCall)) {
        Release();
        return result;
    }
    width = targetWidth;
    height = targetHeight;
    hasDepth = depth;
    return S_OK;
}

void TFramebufferDX11::Create(bool nearest, bool depth, bool, int32_t targetWidth, int32_t targetHeight,
                              bool integer) {
    Build(nearest, depth, targetWidth, targetHeight,
          integer ? DXGI_FORMAT_R32G32B32A32_UINT : DXGI_FORMAT_R8G8B8A8_UNORM, 1);
}

void TFramebufferDX11::CreateMultisampled(bool nearest, bool depth, int32_t targetWidth,
                                          int32_t targetHeight) {
    Build(nearest, depth, targetWidth, targetHeight, DXGI_FORMAT_R8G8B8A8_UNORM, 4);
}

void TFramebufferDX11::Bind() {
    if (!IsValid()) return;
    ID3D11DeviceContext* context = DX11State().context;
    DX11State().framebuffer = this;
    // Never sample the target while it is written.
    ID3D11ShaderResourceView* bound = nullptr;
    // The getter adds a reference to the view it returns, which the ReleaseDX11 below gives back.
    // Only slot 0 is examined.
    context->PSGetShaderResources(0, 1, &bound);
    if (bound && (bound == colorView || (hasDepth && bound == depthView))) {
        ID3D11ShaderResourceView* none = nullptr;
        context->PSSetShaderResources(0, 1, &none);
    }
    ReleaseDX11(bound);
    context->OMSetRenderTargets(1, &renderTargetView, hasDepth ? depthStencilView : nullptr);
    const D3D11_VIEWPORT viewport{0, 0, float(width), float(height), 0, 1};
    context->RSSetViewports(1, &viewport);
    // The device's rasterizer states keep the scissor test on, so the rectangle left by the
    // previous target would clip this one.
    const D3D11_RECT scissor{0, 0, width, height};
    context->RSSetScissorRects(1, &scissor);
}

void TFramebufferDX11::BindTexture(int32_t unit) {
    if (!colorView) return;
    DX11State().context->PSSetShaderResources(UINT(unit), 1, &colorView);
    DX11State().context->PSSetSamplers(UINT(unit), 1, &sampler);
}

void TFramebufferDX11::BindDepthTexture(int32_t unit) {
    if (!depthView) return;
    DX11State().context->PSSetShaderResources(UINT(unit), 1, &depthView);
    DX11State().context->PSSetSamplers(UINT(unit), 1, &sampler);
}

void TFramebufferDX11::ResolveTo(TFramebuffer* target) {
    auto* destination = dynamic_cast<TFramebufferDX11*>(target);
    // The cast gives null for a null target or one of another back end, and both ends need a built
    // texture.
    if (!colorTexture || !destination || !destination->colorTexture) return;
    DX11State().context->ResolveSubresource(destination->colorTexture, 0, colorTexture, 0,
                                            DXGI_FORMAT_R8G8B8A8_UNORM);
}

// On true the caller owns the staging texture and must unmap and release it; on false there is
// nothing to clean up.
bool TFramebufferDX11::MapCopy(ID3D11Texture2D*& staging, D3D11_MAPPED_SUBRESOURCE& mapped) {
    if (!colorTexture) return false;
    D3D11_TEXTURE2D_DESC description;
    // Starting from the texture's own description keeps size and format equal, as CopyResource
    // demands. A staging texture may carry no bind flags, so they are cleared.
    colorTexture->GetDesc(&description);
    description.Usage = D3D11_USAGE_STAGING;
    description.BindFlags = 0;
    description.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    description.MiscFlags = 0;
    if (!DX11Succeeded(DX11State().device->CreateTexture2D(&description, nullptr, &staging),
                       "CreateTexture2D"))
        return false;
    DX11State().context->CopyResource(staging, colorTexture);
    if (DX11Succeeded(DX11State().context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), "Map")) return true;
    ReleaseDX11(staging);
    return false;
}

void TFramebufferDX11::ReadPixels(void* destination, int32_t x, int32_t y, int32_t readWidth,
                                  int32_t readHeight) {
    if (!IsValid() || readWidth <= 0 || readHeight <= 0) return;
    // The origin is moved inside the target first, so that at least one column and one row remain
    // to copy. For a width of 100, x = 90 and readWidth = 20 give 10 columns.
    x = x < 0 ? 0 : x > width - 1 ? width - 1 : x;
    y = y < 0 ? 0 : y > height - 1 ? height - 1 : y;
    // The rectangle is clipped to the target rather than read past its rows.
    readWidth = readWidth > width - x ? width - x : readWidth;
    readHeight = readHeight > height - y ? height - y : readHeight;
    ID3D11Texture2D* staging = nullptr;
    D3D11_MAPPED_SUBRESOURCE mapped;
    if (!MapCopy(staging, mapped)) return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Output rows are packed at the clipped width, 4 bytes a pixel, while mapped rows lie RowPitch
    // bytes apart, which can be more than the pixels take.
    for (int32_t row = 0; row < readHeight; ++row)
        std::memcpy(out + size_t(row) * readWidth * 4,
                    static_cast<const uint8_t*>(mapped.pData) + size_t(y + row) * mapped.RowPitch +
                        size_t(x) * 4,
                    size_t(readWidth) * 4);
    DX11State().context->Unmap(staging, 0);
    staging->Release();
}

void TFramebufferDX11::ReadAll(void* destination) {
    if (!IsValid()) return;
    ID3D11Texture2D* staging = nullptr;
    D3D11_MAPPED_SUBRESOURCE mapped;
    if (!MapCopy(staging, mapped)) return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Rows go out from the last to the first, so the image is flipped vertically: a height of 3
    // gives rows 2, 1, 0. ReadPixels keeps the top row first. The destination needs width * height
    // * 4 bytes.
    for (int32_t row = height - 1; row >= 0; --row, out += size_t(width) * 4)
        std::memcpy(out, static_cast<const uint8_t*>(mapped.pData) + size_t(row) * mapped.RowPitch,
                    size_t(width) * 4);
    DX11State().context->Unmap(staging, 0);
    staging->Release();
}

TTexture* TFramebufferDX11::TakeTexture() {
    if (!IsValid()) return nullptr;
    // The target keeps its own pointers and size and stays valid; the caller gets a new object.
    return new TTextureDX11(colorTexture, colorView, sampler, width, height);
}
