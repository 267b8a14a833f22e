// Test helper: a device that draws nothing and only carries the projection flags, installed
// as the process's device while it lives.
#pragma once

#include "graphics/TGraphicsSubSystem.h"

// The factory methods return null and the drawing calls do nothing, so it suits code that reads
// the device's flags, such as MakeOrthoProjection, and not code that needs a buffer, texture or
// shader from it.
class FlagDevice : public TGraphicsSubSystem {
public:
    // One argument sets both flags, so a test cannot turn on the half pixel offset without
    // upsideDown. The object registers itself here and must therefore stay alive for as long as
    // code may ask for the device.
    explicit FlagDevice(bool halfPixel) {
        halfPixelOffset = halfPixel;
        upsideDown = halfPixel;
        SetGraphicsSubSystem(this);
    }
    // Leaves no device installed, whatever was there before. With two of these alive at once,
    // destroying either one would remove the device for both, so each test keeps a single one as a
    // local variable.
    ~FlagDevice() override { SetGraphicsSubSystem(nullptr); }

    TFramebuffer* CreateFramebuffer() override { return nullptr; }
    TTexture* CreateTexture() override { return nullptr; }
    TShader* CreateShader() override { return nullptr; }
    TBuffer* CreateBuffer(bool, bool, int32_t) override { return nullptr; }
    TFramebuffer* GetCurrentFramebuffer() override { return nullptr; }
    int32_t GetMaxTextureSize() override { return 16384; }
    bool Init(int32_t, int32_t, int32_t, int32_t) override { return true; }
    void BeginFrame() override {}
    void Present() override {}
    void SetVertexAttribute(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void BindVertexBuffers3(const VertexAttribute*, const VertexAttribute*, const VertexAttribute*) override {}
    void BindVertexBuffers2(const VertexAttribute*, const VertexAttribute*) override {}
    void BindVertexBuffer(const VertexAttribute*) override {}
    void DrawTriangles(int32_t, int32_t) override {}
    void DrawLines(int32_t, int32_t) override {}
    void DrawLineLoop(int32_t, int32_t) override {}
    void DrawIndexedTriangles(int32_t, int32_t) override {}
    void DrawIndexedLines(int32_t, int32_t) override {}
    void BindDefaultFramebuffer() override {}
    void UnbindTexture(int32_t) override {}
    void SetClearColor(float, float, float, float) override {}
    void Clear(bool) override {}
    void SetBlendFunc(int32_t, int32_t, int32_t, int32_t) override {}
    bool ReadPixels(int32_t, int32_t, int32_t, int32_t, void*) override { return false; }
    void SetSurfaceSize(int32_t, int32_t, bool) override {}
    void EnableScissor(int32_t, int32_t, int32_t, int32_t) override {}
    void DisableScissor() override {}
    void SetDepthTest(bool) override {}
    void SetCulling(bool) override {}
    void SetViewport(int32_t, int32_t, int32_t, int32_t) override {}
    std::string GetRendererInfo() override { return "flags only"; }
};
