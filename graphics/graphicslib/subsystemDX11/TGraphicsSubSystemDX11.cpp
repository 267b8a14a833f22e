// The Direct3D 11 device: creation through the resolved D3D11CreateDeviceAndSwapChain,
// windows and swap chains, frames, pipeline state, draws, presentation and read-back.
#include "graphics/graphicslib/subsystemDX11/TGraphicsSubSystemDX11.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "graphics/graphicslib/DeviceMessageBox.h"
#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"
#include "graphics/graphicslib/subsystemDX11/TBufferDX11.h"
#include "graphics/graphicslib/subsystemDX11/TFramebufferDX11.h"
#include "graphics/graphicslib/subsystemDX11/TShaderDX11.h"
#include "graphics/graphicslib/subsystemDX11/TTextureDX11.h"
#include "platform/DynamicLibraryFunctions.h"
#include "platform/MessageLog.h"
#include "platform/windows/SDLWindowWin32.h"

// Runs the Direct3D 11 back end: Init creates the device, the context and the first swap chain,
// and drawing needs that to have succeeded. DX11State, built on first use, is the state shared
// with buffers, shaders and framebuffers. Buffers record themselves there when bound, and
// PrepareDraw hands them to the context right before a draw. A frame goes from BeginFrame through
// state changes and draws to Present. A null framebuffer in the shared state means that the back
// buffer of the current window is the target.
DX11DeviceState& DX11State() {
    static DX11DeviceState state;
    return state;
}

bool DX11Succeeded(HRESULT result, const char* call) {
    if (FAILED(result)) QEL_LOG(LOG_ERROR, u"dx11: %s failed %x", Utf8ToWxString(call), uint32_t(result));
    return SUCCEEDED(result);
}

namespace {

D3D11_BLEND Dx11Blend(int32_t factor) {
    // D3D11_BLEND numbers are passed through: 5 is D3D11_BLEND_SRC_ALPHA and 6 its inverse. Values
    // outside 2 to 11, 0 among them, become D3D11_BLEND_ZERO, so the description never holds a
    // number that the enumeration lacks.
    return factor >= 2 && factor <= 11 ? D3D11_BLEND(factor) : D3D11_BLEND_ZERO;
}

HWND WindowHandle(SDL_Window* window) {
    return static_cast<HWND>(
        SDL_GetPointerProperty(SDL_GetWindowProperties(window), SDL_PROP_WINDOW_WIN32_HWND_POINTER, nullptr));
}

// The result may point into hex, so the caller's buffer must outlive it. Eight digits and the
// terminator fit in 16 bytes.
const char* RemovalReasonName(HRESULT reason, char (&hex)[16]) {
    switch (uint32_t(reason)) {
    case 0x887A0001:
        return "DXGI_ERROR_INVALID_CALL";
    case 0x887A0005:
        return "DXGI_ERROR_DEVICE_REMOVED";
    case 0x887A0006:
        return "DXGI_ERROR_DEVICE_HUNG";
    case 0x887A0007:
        return "DXGI_ERROR_DEVICE_RESET";
    case 0x887A0020:
        return "DXGI_ERROR_DRIVER_INTERNAL_ERROR";
    default:
        std::snprintf(hex, sizeof hex, "%x", unsigned(reason));
        return hex;
    }
}

} // namespace

TGraphicsSubSystemDX11::TGraphicsSubSystemDX11() {
    upsideDown = 1;
}

// Child objects go before the device, and the shared state ends up without a device, so a later
// one can start in the same process.
TGraphicsSubSystemDX11::~TGraphicsSubSystemDX11() {
    DX11DeviceState& state = DX11State();
    // Each shader leaves the list as it goes.
    while (!state.liveShaders.empty())
        delete state.liveShaders.back();
    for (Window& window : windows) {
        ReleaseDX11(window.view);
        ReleaseDX11(window.swapChain);
    }
    ReleaseDX11(frameRasterizer);
    ReleaseDX11(cullingRasterizer);
    ReleaseDX11(depthState);
    ReleaseDX11(blendFuncState);
    ReleaseDX11(additiveState);
    ReleaseDX11(factory);
    // ClearState drops the references that the context holds on bound objects, so that they do not
    // live on with it.
    if (state.context) state.context->ClearState();
    ReleaseDX11(state.context);
    ReleaseDX11(state.device);
    state.indexBuffer = state.vertexBuffer = nullptr;
    state.shader = nullptr;
    state.framebuffer = nullptr;
    state.createDevice = nullptr;
}

TFramebuffer* TGraphicsSubSystemDX11::CreateFramebuffer() {
    return new TFramebufferDX11();
}

TTexture* TGraphicsSubSystemDX11::CreateTexture() {
    return new TTextureDX11();
}

TShader* TGraphicsSubSystemDX11::CreateShader() {
    return new TShaderDX11();
}

TBuffer* TGraphicsSubSystemDX11::CreateBuffer(bool index, bool dynamic, int32_t size) {
    return new TBufferDX11(index, dynamic, size);
}

TFramebuffer* TGraphicsSubSystemDX11::GetCurrentFramebuffer() {
    return DX11State().framebuffer;
}

DXGI_SWAP_CHAIN_DESC TGraphicsSubSystemDX11::SwapChainDescription(HWND window) {
    DXGI_SWAP_CHAIN_DESC description{};
    description.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    description.SampleDesc.Count = 1;
    description.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    description.BufferCount = 1;
    description.OutputWindow = window;
    description.Windowed = (SDL_GetWindowFlags(GetApplicationWindow()) & SDL_WINDOW_FULLSCREEN) == 0;
    description.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    return description;
}

bool TGraphicsSubSystemDX11::CreateBackBufferView(Window& window) {
    ID3D11Texture2D* backBuffer = nullptr;
    HRESULT result =
        window.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer));
    if (SUCCEEDED(result)) {
        result = DX11State().device->CreateRenderTargetView(backBuffer, nullptr, &window.view);
        // The view keeps its own reference to the texture. Holding this one longer would make a
        // later ResizeBuffers fail.
        backBuffer->Release();
    }
    return DX11Succeeded(result, "CreateRenderTargetView");
}

bool TGraphicsSubSystemDX11::Init(int32_t, int32_t, int32_t, int32_t) {
    DX11DeviceState& state = DX11State();
    if (state.device) return true;
    // The library and its entry are looked up at run time, so a system lacking either makes Init
    // return false and start-up can try Direct3D 9.
    if (!module) module = static_cast<HMODULE>(LoadDynamicLibrary(u"d3d11.dll", 0));
    if (!module) {
        QEL_LOG(LOG_ERROR, u"No D3D11 module found - aborting!\n");
        return false;
    }
    state.createDevice = reinterpret_cast<D3D11CreateDeviceAndSwapChainFunction>(
        GetDynamicSymbol(module, Utf8ToWxString(state.createDeviceEntry)));
    if (!state.createDevice) {
        QEL_LOG(LOG_ERROR, u"No D3D11CreateDeviceAndSwapChain function found - aborting!\n");
        return false;
    }
    SDL_Window* sdlWindow = GetApplicationWindow();
    const HWND hwnd = WindowHandle(sdlWindow);
    if (!hwnd) return false;
    windows.clear();
    windows.push_back(Window());
    SDL_GetWindowSize(sdlWindow, &windows[0].width, &windows[0].height);

    // The runtime takes the first level in this list that the hardware supports. With none of them
    // creation fails and the message below is logged.
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                        D3D_FEATURE_LEVEL_10_0};
    const DXGI_SWAP_CHAIN_DESC description = SwapChainDescription(hwnd);
    // D3D11_CREATE_DEVICE_SINGLETHREADED turns off the device's own locking, so device calls must
    // not come from several threads at once. The 3 is the length of levels.
    const HRESULT result = state.createDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr,
                                              D3D11_CREATE_DEVICE_SINGLETHREADED, levels, 3, 7, &description,
                                              &windows[0].swapChain, &state.device, nullptr, &state.context);
    if (result != S_OK) {
        QEL_LOG(LOG_ERROR,
                u"D3D_FEATURE_LEVEL_10_0 needs to be supported for DX11. HRESULT: %x\nYou can start with "
                u"OpenGL or "
                u"DX9 by adding \"-dev gl\" or \"-dev dx9\" to the command line.",
                uint32_t(result));
        windows.clear();
        return false;
    }
    // Swap chains for further windows must come from the factory that made this device, so it is
    // reached through the device and its adapter. AddWindow refuses to work without it.
    IDXGIDevice* dxgiDevice = nullptr;
    IDXGIAdapter* adapter = nullptr;
    if (SUCCEEDED(
            state.device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgiDevice))) &&
        SUCCEEDED(dxgiDevice->GetAdapter(&adapter)))
        adapter->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory));
    ReleaseDX11(adapter);
    ReleaseDX11(dxgiDevice);
    // DXGI would otherwise watch the window's messages and switch to full screen on Alt+Enter by
    // itself, bypassing SetSurfaceSize.
    if (factory) factory->MakeWindowAssociation(hwnd, DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER);
    // A failure here leaves the device in the shared state; InitOrDelete then destroys this
    // object, which clears it.
    return CreateBackBufferView(windows[0]);
}

// Returns the index for SetCurrentWindow and RemoveWindow, or 0, the index of the main window,
// when there is no handle or factory.
int32_t TGraphicsSubSystemDX11::AddWindow(SDL_Window* window) {
    const HWND hwnd = WindowHandle(window);
    if (!hwnd || !factory) return 0;
    windows.push_back(Window());
    Window& added = windows.back();
    SDL_GetWindowSize(window, &added.width, &added.height);
    DXGI_SWAP_CHAIN_DESC description = SwapChainDescription(hwnd);
    QEL_DX11_CHECK("CreateSwapChain",
                   factory->CreateSwapChain(DX11State().device, &description, &added.swapChain));
    factory->MakeWindowAssociation(hwnd, DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER);
    CreateBackBufferView(added);
    return int32_t(windows.size() - 1);
}

// The entry stays in the list with null pointers so that other indices keep their meaning: after
// removing 1 of 0, 1 and 2, window 2 is still 2 and the next one added is 3.
void TGraphicsSubSystemDX11::RemoveWindow(int32_t index) {
    if (index < 0 || size_t(index) >= windows.size()) return;
    ReleaseDX11(windows[size_t(index)].view);
    ReleaseDX11(windows[size_t(index)].swapChain);
}

void TGraphicsSubSystemDX11::SetCurrentWindow(int32_t index) {
    // Only the index changes; the new window's back buffer is bound by the next
    // BindDefaultFramebuffer or BeginFrame.
    if (index >= 0 && size_t(index) < windows.size()) currentWindow = index;
}

void TGraphicsSubSystemDX11::CopyTextureRegion(ID3D11Resource* source, UINT subresource,
                                               TTextureDX11* destination) {
    if (!destination || !destination->GetTexture()) return;
    // The region starts at the source's top left corner and has the size of the destination. The
    // last value is 1 because a box with equal front and back is empty and copies nothing.
    const D3D11_BOX box{0, 0, 0, UINT(destination->GetWidth()), UINT(destination->GetHeight()), 1};
    DX11State().context->CopySubresourceRegion(destination->GetTexture(), 0, 0, 0, 0, source, subresource,
                                               &box);
}

void TGraphicsSubSystemDX11::SetScissorRect(LONG left, LONG top, LONG right, LONG bottom) {
    const D3D11_RECT rect{left, top, right, bottom};
    DX11State().context->RSSetScissorRects(1, &rect);
}

void TGraphicsSubSystemDX11::BindDepthState(bool test) {
    D3D11_DEPTH_STENCIL_DESC description{};
    // With DepthEnable off, depth is neither tested nor written, whatever the write mask says.
    // StencilEnable is left zero, so the stencil operations below have no effect.
    description.DepthEnable = test;
    description.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    description.DepthFunc = D3D11_COMPARISON_LESS;
    description.StencilReadMask = description.StencilWriteMask = 0xFF;
    description.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_KEEP,
                             D3D11_COMPARISON_ALWAYS};
    description.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR, D3D11_STENCIL_OP_KEEP,
                            D3D11_COMPARISON_ALWAYS};
    // The context holds its own reference to the bound state, so the old one may be released
    // before its replacement is set.
    ReleaseDX11(depthState);
    if (DX11Succeeded(DX11State().device->CreateDepthStencilState(&description, &depthState),
                      "CreateDepthStencilState"))
        DX11State().context->OMSetDepthStencilState(depthState, 1);
}

void TGraphicsSubSystemDX11::BeginFrame() {
    BindDefaultFramebuffer();
    // Binding this state undoes a SetCulling from the frame before. Its scissor test is on, so
    // drawing is clipped to the last rectangle set.
    D3D11_RASTERIZER_DESC description{};
    description.FillMode = D3D11_FILL_SOLID;
    description.CullMode = D3D11_CULL_NONE;
    description.DepthClipEnable = FALSE;
    description.ScissorEnable = TRUE;
    ReleaseDX11(frameRasterizer);
    if (DX11Succeeded(DX11State().device->CreateRasterizerState(&description, &frameRasterizer),
                      "CreateRasterizerState"))
        DX11State().context->RSSetState(frameRasterizer);
    BindDepthState(false);
    SetScissorRect(0, 0, Current().width, Current().height);
}

// Success codes return at once, a lost device ends the process, and other failures go to
// ReportFailure, which throws.
void TGraphicsSubSystemDX11::CheckPresentResult(HRESULT result) {
    if (SUCCEEDED(result)) return;
    if (uint32_t(result) == 0x887A0005 || uint32_t(result) == 0x887A0007) {
        const HRESULT reason = DX11State().device ? DX11State().device->GetDeviceRemovedReason() : result;
        char hex[16];
        const char* name = RemovalReasonName(reason, hex);
        QEL_LOG(LOG_ERROR, u"device lost: %s", Utf8ToWxString(name));
        ShowDeviceMessageBox(name, "DX11 Device lost.");
        // A lost device ends the run as a failure, not as a normal exit.
        std::exit(1);
    }
    ReportFailure("Present", __FILE__, __LINE__, result);
}

void TGraphicsSubSystemDX11::Present() {
    if (!Current().swapChain) return;
    CheckPresentResult(Current().swapChain->Present(1, 0));
}

// Does not return normally: it logs, shows the box and throws. The log comes first, because the
// system box blocks until someone closes it.
void TGraphicsSubSystemDX11::ReportFailure(const char* call, const char* file, int line, HRESULT result) {
    DX11Succeeded(result, call);
    QEL_LOG(LOG_ERROR, u"%s %d %x", Utf8ToWxString(file), line, uint32_t(result));
    char text[1024];
    std::snprintf(text, sizeof text, "DX Error %s in %d result: %x", file, line, unsigned(result));
    ShowDeviceMessageBox("", text);
    throw std::runtime_error("d3d error");
}

void TGraphicsSubSystemDX11::SetVertexAttribute(int32_t, int32_t, int32_t vertexStride, int32_t, int32_t) {
    stride = vertexStride;
}

// The stride of the first attribute serves for all three, so they have to share one stride in one
// vertex buffer. The first pointer must not be null. The value reaches the context at the next
// draw, through PrepareDraw.
void TGraphicsSubSystemDX11::BindVertexBuffers3(const VertexAttribute* a, const VertexAttribute*,
                                                const VertexAttribute*) {
    stride = a->stride;
}

void TGraphicsSubSystemDX11::BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute*) {
    stride = a->stride;
}

void TGraphicsSubSystemDX11::BindVertexBuffer(const VertexAttribute* a) {
    stride = a->stride;
}

// Bind calls on buffers have only recorded pointers; this is where they reach the context. It runs
// before every draw, so the last buffers and stride set before the draw are the ones used.
void TGraphicsSubSystemDX11::PrepareDraw(D3D11_PRIMITIVE_TOPOLOGY topology, bool indexed) {
    DX11DeviceState& state = DX11State();
    ID3D11Buffer* vertices = state.vertexBuffer ? state.vertexBuffer->GetBuffer() : nullptr;
    const UINT vertexStride = UINT(stride), offset = 0;
    state.context->IASetVertexBuffers(0, 1, &vertices, &vertexStride, &offset);
    if (state.shader) state.shader->UploadConstants();
    // Indices are read as 32-bit values, so an index buffer has to hold 4 bytes for each.
    if (indexed)
        state.context->IASetIndexBuffer(state.indexBuffer ? state.indexBuffer->GetBuffer() : nullptr,
                                        DXGI_FORMAT_R32_UINT, 0);
    state.context->IASetPrimitiveTopology(topology);
}

// The count is in vertices, not triangles: two triangles starting at vertex 6 are DrawTriangles(6,
// 6). Draw takes the count first, the reverse of this method's order.
void TGraphicsSubSystemDX11::DrawTriangles(int32_t first, int32_t count) {
    PrepareDraw(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, false);
    DX11State().context->Draw(UINT(count), UINT(first));
}

void TGraphicsSubSystemDX11::DrawLines(int32_t first, int32_t count) {
    PrepareDraw(D3D11_PRIMITIVE_TOPOLOGY_LINELIST, false);
    DX11State().context->Draw(UINT(count), UINT(first));
}

// firstIndex and count are in indices, not bytes. The base vertex is 0, so the indices address the
// vertex buffer from its start.
void TGraphicsSubSystemDX11::DrawIndexedTriangles(int32_t firstIndex, int32_t count) {
    PrepareDraw(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, true);
    DX11State().context->DrawIndexed(UINT(count), UINT(firstIndex), 0);
}

void TGraphicsSubSystemDX11::DrawIndexedLines(int32_t firstIndex, int32_t count) {
    PrepareDraw(D3D11_PRIMITIVE_TOPOLOGY_LINELIST, true);
    DX11State().context->DrawIndexed(UINT(count), UINT(firstIndex), 0);
}

void TGraphicsSubSystemDX11::BindDefaultFramebuffer() {
    DX11State().framebuffer = nullptr;
    if (windows.empty()) return;
    Window& window = Current();
    DX11State().context->OMSetRenderTargets(1, &window.view, nullptr);
    const D3D11_VIEWPORT viewport{0, 0, float(window.width), float(window.height), 0, 1};
    DX11State().context->RSSetViewports(1, &viewport);
    SetScissorRect(0, 0, window.width, window.height);
}

void TGraphicsSubSystemDX11::UnbindTexture(int32_t unit) {
    ID3D11ShaderResourceView* none = nullptr;
    DX11State().context->PSSetShaderResources(UINT(unit), 1, &none);
}

void TGraphicsSubSystemDX11::SetClearColor(float red, float green, float blue, float alpha) {
    clearColor[0] = red;
    clearRgba[0] = red;
    clearRgba[1] = green;
    clearRgba[2] = blue;
    clearRgba[3] = alpha;
    clearColor[1] = green;
    clearColor[2] = blue;
    clearColor[3] = alpha;
}

// Clears the whole target, because the clear calls ignore viewport and scissor rectangle. Depth is
// cleared to 1, the far end, so with the LESS comparison anything nearer passes afterwards.
void TGraphicsSubSystemDX11::Clear(bool depth) {
    TFramebufferDX11* framebuffer = DX11State().framebuffer;
    ID3D11RenderTargetView* target = framebuffer ? framebuffer->GetRenderTargetView() : Current().view;
    if (target) DX11State().context->ClearRenderTargetView(target, clearColor);
    if (depth && framebuffer && framebuffer->GetDepthStencilView())
        DX11State().context->ClearDepthStencilView(framebuffer->GetDepthStencilView(), D3D11_CLEAR_DEPTH,
                                                   1.0f, 0);
}

void TGraphicsSubSystemDX11::SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) {
    if (src == blendFactors[0] && dst == blendFactors[1] && srcAlpha == blendFactors[2] &&
        dstAlpha == blendFactors[3])
        return;
    blendFactors[0] = src;
    blendFactors[1] = dst;
    blendFactors[2] = srcAlpha;
    blendFactors[3] = dstAlpha;
    D3D11_BLEND_DESC description{};
    D3D11_RENDER_TARGET_BLEND_DESC& target = description.RenderTarget[0];
    target.BlendEnable = TRUE;
    target.SrcBlend = Dx11Blend(src);
    target.DestBlend = Dx11Blend(dst);
    target.BlendOp = D3D11_BLEND_OP_ADD;
    // An alpha factor of 0 means the same as colour: SetBlendFunc(5, 6, 0, 0) blends alpha with 5
    // and 6 too, while a srcAlpha of 2 selects D3D11_BLEND_ONE for the source alpha.
    target.SrcBlendAlpha = Dx11Blend(srcAlpha ? srcAlpha : src);
    target.DestBlendAlpha = Dx11Blend(dstAlpha ? dstAlpha : dst);
    target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    ReleaseDX11(blendFuncState);
    if (DX11Succeeded(DX11State().device->CreateBlendState(&description, &blendFuncState),
                      "CreateBlendState"))
        DX11State().context->OMSetBlendState(blendFuncState, nullptr, 0xFFFFFFFF);
}

void TGraphicsSubSystemDX11::SetBlendState(bool additive) {
    D3D11_BLEND_DESC description{};
    D3D11_RENDER_TARGET_BLEND_DESC& target = description.RenderTarget[0];
    target.BlendEnable = additive;
    // Additive blending sums source and target unscaled. When it is off, the source overwrites the
    // target; the factors are still filled in because 0 is no D3D11_BLEND value.
    target.SrcBlend = target.DestBlend = target.SrcBlendAlpha = target.DestBlendAlpha = D3D11_BLEND_ONE;
    target.BlendOp = target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    target.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    ReleaseDX11(additiveState);
    if (DX11Succeeded(DX11State().device->CreateBlendState(&description, &additiveState), "CreateBlendState"))
        DX11State().context->OMSetBlendState(additiveState, nullptr, 0xFFFFFFFF);
}

// Reads the current window's back buffer, not a bound framebuffer, as packed RGB with 3 bytes a
// pixel, so the destination needs width * height * 3 bytes. False means that nothing was written.
bool TGraphicsSubSystemDX11::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                        void* destination) {
    Window& window = Current();
    if (!window.swapChain) return false;
    ID3D11Texture2D* backBuffer = nullptr;
    if (FAILED(
            window.swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer))))
        return false;
    D3D11_TEXTURE2D_DESC description;
    backBuffer->GetDesc(&description);
    description.Usage = D3D11_USAGE_STAGING;
    description.BindFlags = 0;
    description.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
    description.MiscFlags = 0;
    ID3D11Texture2D* staging = nullptr;
    bool done = false;
    if (DX11Succeeded(DX11State().device->CreateTexture2D(&description, nullptr, &staging),
                      "CreateTexture2D")) {
        DX11State().context->CopyResource(staging, backBuffer);
        D3D11_MAPPED_SUBRESOURCE mapped;
        if (DX11Succeeded(DX11State().context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), "Map")) {
            x = x < 0 ? 0 : x;
            y = y < 0 ? 0 : y;
            uint8_t* out = static_cast<uint8_t*>(destination);
            const int32_t bufferWidth = int32_t(description.Width),
                          bufferHeight = int32_t(description.Height);
            // The rectangle's origin is the lower left: its bottom row comes first. Pixels
            // outside the back buffer read as black rather than past it.
            for (int32_t line = y; line < y + height; ++line) {
                const int32_t row = bufferHeight - 1 - line;
                const uint8_t* source =
                    static_cast<const uint8_t*>(mapped.pData) + ptrdiff_t(row) * ptrdiff_t(mapped.RowPitch);
                for (int32_t column = x; column < x + width; ++column, out += 3) {
                    // x and y are already at least 0, so column cannot be negative and row cannot
                    // pass the last one; these two tests cover the remaining sides.
                    const bool inside = row >= 0 && column < bufferWidth;
                    for (int c = 0; c < 3; ++c)
                        out[c] = inside ? source[column * 4 + c] : 0;
                }
            }
            DX11State().context->Unmap(staging, 0);
            done = true;
        }
        staging->Release();
    }
    backBuffer->Release();
    return done;
}

void TGraphicsSubSystemDX11::SetSurfaceSize(int32_t width, int32_t height, bool fullscreen) {
    Window& window = Current();
    if (!window.swapChain) return;
    // ResizeBuffers fails while anything still refers to the back buffer, so the target is unbound
    // and its view released first. Flush makes the context carry out destruction that it has put
    // off.
    DX11State().context->OMSetRenderTargets(0, nullptr, nullptr);
    ReleaseDX11(window.view);
    window.swapChain->SetFullscreenState(fullscreen, nullptr);
    DX11State().context->Flush();
    QEL_DX11_CHECK("ResizeBuffers", window.swapChain->ResizeBuffers(2, UINT(width), UINT(height),
                                                                    DXGI_FORMAT_R8G8B8A8_UNORM, 0));
    // The new view is not bound here; BindDefaultFramebuffer or BeginFrame has to run before
    // drawing to the window again.
    CreateBackBufferView(window);
    window.width = width;
    window.height = height;
}

int32_t TGraphicsSubSystemDX11::TargetHeight() {
    TFramebufferDX11* framebuffer = DX11State().framebuffer;
    return framebuffer ? framebuffer->GetHeight() : Current().height;
}

void TGraphicsSubSystemDX11::EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    // A negative size becomes 1, while 0 stays and gives an empty rectangle that clips everything.
    width = width < 0 ? 1 : width;
    height = height < 0 ? 1 : height;
    const int32_t targetHeight = TargetHeight();
    // The caller counts y from the bottom and Direct3D from the top: for a target 600 high, x 10,
    // y 20, width 100 and height 50 become left 10, top 530, right 110, bottom 580.
    SetScissorRect(x, targetHeight - height - y, x + width, targetHeight - y);
}

// The rasterizer states here keep the scissor test on, so turning it off means setting a rectangle
// as large as the target.
void TGraphicsSubSystemDX11::DisableScissor() {
    TFramebufferDX11* framebuffer = DX11State().framebuffer;
    SetScissorRect(0, 0, framebuffer ? framebuffer->GetWidth() : Current().width, TargetHeight());
}

void TGraphicsSubSystemDX11::SetDepthTest(bool enable) {
    BindDepthState(enable);
}

// Faces wound counter-clockwise count as front and are kept. The state holds until the next
// BeginFrame binds its own, and it repeats the scissor and depth clip settings because a
// rasterizer state is replaced as a whole.
void TGraphicsSubSystemDX11::SetCulling(bool enable) {
    D3D11_RASTERIZER_DESC description{};
    description.FillMode = D3D11_FILL_SOLID;
    description.CullMode = enable ? D3D11_CULL_BACK : D3D11_CULL_NONE;
    description.FrontCounterClockwise = TRUE;
    description.ScissorEnable = TRUE;
    description.DepthClipEnable = FALSE;
    ReleaseDX11(cullingRasterizer);
    if (DX11Succeeded(DX11State().device->CreateRasterizerState(&description, &cullingRasterizer),
                      "CreateRasterizerState"))
        DX11State().context->RSSetState(cullingRasterizer);
}

void TGraphicsSubSystemDX11::SetViewport(int32_t, int32_t, int32_t width, int32_t height) {
    const D3D11_VIEWPORT viewport{0, 0, float(width), float(height), 0, 1};
    DX11State().context->RSSetViewports(1, &viewport);
}

// Empty when a step of the chain fails. Both interface pointers start as null, so the releases at
// the end work wherever the chain stopped.
std::string TGraphicsSubSystemDX11::GetRendererInfo() {
    std::string info;
    IDXGIDevice* dxgiDevice = nullptr;
    IDXGIAdapter* adapter = nullptr;
    DXGI_ADAPTER_DESC description{};
    if (DX11State().device &&
        SUCCEEDED(DX11State().device->QueryInterface(__uuidof(IDXGIDevice),
                                                     reinterpret_cast<void**>(&dxgiDevice))) &&
        SUCCEEDED(dxgiDevice->GetAdapter(&adapter)) && SUCCEEDED(adapter->GetDesc(&description))) {
        char name[256];
        WideCharToMultiByte(CP_UTF8, 0, description.Description, -1, name, sizeof name, nullptr, nullptr);
        char line[320];
        // The shift turns bytes into mebibytes: 8589934592 bytes give 8192.
        std::snprintf(line, sizeof line, "%s %dMB dedicated", name,
                      int(description.DedicatedVideoMemory >> 20));
        info = line;
    }
    ReleaseDX11(adapter);
    ReleaseDX11(dxgiDevice);
    return info;
}
