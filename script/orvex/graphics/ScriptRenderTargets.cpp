#include "script/orvex/graphics/ScriptRenderTargets.h"

#include <new>

#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

const oq_Buffer* boundIndexBuffer = nullptr;

void DestroyScriptFramebuffer(void* object, int32_t) {
    auto* self = static_cast<oq_Framebuffer*>(object);
    delete self->framebuffer;
    self->framebuffer = nullptr;
}

void DestroyScriptBuffer(void* object, int32_t) {
    auto* self = static_cast<oq_Buffer*>(object);
    if (boundIndexBuffer == self) boundIndexBuffer = nullptr;
    delete self->buffer;
    self->buffer = nullptr;
}

const TypeLocator RenderTargetLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
void* const FramebufferSlots[2] = {const_cast<TypeLocator*>(&RenderTargetLocator),
                                   reinterpret_cast<void*>(&DestroyScriptFramebuffer)};
void* const BufferSlots[2] = {const_cast<TypeLocator*>(&RenderTargetLocator),
                              reinterpret_cast<void*>(&DestroyScriptBuffer)};

TFramebuffer* TargetOf(oq_Framebuffer* self) {
    if (!self) nullcheck_fail();
    if (!self->framebuffer) QEL_LOG(LOG_ERROR, u"framebuffer without a back-end framebuffer");
    return self->framebuffer;
}

TBuffer* BufferOf(oq_Buffer* self) {
    if (!self) nullcheck_fail();
    if (!self->buffer) QEL_LOG(LOG_ERROR, u"buffer without a back-end buffer");
    return self->buffer;
}

void FramebufferBind(oq_Framebuffer* self) {
    if (TFramebuffer* target = TargetOf(self)) target->Bind();
}

void BufferBind(oq_Buffer* self) {
    TBuffer* buffer = BufferOf(self);
    if (!buffer) return;
    buffer->Bind();
    if (self->index) boundIndexBuffer = self;
}

constexpr int32_t kTargetVoid = 3, kTargetInts = 34, kTargetBytes = 49, kTargetFloats = 51, kTargetFramebuffer = 48,
                  kTargetBuffer = 50;
const NativeParam FramebufferSelf[] = {{"this", kTargetFramebuffer}, {nullptr, 0}};
const NativeParam BufferSelf[] = {{"this", kTargetBuffer}, {nullptr, 0}};
const NativeParam BufferFloats[] = {{"this", kTargetBuffer}, {"data", kTargetFloats}, {nullptr, 0}};
const NativeParam BufferInts[] = {{"this", kTargetBuffer}, {"data", kTargetInts}, {nullptr, 0}};
const char* const BufferDataNames[] = {"this", "data"};

// clang-format off
const NativeMethodRecord FramebufferMethods[] = {
    {"Bind", 1, NativeCode(&FramebufferBind), kTargetVoid, FramebufferSelf, 0, nullptr},
    {"Read", 1, NativeCode(&FramebufferRead), kTargetBytes, FramebufferSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativeMethodRecord BufferMethods[] = {
    {"Bind", 1, NativeCode(&BufferBind), kTargetVoid, BufferSelf, 0, nullptr},
    {"Update", 1, NativeCode(&BufferUpdate), kTargetVoid, BufferFloats, 0, BufferDataNames},
    {"Update", 1, NativeCode(&BufferUpdate), kTargetVoid, BufferInts, 0, BufferDataNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

oq_Framebuffer* NewScriptFramebuffer(TFramebuffer* framebuffer) {
    return new (ScriptObjectNew(sizeof(oq_Framebuffer))) oq_Framebuffer{FramebufferSlots + 1, 1, framebuffer};
}

oq_Buffer* NewScriptBuffer(TBuffer* buffer, int32_t size, bool index) {
    return new (ScriptObjectNew(sizeof(oq_Buffer))) oq_Buffer{BufferSlots + 1, 1, buffer, size, index};
}

int32_t BoundScriptIndexBytes() {
    return boundIndexBuffer ? boundIndexBuffer->size : 0;
}

// RGBA, every byte less 128 (modulo 256); empty without a framebuffer.
void* FramebufferRead(oq_Framebuffer* self) {
    TFramebuffer* target = TargetOf(self);
    const int64_t bytes = target ? int64_t{target->GetWidth()} * target->GetHeight() * 4 : 0;
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::Byte), bytes > 0 ? bytes : 0, 1);
    if (bytes <= 0) return array;
    auto* pixels = static_cast<uint8_t*>(array) + ArrayElementsOffset;
    target->ReadPixels(pixels, 0, 0, target->GetWidth(), target->GetHeight());
    for (int64_t i = 0; i < bytes; ++i)
        pixels[i] = static_cast<uint8_t>(pixels[i] - 128);
    return array;
}

// Float and int elements are 4 bytes each.
void BufferUpdate(oq_Buffer* self, const void* array) {
    TBuffer* buffer = BufferOf(self);
    if (!buffer) return;
    if (!array) {
        QEL_LOG(LOG_ERROR, u"buffer update without data");
        return;
    }
    const int64_t bytes = ArrayCount(array) * 4;
    if (bytes > self->size) {
        QEL_LOG(LOG_ERROR, u"buffer update of %d bytes is larger than the buffer's %d", static_cast<int32_t>(bytes),
                self->size);
        return;
    }
    buffer->SetContents(static_cast<int32_t>(bytes), static_cast<const char*>(array) + ArrayElementsOffset);
    // An upload makes the buffer the current one of its kind.
    if (self->index) boundIndexBuffer = self;
}

void AddFramebufferMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, FramebufferMethods, nullptr, nullptr);
}

void AddBufferMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, BufferMethods, nullptr, nullptr);
}
