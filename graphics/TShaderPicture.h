// What shader sampler bindings need of a picture. The picture code implements it and
// installs its factory at start-up; the shaders own the pictures they make through it.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TFramebuffer;
class TTexture;

class TShaderPicture {
public:
    virtual ~TShaderPicture() = default;
    virtual bool LoadFromFile(const wxString& path, int32_t mode) = 0;
    // Leaves the sprite cache and releases the texture, before new content.
    virtual void ReleaseTexture() = 0;
    // One RGBA page of width x height that shows the framebuffer's colour texture.
    virtual void SetFromTexture(TFramebuffer* framebuffer, int32_t width, int32_t height) = 0;
    // A new sprite handle with one texture entry over the whole framebuffer.
    virtual bool WrapTexture(TFramebuffer* framebuffer) = 0;
    // The first page: the framebuffer it shows, or else its texture; both null while the
    // picture has no texture data.
    virtual TFramebuffer* GetPageFramebuffer() = 0;
    virtual TTexture* GetPageTexture() = 0;
};

using ShaderPictureFactory = TShaderPicture* (*)();
void SetShaderPictureFactory(ShaderPictureFactory factory);
// Null until the picture code installed its factory.
TShaderPicture* NewShaderPicture();
