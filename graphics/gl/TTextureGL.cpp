// OpenGL textures.
#include "graphics/gl/TTextureGL.h"

#include <GL/glew.h>

#include "graphics/GraphicsTypes.h"
#include "graphics/gl/GLBindingCache.h"

namespace {

// Creates, fills and samples 2D textures, each object owning one texture name. Create and
// CreateFloat reserve storage with undefined contents, and Update or UpdateAll sends the pixels.
// Binding goes through GLBindingCache to keep its record right: creation, uploads and mipmap
// generation replace what was bound to unit 0, while SetSampling and SetMipmapNearest work on the
// active unit.
GLint WrapOf(int32_t wrap) {
    if (wrap == WRAP_REPEAT) return GL_REPEAT;
    if (wrap == WRAP_BORDER) return GL_CLAMP_TO_BORDER;
    return GL_CLAMP_TO_EDGE;
}

// Adding 3 and clearing the two low bits gives 5 to 8, while 8 stays 8 and 0 stays 0.
int32_t RoundUpTo4(int32_t value) { return (value + 3) & ~3; }

} // namespace

TTextureGL::TTextureGL(uint32_t name, int32_t width, int32_t height) : width(width), height(height), name(name) {}

TTextureGL::~TTextureGL() {
    if (name == 0) return;
    GLBindingCache::ForgetTexture(name);
    glDeleteTextures(1, &name);
}

// Expects an object that holds no texture yet, as the generated name overwrites the old one.
void TTextureGL::Create(bool minNearest, bool magNearest, bool mipmaps, bool compressed, int32_t kind,
                        int32_t width, int32_t height) {
    this->compressed = compressed;
    this->width = width;
    this->height = height;
    this->kind = kind;
    glGenTextures(1, &name);
    GLBindingCache::BindTexture(0, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minNearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magNearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Mipmapped textures end up with trilinear filtering whatever minNearest and magNearest say.
    // The texture is incomplete for sampling until its smaller levels exist, which GenerateMipmaps
    // provides.
    if (mipmaps) {
        if (GLEW_EXT_texture_filter_anisotropic) {
            GLfloat largest = 1;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, largest);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    if (compressed) {
        const GLint internal = kind == PIXEL_RGBA ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_RGB;
        // DXT5 stores blocks of 4 by 4 texels, so 130 by 61 is reserved as 132 by 64. The width
        // and height members keep the sizes asked for.
        glTexImage2D(GL_TEXTURE_2D, 0, internal, RoundUpTo4(width), RoundUpTo4(height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    } else {
        const GLenum format = kind == PIXEL_RGBA ? GL_RGBA : GL_RGB;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    }
}

void TTextureGL::CreateFloat(int32_t width, int32_t height) {
    this->width = width;
    this->height = height;
    kind = PIXEL_RGBA;
    // Makes UpdateAll read its data as four floats, 16 bytes, per texel.
    isFloat = true;
    glGenTextures(1, &name);
    GLBindingCache::BindTexture(0, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
}

void TTextureGL::Bind(int32_t unit) { GLBindingCache::BindTexture(unit, name); }

void TTextureGL::Update(int32_t x, int32_t y, int32_t w, int32_t h, const void* data) {
    GLBindingCache::BindTexture(0, name);
    if (compressed) {
        // Replaces the whole level, so x and y play no part. DXT5 takes 16 bytes per 4 by 4 block,
        // one byte per texel: 64 by 32 is 2048 bytes. The product is right only when w and h are
        // multiples of 4.
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, w, h, 0, w * h, data);
        return;
    }
    const GLenum format = kind == PIXEL_RGB ? GL_RGB : GL_RGBA;
    // Rows are read without padding, which relies on the unpack alignment of 1 set by
    // TGraphicsSubSystemGL::Init. The area must lie inside the storage already reserved.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format, GL_UNSIGNED_BYTE, data);
}

// Specifies the level anew instead of writing into it, so data must cover the full width and
// height.
void TTextureGL::UpdateAll(const void* data) {
    GLBindingCache::BindTexture(0, name);
    if (isFloat) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, data);
        return;
    }
    const GLenum format = kind == PIXEL_RGB ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
}

void TTextureGL::SetSampling(bool nearest, int32_t wrap, float red, float green, float blue, float alpha) {
    GLBindingCache::BindTexture(GLBindingCache::GetActiveUnit(), name);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // Neither filter uses mipmaps, so this also turns mipmapping off until SetMipmapNearest or
    // GenerateMipmaps is called.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(wrap));
    // The colour arguments matter only for WRAP_BORDER and are otherwise ignored.
    if (wrap == WRAP_BORDER) {
        const GLfloat border[] = {red, green, blue, alpha};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    }
}

// Chooses between the nearest level and a blend of two; within a level the filtering stays linear.
// The mipmap levels must exist.
void TTextureGL::SetMipmapNearest(bool nearest) {
    GLBindingCache::BindTexture(GLBindingCache::GetActiveUnit(), name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
}

// Run it again after new pixels are uploaded, because the smaller levels do not follow level 0 by
// themselves.
void TTextureGL::GenerateMipmaps() {
    GLBindingCache::BindTexture(0, name);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}
