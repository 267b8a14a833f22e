// The process-wide record of what the OpenGL context has bound, shared by every OpenGL
// object, so that redundant binds are skipped: the active texture unit, the texture on unit
// 0, the array and element array buffers, the current program and the current framebuffer.
// With the framebuffers it keeps a clear that waits for its target's first use, and which
// framebuffer is known to be opaque at every pixel.
#pragma once

#include <cstdint>

class TFramebuffer;

namespace GLBindingCache {

// Forgets everything; a new context starts with nothing bound.
void Reset();

// Activates the unit when it is not the active one.
void ActivateUnit(int32_t unit);
// Activates the unit, then binds; on unit 0 a texture that is bound already is not bound again.
void BindTexture(int32_t unit, uint32_t texture);
void BindArrayBuffer(uint32_t buffer);
void BindElementBuffer(uint32_t buffer);
void UseProgram(uint32_t program);
uint32_t GetCurrentProgram();
int32_t GetActiveUnit();

// Deleted objects leave the record, so that a later object given the same name is bound.
void ForgetTexture(uint32_t texture);
void ForgetBuffer(uint32_t buffer);
void ForgetProgram(uint32_t program);

// The framebuffer that is the render target; null while the window is. Another target
// performs a waiting clear of the current one first.
TFramebuffer* GetCurrentFramebuffer();
void SetCurrentFramebuffer(TFramebuffer* framebuffer);

// The clear colour, red, green, blue, alpha.
void SetClearColor(const float colour[4]);
// A colour clear of the current target with the clear colour that waits for the first use that
// could show it: a draw, a read, sampling it, a scissor, another clear or another target.
void DeferClear();
// Performs the waiting clear while the target it is for is still bound.
void PerformPendingClear();
// The same when the waiting clear is the framebuffer's.
void PerformPendingClearOf(TFramebuffer* framebuffer);
// Drops the waiting clear of the current target; true when there was one.
bool DropPendingClear();

// The framebuffer whose alpha is known to be 1 at every pixel; null when none.
TFramebuffer* GetAlphaSaturated();
void SetAlphaSaturated(TFramebuffer* framebuffer);
// The framebuffer's alpha may be below 1 now.
void ForgetAlphaSaturated(TFramebuffer* framebuffer);
// The framebuffer goes away: a waiting clear of it and what is known of it go too.
void ForgetFramebuffer(TFramebuffer* framebuffer);

} // namespace GLBindingCache
