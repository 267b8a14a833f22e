// ScriptDeviceCalls: the back-end calls that Lua's graphics table and Orvex's Graphics class
// share: framebuffers and buffers made within the device's limits, blend modes, shader use
// and indexed draws that stay within the bound index buffer. What the renderer has batched is
// drawn first, so that it keeps its place under the script's drawing.
#pragma once

#include <cstdint>

class TBuffer;
class TFramebuffer;
class TShader;

// RGBA8 colour, linear filtering, no depth; null (with a log line naming the caller) for a
// size the device cannot make or without a device.
TFramebuffer* MakeScriptFramebuffer(int64_t width, int64_t height, const char16_t* caller);
// Size in bytes, 0 to INT32_MAX; null without a device.
TBuffer* MakeScriptBuffer(bool index, bool dynamic, int32_t size);
// The graphics back end's factor codes.
void SetScriptBlendMode(int32_t src, int32_t tgt, int32_t srcAlpha, int32_t tgtAlpha);
// Makes the shader current with its texture uniforms bound.
void UseScriptShader(TShader& shader);
// Triangles of count indices from first, when they lie within the available indices; otherwise
// refused with a log line naming the caller.
void DrawScriptIndexed(int64_t first, int64_t count, int64_t available, const char16_t* caller);
