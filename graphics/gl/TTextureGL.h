// TTextureGL: an OpenGL 2D texture; compressed RGBA textures are DXT5.
#pragma once

#include <cstdint>

#include "graphics/TTexture.h"

// Holds one texture name together with the size and format facts that later uploads need, and
// deletes the name in its destructor. Copying is forbidden because two objects would delete the
// same name.
class TTextureGL : public TTexture {
public:
    TTextureGL() = default;
    // Takes over an existing texture name (a framebuffer's colour texture).
    TTextureGL(uint32_t name, int32_t width, int32_t height);
    ~TTextureGL() override;
    TTextureGL(const TTextureGL&) = delete;
    TTextureGL& operator=(const TTextureGL&) = delete;

    void Create(bool minNearest, bool magNearest, bool mipmaps, bool compressed, int32_t kind, int32_t width,
                int32_t height) override;
    void CreateFloat(int32_t width, int32_t height) override;
    void Bind(int32_t unit) override;
    void Update(int32_t x, int32_t y, int32_t width, int32_t height, const void* data) override;
    void UpdateAll(const void* data) override;
    void SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) override;
    void SetMipmapNearest(bool nearest) override;
    void GenerateMipmaps() override;
    // True once a name exists, even if no pixels have been uploaded.
    bool IsValid() const override { return name != 0; }

    uint32_t GetName() const { return name; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

private:
    // The size as requested, not rounded up to whole compressed blocks.
    int32_t width = 0;
    int32_t height = 0;
    uint32_t name = 0; // 0: none
    int32_t kind = 4;
    // Set only by CreateFloat; checked by UpdateAll.
    bool isFloat = false;
    // Set by Create; sends Update down the path that takes ready-made DXT5 blocks.
    bool compressed = false;
};
