// The binding cache.
#include "graphics/gl/GLBindingCache.h"

#include <GL/glew.h>

namespace {

// Sentinel: nothing known, so the first bind always reaches the driver.
constexpr uint32_t kUnknown = 0xFFFFFFFFu;

struct Bindings {
    int32_t activeUnit = -1;
    uint32_t unitZeroTexture = kUnknown;
    uint32_t arrayBuffer = kUnknown;
    uint32_t elementBuffer = kUnknown;
    uint32_t program = kUnknown;
    TFramebuffer* framebuffer = nullptr;
};

Bindings bound;

} // namespace

namespace GLBindingCache {

void Reset() {
    bound = Bindings();
}

void ActivateUnit(int32_t unit) {
    if (bound.activeUnit == unit) return;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    bound.activeUnit = unit;
}

void BindTexture(int32_t unit, uint32_t texture) {
    ActivateUnit(unit);
    if (unit == 0) {
        if (bound.unitZeroTexture == texture) return;
        bound.unitZeroTexture = texture;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void BindArrayBuffer(uint32_t buffer) {
    if (bound.arrayBuffer == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    bound.arrayBuffer = buffer;
}

void BindElementBuffer(uint32_t buffer) {
    if (bound.elementBuffer == buffer) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    bound.elementBuffer = buffer;
}

void UseProgram(uint32_t program) {
    if (bound.program == program) return;
    glUseProgram(program);
    bound.program = program;
}

uint32_t GetCurrentProgram() {
    return bound.program;
}

int32_t GetActiveUnit() {
    return bound.activeUnit < 0 ? 0 : bound.activeUnit;
}

void ForgetTexture(uint32_t texture) {
    if (bound.unitZeroTexture == texture) bound.unitZeroTexture = kUnknown;
}

void ForgetBuffer(uint32_t buffer) {
    if (bound.arrayBuffer == buffer) bound.arrayBuffer = kUnknown;
    if (bound.elementBuffer == buffer) bound.elementBuffer = kUnknown;
}

void ForgetProgram(uint32_t program) {
    if (bound.program == program) bound.program = kUnknown;
}

TFramebuffer* GetCurrentFramebuffer() {
    return bound.framebuffer;
}
void SetCurrentFramebuffer(TFramebuffer* framebuffer) {
    bound.framebuffer = framebuffer;
}

} // namespace GLBindingCache
