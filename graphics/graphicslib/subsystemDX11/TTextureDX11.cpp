// Direct3D 11 textures: creation (RGBA8, BC7, NV12, float), uploads and sampling.
#include "graphics/graphicslib/subsystemDX11/TTextureDX11.h"

#include <cfloat>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"
#include "platform/MessageLog.h"

// Wraps a 2D texture with its shader view and sampler, either shared from existing objects or made
// by Create or CreateFloat. Pixels arrive afterwards through Update or UpdateAll, and Bind puts
// view and sampler on a pixel shader unit. NV12 textures carry a second view for chroma and so
// take two units. Both create methods release the old objects first, so one instance can be
// reused, and a failed texture or view leaves it without device objects.
TTextureDX11::TTextureDX11(ID3D11Texture2D* sharedTexture, ID3D11ShaderResourceView* sharedView,
                           ID3D11SamplerState* sharedSampler, int32_t textureWidth, int32_t textureHeight)
    : width(textureWidth), height(textureHeight), kind(PIXEL_RGBA), sampler(sharedSampler),
      texture(sharedTexture), view(sharedView) {
    // Takes a reference of its own on each object, balancing the one that Release drops; the
    // caller keeps its references. Null objects are skipped.
    for (IUnknown* object :
         {static_cast<IUnknown*>(texture), static_cast<IUnknown*>(view), static_cast<IUnknown*>(sampler)})
        if (object) object->AddRef();
}

TTextureDX11::~TTextureDX11() {
    Release();
}

// Only the device objects go; width, height and kind keep their last values.
void TTextureDX11::Release() {
    ReleaseDX11(texture);
    ReleaseDX11(sampler);
    ReleaseDX11(view);
    ReleaseDX11(chromaView);
}

// Sampler objects can't be changed once created, so each change of sampling builds a new one. The
// border must point to four floats.
bool TTextureDX11::CreateSampler(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE address,
                                 const float* border) {
    D3D11_SAMPLER_DESC description{};
    description.Filter = filter;
    description.AddressU = description.AddressV = description.AddressW = address;
    description.ComparisonFunc = D3D11_COMPARISON_NEVER;
    for (int i = 0; i < 4; ++i)
        description.BorderColor[i] = border[i];
    description.MinLOD = 0;
    description.MaxLOD = FLT_MAX;
    ID3D11SamplerState* created = nullptr;
    if (!DX11Succeeded(DX11State().device->CreateSamplerState(&description, &created), "CreateSamplerState"))
        return false;
    // The old sampler is dropped only after the new one exists, so a failure leaves the previous
    // sampling in force.
    ReleaseDX11(sampler);
    sampler = created;
    return true;
}

// Two of the flags are ignored, and minNearest selects the filter for minifying, magnifying and
// mip levels together. Direct3D requires even sizes for NV12 and multiples of 4 for BC7, otherwise
// CreateTexture2D fails.
void TTextureDX11::Create(bool minNearest, bool, bool, bool isCompressed, int32_t pixelKind,
                          int32_t textureWidth, int32_t textureHeight) {
    Release();
    width = textureWidth;
    height = textureHeight;
    kind = pixelKind;
    compressed = isCompressed;
    isFloat = 0;
    D3D11_TEXTURE2D_DESC description{};
    description.Width = UINT(width);
    description.Height = UINT(height);
    description.MipLevels = description.ArraySize = 1;
    // Compression wins over the pixel kind. PIXEL_RGB also ends up as RGBA8, which is why Update
    // widens its rows.
    description.Format = compressed           ? DXGI_FORMAT_BC7_UNORM
                         : kind == PIXEL_NV12 ? DXGI_FORMAT_NV12
                                              : DXGI_FORMAT_R8G8B8A8_UNORM;
    description.SampleDesc.Count = 1;
    // Default usage lets UpdateSubresource fill the texture later; it is created without initial
    // data.
    description.Usage = D3D11_USAGE_DEFAULT;
    description.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    HRESULT result = DX11State().device->CreateTexture2D(&description, nullptr, &texture);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: failed to CreateTexture2D %x %dx%d", uint32_t(result), width, height);
        texture = nullptr;
        return;
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDescription{};
    // For NV12 the view format picks the plane: R8 reads the full-size luma, and the R8G8 view
    // made further down reads the chroma at half width and height.
    viewDescription.Format = compressed           ? DXGI_FORMAT_BC7_UNORM
                             : kind == PIXEL_NV12 ? DXGI_FORMAT_R8_UNORM
                                                  : DXGI_FORMAT_R8G8B8A8_UNORM;
    viewDescription.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDescription.Texture2D.MipLevels = 1;
    result = DX11State().device->CreateShaderResourceView(texture, &viewDescription, &view);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: failed to CreateShaderResourceView %x %dx%d", uint32_t(result), width,
                height);
        // Drops the texture too, so that no half-built object remains.
        Release();
        return;
    }
    const float noBorder[4] = {0, 0, 0, 0};
    // Coordinates outside 0 to 1 read transparent black until SetSampling chooses otherwise.
    CreateSampler(minNearest ? D3D11_FILTER_MIN_MAG_MIP_POINT : D3D11_FILTER_MIN_MAG_MIP_LINEAR,
                  D3D11_TEXTURE_ADDRESS_BORDER, noBorder);
    if (kind == PIXEL_NV12) {
        viewDescription.Format = DXGI_FORMAT_R8G8_UNORM;
        // Luma alone would give wrong colours, so a missing chroma view discards the whole
        // texture.
        if (!DX11Succeeded(
                DX11State().device->CreateShaderResourceView(texture, &viewDescription, &chromaView),
                "CreateShaderResourceView"))
            Release();
    }
}

void TTextureDX11::CreateFloat(int32_t textureWidth, int32_t textureHeight) {
    Release();
    width = textureWidth;
    height = textureHeight;
    kind = PIXEL_RGBA;
    // Makes UpdateAll count 16 bytes per texel, four 32-bit floats, instead of going through
    // Update.
    isFloat = 1;
    compressed = 0;
    D3D11_TEXTURE2D_DESC description{};
    description.Width = UINT(width);
    description.Height = UINT(height);
    description.MipLevels = description.ArraySize = 1;
    description.Format = DXGI_FORMAT_R32G32B32A32_FLOAT;
    description.SampleDesc.Count = 1;
    description.Usage = D3D11_USAGE_DEFAULT;
    description.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    HRESULT result = DX11State().device->CreateTexture2D(&description, nullptr, &texture);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: failed to CreateTexture2D %x %dx%d", uint32_t(result), width, height);
        texture = nullptr;
        return;
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDescription{};
    viewDescription.Format = DXGI_FORMAT_R32G32B32A32_FLOAT;
    viewDescription.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDescription.Texture2D.MipLevels = 1;
    result = DX11State().device->CreateShaderResourceView(texture, &viewDescription, &view);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx11: failed to CreateShaderResourceView %x %dx%d", uint32_t(result), width,
                height);
        Release();
        return;
    }
    const float noBorder[4] = {0, 0, 0, 0};
    CreateSampler(D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_BORDER, noBorder);
}

// An invalid texture leaves the unit's earlier binding in place.
void TTextureDX11::Bind(int32_t unit) {
    if (!IsValid()) return;
    ID3D11DeviceContext* context = DX11State().context;
    context->PSSetShaderResources(UINT(unit), 1, &view);
    context->PSSetSamplers(UINT(unit), 1, &sampler);
    // An NV12 texture bound to unit 0 has luma on 0 and chroma on 1, so binding something else to
    // unit 1 afterwards would replace its chroma.
    if (chromaView) {
        context->PSSetShaderResources(UINT(unit + 1), 1, &chromaView);
        context->PSSetSamplers(UINT(unit + 1), 1, &sampler);
    }
}

// Expects tightly packed rows without padding and a rectangle inside the texture. Null data and
// empty rectangles are ignored.
void TTextureDX11::Update(int32_t x, int32_t y, int32_t updateWidth, int32_t updateHeight, const void* data) {
    if (!IsValid() || !data || updateWidth <= 0 || updateHeight <= 0) return;
    // Right and bottom are exclusive: x 8 with a width of 16 covers columns 8 to 23 and gives
    // right 24. Front 0 and back 1 select the only depth slice.
    const D3D11_BOX box{UINT(x), UINT(y), 0, UINT(x + updateWidth), UINT(y + updateHeight), 1};
    const size_t pixels = size_t(updateWidth) * size_t(updateHeight);
    UINT rowPitch;
    std::vector<uint8_t> expanded;
    if (kind == PIXEL_RGB && !compressed) {
        // The device has no 3-byte format: RGB rows are widened to RGBA with opaque alpha.
        expanded.resize(pixels * 4);
        const uint8_t* source = static_cast<const uint8_t*>(data);
        // Two pixels 1,2,3 and 4,5,6 become 1,2,3,255,4,5,6,255, with a row pitch of 8.
        for (size_t i = 0; i < pixels; ++i) {
            expanded[4 * i] = source[3 * i];
            expanded[4 * i + 1] = source[3 * i + 1];
            expanded[4 * i + 2] = source[3 * i + 2];
            expanded[4 * i + 3] = 255;
        }
        // The buffer is declared outside this branch because data points into it until
        // UpdateSubresource has copied the pixels.
        data = expanded.data();
        rowPitch = 4 * UINT(updateWidth);
    } else if (kind == PIXEL_NV12) {
        rowPitch = 2 * UINT(updateWidth);
    } else if (compressed) {
        rowPitch = UINT(updateWidth);
    } else {
        // Here the value of kind itself serves as the number of bytes per pixel.
        rowPitch = UINT(kind) * UINT(updateWidth);
    }
    DX11State().context->UpdateSubresource(texture, 0, &box, data, rowPitch, rowPitch * UINT(updateHeight));
}

void TTextureDX11::UpdateAll(const void* data) {
    if (!isFloat) {
        Update(0, 0, width, height, data);
        return;
    }
    if (!IsValid() || !data) return;
    // A null box means the whole texture. With a width of 256, each row takes 4096 bytes.
    DX11State().context->UpdateSubresource(texture, 0, nullptr, data, 16 * UINT(width),
                                           16 * UINT(width * height));
}

// Wrap 2 repeats, 0 shows the border colour and any other value clamps to the edge, so the colour
// matters only for 0. The new sampler reaches the device with the next Bind.
void TTextureDX11::SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) {
    if (!IsValid()) return;
    const float border[4] = {red, green, blue, alpha};
    const D3D11_TEXTURE_ADDRESS_MODE address = wrap == 2   ? D3D11_TEXTURE_ADDRESS_WRAP
                                               : wrap == 0 ? D3D11_TEXTURE_ADDRESS_BORDER
                                                           : D3D11_TEXTURE_ADDRESS_CLAMP;
    CreateSampler(nearest ? D3D11_FILTER_MIN_MAG_MIP_POINT : D3D11_FILTER_MIN_MAG_MIP_LINEAR, address,
                  border);
}

void TTextureDX11::GenerateMipmaps() {
    if (view) DX11State().context->GenerateMips(view);
}
