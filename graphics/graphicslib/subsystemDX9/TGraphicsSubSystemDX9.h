// TGraphicsSubSystemDX9: the graphics device over Direct3D 9. It draws only with
// precompiled "hlsl3" programs; scissor, depth, culling, viewport, line loops and
// non-indexed triangles do nothing on it.
#pragma once

#include <d3d9.h>

#include "graphics/TGraphicsSubSystem.h"

// Implements the graphics interface on one Direct3D 9 device whose handles live in the shared
// DX9DeviceState, so a second instance would work on the same device. The object itself keeps only
// the surface size, the clear colour, the vertex stride and the library handle. The Create methods
// return new objects that the caller owns. Setters mostly store values or bind objects, and the
// draw methods put them together.
class TGraphicsSubSystemDX9 : public TGraphicsSubSystem {
public:
    TGraphicsSubSystemDX9();
    ~TGraphicsSubSystemDX9() override;
    TGraphicsSubSystemDX9(const TGraphicsSubSystemDX9&) = delete;
    TGraphicsSubSystemDX9& operator=(const TGraphicsSubSystemDX9&) = delete;

    TFramebuffer* CreateFramebuffer() override;
    TTexture* CreateTexture() override;
    TShader* CreateShader() override;
    TBuffer* CreateBuffer(bool index, bool dynamic, int32_t size) override;
    TFramebuffer* GetCurrentFramebuffer() override;
    // A fixed number; the adapter's capabilities are not consulted.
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
    void DrawTriangles(int32_t, int32_t) override {}
    void DrawLines(int32_t first, int32_t count) override;
    void DrawLineLoop(int32_t, int32_t) override {}
    void DrawIndexedTriangles(int32_t firstIndex, int32_t count) override;
    void DrawIndexedLines(int32_t, int32_t) override {}
    void BindDefaultFramebuffer() override;
    void UnbindTexture(int32_t unit) override;
    void SetClearColor(float red, float green, float blue, float alpha) override;
    void Clear(bool depth) override;
    void SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) override;
    bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) override;
    void SetSurfaceSize(int32_t width, int32_t height, bool fullscreen) override;
    void EnableScissor(int32_t, int32_t, int32_t, int32_t) override {}
    void DisableScissor() override {}
    void SetDepthTest(bool) override {}
    void SetCulling(bool) override {}
    void SetViewport(int32_t, int32_t, int32_t, int32_t) override {}
    std::string GetRendererInfo() override;

private:
    // Passes the current vertex buffer and stride to the device; needed before each draw.
    void SetStream();

    // Size used for the viewport, presentation and read-back; it may differ from the back buffer's
    // own size.
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    uint8_t clearColor[4] = {0, 0, 0, 0}; // alpha, red, green, blue
    // Bytes from one vertex to the next, as last given by an attribute call.
    int32_t stride = 0;
    // Kept after a failed Init so that the next attempt does not load the library again.
    HMODULE module = nullptr;
};
