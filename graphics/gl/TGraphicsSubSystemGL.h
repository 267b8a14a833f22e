// TGraphicsSubSystemGL: the graphics device over OpenGL 2.0 with framebuffer objects,
// its entry points loaded through GLEW. The application window and its OpenGL context
// must exist, current on the main thread, before Init.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/TGraphicsSubSystem.h"

class TGraphicsSubSystemGL : public TGraphicsSubSystem {
public:
    static constexpr int32_t kAttributeArrays = 7;

    TGraphicsSubSystemGL() = default;
    ~TGraphicsSubSystemGL() override = default;

    TFramebuffer* CreateFramebuffer() override;
    TTexture* CreateTexture() override;
    TShader* CreateShader() override;
    TBuffer* CreateBuffer(bool index, bool dynamic, int32_t size) override;
    TFramebuffer* GetCurrentFramebuffer() override;
    int32_t GetMaxTextureSize() override;
    bool Init(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth,
              int32_t renderHeight) override;
    void BeginFrame() override {}
    void Present() override;
    void SetVertexAttribute(int32_t index, int32_t components, int32_t stride, int32_t offset,
                            int32_t type) override;
    void BindVertexBuffers3(const VertexAttribute* a, const VertexAttribute* b,
                            const VertexAttribute* c) override;
    void BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute* b) override;
    void BindVertexBuffer(const VertexAttribute* a) override;
    void DrawTriangles(int32_t first, int32_t count) override;
    void DrawLines(int32_t first, int32_t count) override;
    void DrawLineLoop(int32_t first, int32_t count) override;
    void DrawIndexedTriangles(int32_t firstIndex, int32_t count) override;
    void DrawIndexedLines(int32_t firstIndex, int32_t count) override;
    void BindDefaultFramebuffer() override;
    void UnbindTexture(int32_t unit) override;
    void SetClearColor(float red, float green, float blue, float alpha) override;
    void Clear(bool depth) override;
    void ClearDeferred() override;
    void BeginOpaqueDraw(bool coversTarget) override;
    void EndOpaqueDraw() override;
    void BeginNearestSampling() override;
    void EndNearestSampling() override;
    bool IsAlphaSaturated(const TFramebuffer* framebuffer) const override;
    void SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) override;
    bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) override;
    void SetSurfaceSize(int32_t width, int32_t height, bool fullscreen) override;
    void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    bool GetViewport(int32_t viewport[4]) const override;
    void SetDepthTest(bool enable) override;
    void SetCulling(bool enable) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    std::string GetRendererInfo() override;

    // The OpenGL-only operations.
    void BindViaBuffer(TBuffer* buffer);
    void BindViaShader(TShader* shader);
    void DrawTriangleFan(int32_t first, int32_t count);

private:
    void ApplyAttributes();
    void ApplyAttributesBeforeDraw();
    void EnableAttributeArrays(int32_t count);
    void SetArrayEnabled(int32_t index, bool enable);
    // Before every draw: the waiting clear, and what the draw's blending does to a target known opaque.
    void PrepareDraw();

    bool initialised = false;
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    bool attributesDirty = false;
    uint8_t enabledArrays = 0; // bit i: array i enabled
    std::vector<VertexAttribute> attributes;
    // The blending keeps an alpha of 1 at 1: its alpha factors are ONE for the destination, or
    // ONE, INV_SRC_ALPHA.
    bool blendKeepsOpaque = false;
    bool opaqueDrawing = false;
    // The sampler object of nearest sampling; 0 where the driver has none.
    uint32_t nearestSampler = 0;
};
