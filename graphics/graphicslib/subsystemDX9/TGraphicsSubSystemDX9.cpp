// The Direct3D 9 device: creation on the adapter of the window's monitor, frames,
// blending, indexed draws and read-back.
#include "graphics/graphicslib/subsystemDX9/TGraphicsSubSystemDX9.h"

#include <cstdio>

#include "graphics/graphicslib/subsystemDX9/DX9DeviceState.h"
#include "graphics/graphicslib/subsystemDX9/TBufferDX9.h"
#include "graphics/graphicslib/subsystemDX9/TFramebufferDX9.h"
#include "graphics/graphicslib/subsystemDX9/TShaderDX9.h"
#include "graphics/graphicslib/subsystemDX9/TTextureDX9.h"
#include "platform/DynamicLibraryFunctions.h"
#include "platform/MessageLog.h"
#include "platform/windows/SDLWindowWin32.h"

// Runs the Direct3D 9 device and keeps its shared state in one static object, made on first use.
// Init must succeed before resources are created or frames drawn, since that code uses the device
// pointer without a check. A frame runs from BeginFrame to Present; in between, buffers, shaders
// and framebuffers record themselves in the state when bound. The draw calls then gather the
// current buffers, stride and shader constants and pass them to the device.
DX9DeviceState& DX9State() {
    static DX9DeviceState state;
    return state;
}

// Goes by the sign of the code, so success codes other than S_OK also count as success.
bool DX9Succeeded(HRESULT result, const char* call) {
    if (FAILED(result)) QEL_LOG(LOG_ERROR, u"dx9: %s failed %x", Utf8ToWxString(call), uint32_t(result));
    return SUCCEEDED(result);
}

namespace {

// Factors 2 to 11 already have the numbers of the D3DBLEND values and pass straight through: 5
// becomes D3DBLEND_SRCALPHA. Others, such as 0, 1 or 12, become D3DBLEND_ZERO.
DWORD Dx9Blend(int32_t factor) {
    return factor >= 2 && factor <= 11 ? DWORD(factor) : DWORD(D3DBLEND_ZERO);
}

} // namespace

TGraphicsSubSystemDX9::TGraphicsSubSystemDX9() {
    upsideDown = 1;
    halfPixelOffset = 1;
}

TGraphicsSubSystemDX9::~TGraphicsSubSystemDX9() {
    DX9DeviceState& state = DX9State();
    ReleaseDX9(state.backBuffer);
    ReleaseDX9(state.direct3d);
    ReleaseDX9(state.device);
    // These objects are only forgotten, not deleted; they belong to the callers of the Create
    // methods.
    state.indexBuffer = state.vertexBuffer = nullptr;
    state.shader = nullptr;
    state.framebuffer = nullptr;
    state.create = nullptr;
}

TFramebuffer* TGraphicsSubSystemDX9::CreateFramebuffer() {
    return new TFramebufferDX9();
}

TTexture* TGraphicsSubSystemDX9::CreateTexture() {
    return new TTextureDX9();
}

TShader* TGraphicsSubSystemDX9::CreateShader() {
    return new TShaderDX9();
}

TBuffer* TGraphicsSubSystemDX9::CreateBuffer(bool index, bool, int32_t size) {
    return new TBufferDX9(index, size);
}

TFramebuffer* TGraphicsSubSystemDX9::GetCurrentFramebuffer() {
    return DX9State().framebuffer;
}

// Can be called again: it returns at once when a device exists, and after a failure it reuses the
// library and the Direct3D object already obtained. The four size arguments are ignored.
bool TGraphicsSubSystemDX9::Init(int32_t, int32_t, int32_t, int32_t) {
    DX9DeviceState& state = DX9State();
    if (state.device) return true;
    if (!module) module = static_cast<HMODULE>(LoadDynamicLibrary(u"d3d9.dll", 0));
    if (!module) {
        QEL_LOG(LOG_ERROR, u"No D3D9 module found - aborting!\n");
        return false;
    }
    state.create = reinterpret_cast<Direct3DCreate9Function>(
        GetDynamicSymbol(module, Utf8ToWxString(state.createEntry)));
    if (!state.create) {
        QEL_LOG(LOG_ERROR, u"No Direct3DCreate9 function found - aborting!\n");
        return false;
    }
    if (!state.direct3d) state.direct3d = state.create(D3D_SDK_VERSION);
    if (!state.direct3d) {
        QEL_LOG(LOG_ERROR, u"DirectX runtime library is not installed.");
        return false;
    }
    SDL_Window* window = GetApplicationWindow();
    const HWND hwnd = static_cast<HWND>(
        SDL_GetPointerProperty(SDL_GetWindowProperties(window), SDL_PROP_WINDOW_WIN32_HWND_POINTER, nullptr));
    if (!hwnd) return false;
    SDL_GetWindowSize(window, &surfaceWidth, &surfaceHeight);
    // The back buffer gets the size of the primary screen. SetSurfaceSize later changes only these
    // two fields, so the surface and the back buffer can differ in size.
    surfaceWidth = GetSystemMetrics(SM_CXSCREEN);
    surfaceHeight = GetSystemMetrics(SM_CYSCREEN);

    // Zeroed first, which leaves EnableAutoDepthStencil off: the back buffer has no depth surface,
    // and Clear relies on that.
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = UINT(surfaceWidth);
    parameters.BackBufferHeight = UINT(surfaceHeight);
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = hwnd;
    parameters.Windowed = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    parameters.Flags = D3DPRESENTFLAG_VIDEO;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;

    // The adapter of the monitor that shows the window (the last match).
    UINT adapter = 0;
    // If no adapter reports this monitor, the index stays 0, the default adapter.
    const HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    for (UINT i = 0; i < state.direct3d->GetAdapterCount(); ++i)
        if (state.direct3d->GetAdapterMonitor(i) == monitor) adapter = i;
    D3DCAPS9 caps;
    if (FAILED(state.direct3d->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &caps))) return false;
    // Chosen by whether the hardware can transform and light vertices; the two flag sets differ
    // only in the bits 0x40 and 0x20.
    const DWORD behaviour = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? 0x846 : 0x826;
    const HRESULT result =
        state.direct3d->CreateDevice(adapter, D3DDEVTYPE_HAL, hwnd, behaviour, &parameters, &state.device);
    if (FAILED(result)) {
        QEL_LOG(LOG_ERROR, u"Could not create Direct3D Device: %d", int32_t(result));
        // Must be null after a failure, or the next Init would take the device as ready.
        state.device = nullptr;
        return false;
    }
    IDirect3DDevice9* device = state.device;
    device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFF);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Culling and the depth test keep these settings, because SetCulling and SetDepthTest do
    // nothing on this device.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    // This adds a reference, released in the destructor. BindDefaultFramebuffer needs the pointer
    // to return from an off-screen target.
    device->GetRenderTarget(0, &state.backBuffer);
    return true;
}

// Opens the scene that Present closes, so the two must be called in pairs with the draws between
// them. Each frame starts on the back buffer, whatever target was bound last.
void TGraphicsSubSystemDX9::BeginFrame() {
    DX9State().device->BeginScene();
    BindDefaultFramebuffer();
}

void TGraphicsSubSystemDX9::Present() {
    IDirect3DDevice9* device = DX9State().device;
    device->EndScene();
    const RECT area{0, 0, surfaceWidth, surfaceHeight};
    // A lost device is not detected here: presentation simply goes on.
    device->Present(&area, &area, nullptr, nullptr);
}

// Only the stride is kept. Where each attribute lies in a vertex comes from the declaration built
// by the shader, and the last stride given, here or by the BindVertexBuffer methods, applies to
// the next draw.
void TGraphicsSubSystemDX9::SetVertexAttribute(int32_t, int32_t, int32_t vertexStride, int32_t, int32_t) {
    stride = vertexStride;
}

// The first attribute supplies the stride and must not be null; the other two are not read, as all
// vertex data comes from one stream.
void TGraphicsSubSystemDX9::BindVertexBuffers3(const VertexAttribute* a, const VertexAttribute*,
                                               const VertexAttribute*) {
    stride = a->stride;
}

void TGraphicsSubSystemDX9::BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute*) {
    stride = a->stride;
}

void TGraphicsSubSystemDX9::BindVertexBuffer(const VertexAttribute* a) {
    stride = a->stride;
}

// Called by each draw and not at bind time, because the buffer and the stride are set by separate
// calls in either order. With no vertex buffer bound, the stream is cleared.
void TGraphicsSubSystemDX9::SetStream() {
    DX9DeviceState& state = DX9State();
    state.device->SetStreamSource(0, state.vertexBuffer ? state.vertexBuffer->GetVertexBuffer() : nullptr, 0,
                                  UINT(stride));
}

void TGraphicsSubSystemDX9::DrawLines(int32_t first, int32_t count) {
    DX9DeviceState& state = DX9State();
    SetStream();
    state.device->SetIndices(nullptr);
    // Uploaded right before the draw, so values set after the shader was bound still take effect.
    if (state.shader) state.shader->UploadConstants();
    // Two vertices make a line, so a count of 7 draws 3 lines and leaves out the last vertex.
    state.device->DrawPrimitive(D3DPT_LINELIST, UINT(first), UINT(count / 2));
}

// The first index is a position in the index buffer, not a byte offset. A count of 36 draws 12
// triangles, and one or two left-over indices are dropped.
void TGraphicsSubSystemDX9::DrawIndexedTriangles(int32_t firstIndex, int32_t count) {
    DX9DeviceState& state = DX9State();
    SetStream();
    state.device->SetIndices(state.indexBuffer ? state.indexBuffer->GetIndexBuffer() : nullptr);
    if (state.shader) state.shader->UploadConstants();
    state.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, UINT(count), UINT(firstIndex),
                                       UINT(count / 3));
}

void TGraphicsSubSystemDX9::BindDefaultFramebuffer() {
    DX9DeviceState& state = DX9State();
    // Null stands for the back buffer, both here and for callers of GetCurrentFramebuffer.
    state.framebuffer = nullptr;
    state.device->SetRenderTarget(0, state.backBuffer);
    const D3DVIEWPORT9 viewport{0, 0, DWORD(surfaceWidth), DWORD(surfaceHeight), 0, 1};
    state.device->SetViewport(&viewport);
}

void TGraphicsSubSystemDX9::UnbindTexture(int32_t unit) {
    DX9State().device->SetTexture(DWORD(unit), nullptr);
}

// Keeps the colour twice: as floats in the inherited array and as bytes for Clear. Components must
// lie in 0 to 1; the byte form is cut off and not rounded, so 0.5 becomes 127.
void TGraphicsSubSystemDX9::SetClearColor(float red, float green, float blue, float alpha) {
    clearColor[0] = uint8_t(alpha * 255);
    clearRgba[0] = red;
    clearRgba[1] = green;
    clearRgba[2] = blue;
    clearRgba[3] = alpha;
    clearColor[1] = uint8_t(red * 255);
    clearColor[2] = uint8_t(green * 255);
    clearColor[3] = uint8_t(blue * 255);
}

void TGraphicsSubSystemDX9::Clear(bool) {
    DX9DeviceState& state = DX9State();
    // Direct3D 9 rejects the whole call, colour included, if a depth clear is asked for without a
    // depth surface. The flag is therefore taken from the bound target and not from the argument.
    const bool depth = state.framebuffer && state.framebuffer->HasDepth();
    state.device->Clear(0, nullptr, D3DCLEAR_TARGET | (depth ? D3DCLEAR_ZBUFFER : 0),
                        D3DCOLOR_ARGB(clearColor[0], clearColor[1], clearColor[2], clearColor[3]), 1.0f, 0);
}

void TGraphicsSubSystemDX9::SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) {
    IDirect3DDevice9* device = DX9State().device;
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    device->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, Dx9Blend(src));
    device->SetRenderState(D3DRS_DESTBLEND, Dx9Blend(dst));
    // An alpha factor of 0 means the same as for colour: factors 5, 6, 0, 0 blend alpha with 5 and
    // 6 as well. To get D3DBLEND_ZERO for alpha alone, pass 1, which Dx9Blend maps to it.
    device->SetRenderState(D3DRS_SRCBLENDALPHA, Dx9Blend(srcAlpha ? srcAlpha : src));
    device->SetRenderState(D3DRS_DESTBLENDALPHA, Dx9Blend(dstAlpha ? dstAlpha : dst));
}

// Reads the back buffer, even while an off-screen target is bound, and writes tightly packed red,
// green and blue bytes, so the destination needs width * height * 3 bytes. It returns false, with
// nothing written, when a step before the copy fails.
bool TGraphicsSubSystemDX9::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                       void* destination) {
    DX9DeviceState& state = DX9State();
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(state.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return false;
    D3DSURFACE_DESC description;
    backBuffer->GetDesc(&description);
    IDirect3DSurface9* copy = nullptr;
    bool done = false;
    // GetRenderTargetData needs a system-memory surface of the same size and format as its source,
    // hence the values from the description.
    if (SUCCEEDED(state.device->CreateOffscreenPlainSurface(
            description.Width, description.Height, description.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr))) {
        D3DLOCKED_RECT locked;
        const RECT area{0, 0, surfaceWidth, surfaceHeight};
        if (SUCCEEDED(state.device->GetRenderTargetData(backBuffer, copy)) &&
            SUCCEEDED(copy->LockRect(&locked, &area, D3DLOCK_READONLY))) {
            uint8_t* out = static_cast<uint8_t*>(destination);
            // The rectangle's origin is the lower left of the surface: its bottom row comes
            // first. Rows and columns outside the back buffer read as black rather than past it.
            for (int32_t line = y; line < y + height; ++line) {
                const int32_t row = surfaceHeight - 1 - line;
                const uint8_t* source =
                    static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(row) * locked.Pitch;
                for (int32_t column = x; column < x + width; ++column, out += 3) {
                    const bool inside = row >= 0 && column >= 0 && row < surfaceHeight &&
                                        column < surfaceWidth && row < int32_t(description.Height) &&
                                        column < int32_t(description.Width);
                    // A pixel lies in memory as blue, green, red and an unused byte, so the order
                    // is reversed here.
                    out[0] = inside ? source[column * 4 + 2] : 0;
                    out[1] = inside ? source[column * 4 + 1] : 0;
                    out[2] = inside ? source[column * 4] : 0;
                }
            }
            copy->UnlockRect();
            done = true;
        }
        copy->Release();
    }
    backBuffer->Release();
    return done;
}

// Only records the size; the device is not reset. The back buffer's viewport follows at the next
// BindDefaultFramebuffer, which BeginFrame calls.
void TGraphicsSubSystemDX9::SetSurfaceSize(int32_t width, int32_t height, bool) {
    surfaceWidth = width;
    surfaceHeight = height;
}

// Gives one line per adapter, such as "[0] name", and leaves out adapters that cannot be queried.
// The text is empty until Init has made the Direct3D object.
std::string TGraphicsSubSystemDX9::GetRendererInfo() {
    std::string info;
    IDirect3D9* direct3d = DX9State().direct3d;
    if (!direct3d) return info;
    for (UINT i = 0; i < direct3d->GetAdapterCount(); ++i) {
        D3DADAPTER_IDENTIFIER9 identifier;
        if (FAILED(direct3d->GetAdapterIdentifier(i, 0, &identifier))) continue;
        char line[600];
        std::snprintf(line, sizeof line, "[%d] %s\n", int(i), identifier.Description);
        info += line;
    }
    return info;
}
