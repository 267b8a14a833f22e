// Direct3D 9 textures: creation, uploads with the byte order swapped to B, G, R, A, and
// the stage's sampler states.
#include "graphics/graphicslib/subsystemDX9/TTextureDX9.h"

#include <cstring>

#include "graphics/GraphicsTypes.h"
#include "graphics/graphicslib/subsystemDX9/DX9DeviceState.h"
#include "platform/MessageLog.h"

// Keeps one single-level texture, either 8-bit colour or four floats per pixel, and copies pixel
// data into it by locking it. Creation picks the format, and Update converts the incoming rows to
// match. Filter and address modes are only stored in the object; Bind applies them to the unit. If
// creation fails the texture stays null and uploads do nothing.
TTextureDX9::~TTextureDX9() {
    ReleaseDX9(texture);
}

bool TTextureDX9::Allocate(D3DFORMAT format, int32_t textureWidth, int32_t textureHeight) {
    ReleaseDX9(texture);
    width = textureWidth;
    height = textureHeight;
    // The managed pool keeps a copy in system memory, which lets Update lock the texture without a
    // dynamic usage flag.
    const HRESULT result = DX9State().device->CreateTexture(UINT(width), UINT(height), 1, 0, format,
                                                            D3DPOOL_MANAGED, &texture, nullptr);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"dx9: failed to CreateTexture %x %dx%d", uint32_t(result), width, height);
        texture = nullptr;
    }
    return texture != nullptr;
}

// The first argument decides the filter for both shrinking and enlarging. The pixel kind describes
// only the incoming data, since the texture itself has four bytes per pixel for each kind.
void TTextureDX9::Create(bool minNearest, bool, bool, bool, int32_t pixelKind, int32_t textureWidth,
                         int32_t textureHeight) {
    kind = pixelKind;
    filter = minNearest ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    isFloat = false;
    Allocate(D3DFMT_A8R8G8B8, textureWidth, textureHeight);
}

void TTextureDX9::CreateFloat(int32_t textureWidth, int32_t textureHeight) {
    kind = PIXEL_RGBA;
    filter = D3DTEXF_LINEAR;
    // Four 32-bit floats per pixel, as the float data comes.
    isFloat = true;
    Allocate(D3DFMT_A32B32G32R32F, textureWidth, textureHeight);
}

// Sets the states at each bind because they belong to the unit, where the previous texture's
// settings would otherwise remain.
void TTextureDX9::Bind(int32_t unit) {
    IDirect3DDevice9* device = DX9State().device;
    device->SetTexture(DWORD(unit), texture);
    device->SetSamplerState(DWORD(unit), D3DSAMP_BORDERCOLOR, 0);
    device->SetSamplerState(DWORD(unit), D3DSAMP_MAGFILTER, DWORD(filter));
    device->SetSamplerState(DWORD(unit), D3DSAMP_MINFILTER, DWORD(filter));
    device->SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSU, DWORD(address));
    device->SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSV, DWORD(address));
}

void TTextureDX9::Update(int32_t x, int32_t y, int32_t updateWidth, int32_t updateHeight, const void* data) {
    if (!texture || !data || x < 0 || y < 0 || updateWidth <= 0 || updateHeight <= 0) return;
    // Clips the rectangle to the texture: at x 200 in a width of 256, an update 100 wide copies 56
    // columns. The source still advances by the full 100 pixels per row, so the rows stay aligned.
    const int32_t columns = updateWidth > width - x ? width - x : updateWidth;
    const int32_t rows = updateHeight > height - y ? height - y : updateHeight;
    if (columns <= 0 || rows <= 0) return;
    D3DLOCKED_RECT locked;
    if (!DX9Succeeded(texture->LockRect(0, &locked, nullptr, 0), "LockRect")) return;
    const uint8_t* source = static_cast<const uint8_t*>(data);
    if (isFloat) {
        for (int32_t row = 0; row < rows; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(y + row) * locked.Pitch +
                            size_t(x) * 16,
                        source + size_t(row) * size_t(updateWidth) * 16, size_t(columns) * 16);
    } else {
        // Kinds other than PIXEL_RGB are read as four bytes per pixel.
        const int32_t bytes = kind == PIXEL_RGB ? 3 : 4;
        for (int32_t row = 0; row < rows; ++row) {
            const uint8_t* in = source + size_t(row) * size_t(updateWidth) * size_t(bytes);
            uint8_t* out =
                static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(y + row) * locked.Pitch + size_t(x) * 4;
            for (int32_t column = 0; column < columns; ++column, in += bytes, out += 4) {
                // A8R8G8B8 lies in memory as blue, green, red, alpha, so red and blue change
                // places: 10, 20, 30 is stored as 30, 20, 10, 255. Three-byte pixels become
                // opaque.
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = bytes == 4 ? in[3] : 255;
            }
        }
    }
    texture->UnlockRect(0);
}

// The data must cover the whole texture, in the layout given at creation.
void TTextureDX9::UpdateAll(const void* data) {
    Update(0, 0, width, height, data);
}

// Takes effect at the next Bind, even if the texture is bound now. Wrap values other than border
// and clamp repeat the texture.
void TTextureDX9::SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) {
    filter = nearest ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    address = wrap == WRAP_BORDER  ? D3DTADDRESS_BORDER
              : wrap == WRAP_CLAMP ? D3DTADDRESS_CLAMP
                                   : D3DTADDRESS_WRAP;
    border[0] = red;
    border[1] = green;
    border[2] = blue;
    border[3] = alpha;
}
