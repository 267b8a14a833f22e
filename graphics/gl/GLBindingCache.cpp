// The binding cache.
#include "graphics/gl/GLBindingCache.h"

#include <GL/glew.h>

#include <algorithm>

namespace {

// Sentinel: nothing known, so the first bind always reaches the driver.
constexpr uint32_t kUnknown = 0xFFFFFFFFu;

// What is believed to be bound in the driver. The defaults match no real state (unit -1, kUnknown
// names), so the first request for each goes through. The framebuffer pointers are not owned and
// serve for identity comparison.
struct Bindings {
    int32_t activeUnit = -1;
    uint32_t unitZeroTexture = kUnknown;
    uint32_t arrayBuffer = kUnknown;
    uint32_t elementBuffer = kUnknown;
    uint32_t program = kUnknown;
    TFramebuffer* framebuffer = nullptr;
    TFramebuffer* pendingClear = nullptr;
    float pendingColour[4] = {0, 0, 0, 0};
    float clearColour[4] = {0, 0, 0, 0};
    TFramebuffer* alphaSaturated = nullptr;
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

// The unit is activated even when the bind is then skipped, so callers can rely on it being active
// afterwards. Units other than 0 have no record and are bound on each call.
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

// Before any activation the record holds -1; 0 is returned then, the unit a new context starts
// with.
int32_t GetActiveUnit() {
    return bound.activeUnit < 0 ? 0 : bound.activeUnit;
}

// The driver may reuse a deleted name. If the record still held it, binding the new object would
// be skipped as redundant.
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
// Must run while the old target is still bound in the driver, since glClear acts on whatever is
// bound at that moment.
void SetCurrentFramebuffer(TFramebuffer* framebuffer) {
    if (framebuffer != bound.pendingClear) PerformPendingClear();
    bound.framebuffer = framebuffer;
}

void SetClearColor(const float colour[4]) {
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    std::copy(colour, colour + 4, bound.clearColour);
}

// Copies the clear colour as it is now, so a later SetClearColor does not alter the waiting clear.
// The target also stops counting as opaque, as the colour may have an alpha below 1.
void DeferClear() {
    bound.pendingClear = bound.framebuffer;
    std::copy(bound.clearColour, bound.clearColour + 4, bound.pendingColour);
    ForgetAlphaSaturated(bound.framebuffer);
}

void PerformPendingClear() {
    if (!bound.pendingClear) return;
    const float* c = bound.pendingColour;
    glClearColor(c[0], c[1], c[2], c[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    // Restores the current clear colour. With red deferred and blue set since, the target is
    // cleared to red and the driver is left with blue.
    c = bound.clearColour;
    glClearColor(c[0], c[1], c[2], c[3]);
    bound.pendingClear = nullptr;
}

void PerformPendingClearOf(TFramebuffer* framebuffer) {
    if (bound.pendingClear == framebuffer) PerformPendingClear();
}

// For callers about to make the clear pointless; a clear waiting for another target is left alone.
bool DropPendingClear() {
    if (!bound.pendingClear || bound.pendingClear != bound.framebuffer) return false;
    bound.pendingClear = nullptr;
    return true;
}

TFramebuffer* GetAlphaSaturated() {
    return bound.alphaSaturated;
}

void SetAlphaSaturated(TFramebuffer* framebuffer) {
    bound.alphaSaturated = framebuffer;
}

void ForgetAlphaSaturated(TFramebuffer* framebuffer) {
    if (bound.alphaSaturated == framebuffer) bound.alphaSaturated = nullptr;
}

void ForgetFramebuffer(TFramebuffer* framebuffer) {
    if (bound.pendingClear == framebuffer) bound.pendingClear = nullptr;
    ForgetAlphaSaturated(framebuffer);
}

} // namespace GLBindingCache
