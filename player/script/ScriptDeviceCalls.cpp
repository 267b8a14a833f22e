/*
 * Carries out script drawing requests on the graphics subsystem, which is fetched anew for each
 * call that needs it. Sizes and index ranges arrive as 64-bit values and are checked before they
 * are narrowed for the device. Blend and shader changes first flush the script renderer's batch.
 */
#include "player/script/ScriptDeviceCalls.h"

#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"
#include "player/script/ScriptRenderer.h"

namespace {

void FlushRendererBatch() {
    if (GraphicsInterface* renderer = GetScriptRenderer()) renderer->FlushBatch();
}

} // namespace

TFramebuffer* MakeScriptFramebuffer(int64_t width, int64_t height, const char16_t* caller) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    const int64_t largest = device ? device->GetMaxTextureSize() : 0;
    // Checked in 64 bits: a width of 4294967297 would otherwise narrow to 1 and pass.
    if (!device || width <= 0 || height <= 0 || width > largest || height > largest) {
        QEL_LOG(LOG_ERROR, u"%s: a framebuffer of %dx%d cannot be made", caller, int32_t(width),
                int32_t(height));
        return nullptr;
    }
    TFramebuffer* framebuffer = device->CreateFramebuffer();
    if (framebuffer) framebuffer->Create(false, false, false, int32_t(width), int32_t(height), false);
    return framebuffer;
}

TBuffer* MakeScriptBuffer(bool index, bool dynamic, int32_t size) {
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    return device ? device->CreateBuffer(index, dynamic, size) : nullptr;
}

void SetScriptBlendMode(int32_t src, int32_t tgt, int32_t srcAlpha, int32_t tgtAlpha) {
    // Drawing batched so far must go out under the old blend mode, so the flush precedes the
    // change.
    FlushRendererBatch();
    if (TGraphicsSubSystem* device = GetGraphicsSubSystem())
        device->SetBlendFunc(src, tgt, srcAlpha, tgtAlpha);
}

void UseScriptShader(TShader& shader) {
    FlushRendererBatch();
    shader.Bind();
    shader.BindTextures();
}

void DrawScriptIndexed(int64_t first, int64_t count, int64_t available, const char16_t* caller) {
    // Compares by subtraction because first + count could overflow; first > available is ruled out
    // beforehand, so the difference is never negative. With 9 available, first 6 and count 6 are
    // refused, as 6 exceeds 3, while count 3 passes.
    if (first < 0 || count < 0 || first > available || count > available - first) {
        QEL_LOG(LOG_ERROR, u"%s: indices %d to %d are outside the bound index buffer of %d", caller,
                int32_t(first), int32_t(first + count), int32_t(available));
        return;
    }
    if (TGraphicsSubSystem* device = GetGraphicsSubSystem())
        device->DrawIndexedTriangles(int32_t(first), int32_t(count));
}
