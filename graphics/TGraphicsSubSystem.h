// TGraphicsSubSystem: the one graphics device through which everything is drawn, with the
// process-wide references to the device and to the application window that it draws into.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/GraphicsTypes.h"

struct SDL_Window;
class TBuffer;
class TFramebuffer;
class TShader;
class TTexture;

class TGraphicsSubSystem {
public:
    virtual ~TGraphicsSubSystem() = default;

    virtual TFramebuffer* CreateFramebuffer() = 0;
    virtual TTexture* CreateTexture() = 0;
    virtual TShader* CreateShader() = 0;
    virtual TBuffer* CreateBuffer(bool index, bool dynamic, int32_t size) = 0;
    // Null while the window is the target.
    virtual TFramebuffer* GetCurrentFramebuffer() = 0;
    virtual int32_t GetMaxTextureSize() = 0;
    virtual std::string GetShaderProfile() { return std::string(); }
    // The size arguments are the renderer's; no back end reads them. True at once when the
    // device exists already.
    virtual bool Init(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth,
                      int32_t renderHeight) = 0;
    virtual void BeginFrame() = 0;
    virtual void Present() = 0;
    virtual void SetVertexAttribute(int32_t index, int32_t components, int32_t stride, int32_t offset,
                                    int32_t type) = 0;
    virtual void BindVertexBuffers3(const VertexAttribute* a, const VertexAttribute* b,
                                    const VertexAttribute* c) = 0;
    virtual void BindVertexBuffers2(const VertexAttribute* a, const VertexAttribute* b) = 0;
    virtual void BindVertexBuffer(const VertexAttribute* a) = 0;
    virtual void DrawTriangles(int32_t first, int32_t count) = 0;
    virtual void DrawLines(int32_t first, int32_t count) = 0;
    virtual void DrawLineLoop(int32_t first, int32_t count) = 0;
    virtual void DrawIndexedTriangles(int32_t firstIndex, int32_t count) = 0;
    virtual void DrawIndexedLines(int32_t firstIndex, int32_t count) = 0;
    virtual void BindDefaultFramebuffer() = 0;
    virtual void UnbindTexture(int32_t unit) = 0;
    virtual void SetClearColor(float red, float green, float blue, float alpha) = 0;
    virtual void Clear(bool depth) = 0;
    // A colour clear of the bound target that may wait until something could show it; a draw
    // that covers the whole target opaquely before then drops it.
    virtual void ClearDeferred() { Clear(false); }
    // The draws until EndOpaqueDraw write alpha 1 at every pixel they reach and blend ONE,
    // INV_SRC_ALPHA, so that blending them changes nothing and may be off. When they cover
    // the whole bound target, its waiting clear is dropped and its alpha is known to be 1.
    virtual void BeginOpaqueDraw(bool /*coversTarget*/) {}
    virtual void EndOpaqueDraw() {}
    // The draws until EndNearestSampling read texture unit 0 nearest, whatever its texture's
    // filter: for quads that show their texture one texel to the pixel, where both read the same.
    virtual void BeginNearestSampling() {}
    virtual void EndNearestSampling() {}
    // True while every pixel of the target has alpha 1: it was covered opaquely and every later
    // draw into it blended so that alpha 1 stays 1.
    virtual bool IsAlphaSaturated(const TFramebuffer* /*framebuffer*/) const { return false; }
    // A source alpha factor of 0 makes both alpha factors follow the colour factors.
    virtual void SetBlendFunc(int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) = 0;
    // RGB bytes, lower-left origin, bottom row first, no row padding.
    virtual bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) = 0;
    virtual void SetSurfaceSize(int32_t width, int32_t height, bool fullscreen) = 0;
    virtual void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void DisableScissor() = 0;
    // True when the scissor test may be on (back ends that do not know say true).
    virtual bool IsScissorEnabled() const { return true; }
    // The viewport (x, y, width, height, lower-left origin); false when the back end cannot tell.
    virtual bool GetViewport(int32_t /*viewport*/[4]) const { return false; }
    virtual void SetDepthTest(bool enable) = 0;
    virtual void SetCulling(bool enable) = 0;
    virtual void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void SetBlendState(bool /*additive*/) {}
    virtual std::string GetRendererInfo() = 0;

    // What the last SetClearColor asked for, red, green, blue, alpha.
    const float* GetClearColor() const { return clearRgba; }

    // Render-target textures are stored top row first (both Direct3D back ends).
    bool IsUpsideDown() const { return upsideDown != 0; }
    bool IsProjectionFlipped() const { return flippedProjection != 0; }
    // Direct3D 9's pixel centres.
    bool HasHalfPixelOffset() const { return halfPixelOffset != 0; }

protected:
    uint8_t upsideDown = 0;
    uint8_t flippedProjection = 0;
    uint8_t halfPixelOffset = 0;
    // Kept by every back end's SetClearColor.
    float clearRgba[4] = {0, 0, 0, 0};
};

// The one device of the process, set by player start-up; null before.
TGraphicsSubSystem* GetGraphicsSubSystem();
void SetGraphicsSubSystem(TGraphicsSubSystem* device);

// The application window that the back ends draw into, kept by player start-up.
SDL_Window* GetApplicationWindow();
void SetApplicationWindow(SDL_Window* window);
