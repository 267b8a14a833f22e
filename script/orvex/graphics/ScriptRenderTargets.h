// The script classes Framebuffer and Buffer: counted native objects that own a back-end
// framebuffer or vertex/index buffer. A framebuffer reads back as RGBA bytes less 128 each; a
// buffer takes the bytes of a float or int array up to the size it was made with. Objects
// without a back-end object, null arrays and updates beyond the buffer are refused with a log.
// The index buffer bound last is remembered, so that indexed draws stay within it.
#pragma once

#include <cstdint>

class ClassDef;
class TBuffer;
class TFramebuffer;

struct oq_Framebuffer {
    void* const* table;
    uint64_t references;
    TFramebuffer* framebuffer; // owned
};

struct oq_Buffer {
    void* const* table;
    uint64_t references;
    TBuffer* buffer; // owned
    int32_t size;    // bytes the buffer was made with
    bool index;      // 32-bit indices
};

// New objects (one reference) that take the back-end object over.
oq_Framebuffer* NewScriptFramebuffer(TFramebuffer* framebuffer);
oq_Buffer* NewScriptBuffer(TBuffer* buffer, int32_t size, bool index);
// Bytes of the script index buffer bound last; 0 when none is (or it is gone).
int32_t BoundScriptIndexBytes();

void* FramebufferRead(oq_Framebuffer* self);
void BufferUpdate(oq_Buffer* self, const void* array);

void AddFramebufferMembers(ClassDef& cls);
void AddBufferMembers(ClassDef& cls);
