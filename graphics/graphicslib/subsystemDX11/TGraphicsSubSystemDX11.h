// TGraphicsSubSystemDX11: the graphics device over Direct3D 11 and DXGI, with one swap
// chain per window. Failing device calls of buffers, shaders and presentation are fatal
// (ReportFailure); textures and framebuffers log and stay invalid.
#pragma once

#include <d3d11.h>

#include <vector>

#include "graphics/TGraphicsSubSystem.h"

class TGraphicsSubSystemDX11 : public TGraphicsSubSystem {
public:
    TGraphicsSubSystemDX11();
    ~TGraphicsSubSystemDX11() override;
    TGraphicsSubSystemDX11(const TGraphicsSubSystemDX11&) = delete;
    TGraphicsSubSystemDX11& operator=(const TGraphicsSubSystemDX11&) = delete;

    TFramebuffer* CreateFramebuffer() override;
    TTexture* CreateTexture() override;
    TShader* CreateShader() override;
    TBuffer* CreateBuffer(bool index, bool dynamic, int32_t size) override;
    TFramebuffer* GetCurrentFramebuffer() override;
    int32_t GetMaxTextureSize() override { return 16384; }
    bool Init(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth,
              int32_t renderHeight) override;
    void BeginFrame() override;
    void Present() override;
    void SetVertexAttribute(int32_t index, int32_t components, int32_t stride, int32_t offset,
                            int32_t type) override;
    void BindVertexBuffers3(const VertexAttribute* a, const VertexAttribute* b,
                            const VertexAttribute* c) override;
    void BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute* b) override;
    void BindVertexBuffer(const VertexAttribute* a) override;
    void DrawTriangles(int32_t first, int32_t count) override;
    void DrawLines(int32_t first, int32_t count) override;
    // Draws nothing: no caller needs a line loop on this device.
    void DrawLineLoop(int32_t, int32_t) override {}
    void DrawIndexedTriangles(int32_t firstIndex, int32_t count) override;
    void DrawIndexedLines(int32_t firstIndex, int32_t count) override;
    void BindDefaultFramebuffer() override;
    void UnbindTexture(int32_t unit) override;
    void SetClearColor(float red, float green, float blue, float alpha) override;
    void Clear(bool depth) override;
    void SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) override;
    bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) override;
    void SetSurfaceSize(int32_t width, int32_t height, bool fullscreen) override;
    void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;
    void SetDepthTest(bool enable) override;
    void SetCulling(bool enable) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetBlendState(bool additive) override;
    std::string GetRendererInfo() override;

    // Editor windows: a swap chain each. AddWindow returns 0 and adds nothing for a window
    // without a Win32 handle.
    int32_t AddWindow(SDL_Window* window);
    void RemoveWindow(int32_t index);
    void SetCurrentWindow(int32_t index);
    void CopyTextureRegion(ID3D11Resource* source, UINT subresource, class TTextureDX11* destination);

    // Presentation's check: device removal or reset logs "device lost: %s", shows the
    // message box and ends the process with exit code 1; other failures are reported.
    static void CheckPresentResult(HRESULT result);
    // Logs the call's failure and "%s %d %x", shows "DX Error %s in %d result: %x" and throws
    // "d3d error".
    [[noreturn]] static void ReportFailure(const char* call, const char* file, int line, HRESULT result);

private:
    struct Window {
        int32_t width = 0;
        int32_t height = 0;
        ID3D11RenderTargetView* view = nullptr;
        IDXGISwapChain* swapChain = nullptr;
    };

    Window& Current() { return windows[size_t(currentWindow)]; }
    int32_t TargetHeight();
    void SetScissorRect(LONG left, LONG top, LONG right, LONG bottom);
    void BindDepthState(bool test);
    void PrepareDraw(D3D11_PRIMITIVE_TOPOLOGY topology, bool indexed);
    bool CreateBackBufferView(Window& window);
    static DXGI_SWAP_CHAIN_DESC SwapChainDescription(HWND window);

    float clearColor[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    int32_t stride = 0;
    int32_t currentWindow = 0;
    std::vector<Window> windows;
    IDXGIFactory* factory = nullptr;
    ID3D11RasterizerState* frameRasterizer = nullptr;
    ID3D11RasterizerState* cullingRasterizer = nullptr;
    ID3D11DepthStencilState* depthState = nullptr;
    ID3D11BlendState* blendFuncState = nullptr;
    int32_t blendFactors[4] = {1, 1, 1, 1};
    ID3D11BlendState* additiveState = nullptr;
    HMODULE module = nullptr;
};

// A failed HRESULT of a call whose failure the device cannot survive.
#define QEL_DX11_CHECK(name, call)                                                                           \
    do {                                                                                                     \
        const HRESULT qelDx11Result = (call);                                                                \
        if (FAILED(qelDx11Result))                                                                           \
            TGraphicsSubSystemDX11::ReportFailure(name, __FILE__, __LINE__, qelDx11Result);                  \
    } while (0)
