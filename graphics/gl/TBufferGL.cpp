// OpenGL buffers.
#include "graphics/gl/TBufferGL.h"

#include <GL/glew.h>

#include "graphics/gl/GLBindingCache.h"

TBufferGL::TBufferGL(bool index) : index(index) {
    glGenBuffers(1, &name);
}

TBufferGL::~TBufferGL() {
    GLBindingCache::ForgetBuffer(name);
    glDeleteBuffers(1, &name);
}

void TBufferGL::Bind() {
    if (index)
        GLBindingCache::BindElementBuffer(name);
    else
        GLBindingCache::BindArrayBuffer(name);
}

void TBufferGL::SetData(int32_t size, const void* data) {
    Bind();
    const GLenum target = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    // New storage with the data: draws still queued keep reading the old.
    glBufferData(target, size, data, GL_STREAM_DRAW);
}
