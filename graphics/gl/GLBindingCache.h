// The process-wide record of what the OpenGL context has bound, shared by every OpenGL
// object, so that redundant binds are skipped: the active texture unit, the texture on unit
// 0, the array and element array buffers, the current program and the current framebuffer.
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

// The framebuffer that is the render target; null while the window is.
TFramebuffer* GetCurrentFramebuffer();
void SetCurrentFramebuffer(TFramebuffer* framebuffer);

} // namespace GLBindingCache
