// TFramebufferGL: an OpenGL framebuffer object with its colour texture and, when asked, a
// depth or depth-stencil texture.
#pragma once

#include <cstdint>

#include "graphics/TFramebuffer.h"

// Owns the framebuffer name and its textures and deletes them in the destructor, so it cannot be
// copied: two copies would delete the same names. It starts empty and gets its objects from Create
// or CreateMultisampled.
class TFramebufferGL : public TFramebuffer {
public:
    TFramebufferGL() = default;
    ~TFramebufferGL() override;
    TFramebufferGL(const TFramebufferGL&) = delete;
    TFramebufferGL& operator=(const TFramebufferGL&) = delete;

    // Tells only that a framebuffer object exists; an incomplete one, which is merely logged,
    // counts as valid too.
    bool IsValid() const override { return framebuffer != 0; }
    void CreateMultisampled(bool nearest, bool depth, int32_t width, int32_t height) override;
    void Create(bool nearest, bool depth, bool depthStencil, int32_t width, int32_t height,
                bool integer) override;
    void Bind() override;
    void BindTexture(int32_t unit) override;
    void BindDepthTexture(int32_t unit) override;
    void ResolveTo(TFramebuffer* target) override;
    void ResolveAreaTo(TFramebuffer* target, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void GenerateMipmaps() override;
    void ReadPixels(void* destination, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void ReadAll(void* destination) override;
    // The returned object owns the colour texture from then on, and GetColorTexture gives 0.
    TTexture* TakeTexture() override;

    uint32_t GetName() const { return framebuffer; }
    uint32_t GetColorTexture() const { return colorTexture; }
    uint32_t GetDepthTexture() const { return depthTexture; }
    uint32_t GetDepthStencilTexture() const { return depthStencilTexture; }

private:
    void DeleteObjects();

    uint32_t framebuffer = 0; // 0: none, for all four names
    uint32_t colorTexture = 0;
    // At most one of the two depth names is nonzero.
    uint32_t depthTexture = 0;
    uint32_t depthStencilTexture = 0;
    // Set by Create; selects the pixel format that ReadPixels asks for.
    bool integer = false;
};
