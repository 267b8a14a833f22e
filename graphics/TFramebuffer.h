// TFramebuffer: a render target with a colour texture and, when asked, a depth texture.
#pragma once

#include <cstdint>

class TTexture;

class TFramebuffer {
public:
    virtual ~TFramebuffer() = default;
    virtual bool IsValid() const = 0;
    // Four samples of RGBA8 colour.
    virtual void CreateMultisampled(bool nearest, bool depth, int32_t width, int32_t height) = 0;
    // RGBA8 colour, or unsigned 32-bit integer channels when integer is set.
    virtual void Create(bool nearest, bool depth, bool depthStencil, int32_t width, int32_t height,
                        bool integer) = 0;
    virtual void Bind() = 0;
    virtual void BindTexture(int32_t unit) = 0;
    virtual void BindDepthTexture(int32_t unit) = 0;
    virtual void ResolveTo(TFramebuffer* target) = 0;
    // The multisampled colour of the area (lower-left origin) into the same pixels of target;
    // a back end that cannot resolve a part resolves the whole.
    virtual void ResolveAreaTo(TFramebuffer* target, int32_t, int32_t, int32_t, int32_t) { ResolveTo(target); }
    virtual void GenerateMipmaps() = 0;
    // The colour changed: the mipmaps are made again by the next draw that needs them.
    void InvalidateMipmaps() { mipmapsStale = true; }
    void UpdateMipmaps() {
        if (!mipmapsStale) return;
        mipmapsStale = false;
        GenerateMipmaps();
    }
    // RGBA, lower-left origin, bottom row first.
    virtual void ReadPixels(void* destination, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void ReadAll(void* destination) = 0;
    // A texture object over the colour texture, which the framebuffer then forgets.
    virtual TTexture* TakeTexture() = 0;

    // Every pixel outside the rectangle (lower-left origin) is 0 in every channel, so that a draw
    // of the target with premultiplied blending need not reach past it; unknown after Forget.
    void SetBlankOutside(int32_t x, int32_t y, int32_t w, int32_t h) {
        content[0] = x;
        content[1] = y;
        content[2] = w;
        content[3] = h;
        contentKnown = true;
    }
    void ForgetBlank() { contentKnown = false; }
    // False when any pixel may hold colour.
    bool GetContentArea(int32_t area[4]) const {
        for (int i = 0; i < 4; ++i) area[i] = content[i];
        return contentKnown;
    }

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

protected:
    int32_t width = 0;
    int32_t height = 0;
    bool mipmapsStale = false;
    bool contentKnown = false;
    int32_t content[4] = {0, 0, 0, 0};
};
