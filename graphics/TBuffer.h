// TBuffer: a vertex buffer, or an index buffer of 32-bit unsigned indices.
#pragma once

#include <cstdint>

class TBuffer {
public:
    virtual ~TBuffer() = default;
    // Three entries with one behaviour: grow when needed, copy the bytes to the start and
    // make the buffer the current one of its kind.
    virtual void SetContents(int32_t size, const void* data) = 0;
    virtual void SetBytes(int32_t size, const void* data) = 0;
    virtual void SetData(int32_t size, const void* data) = 0;
    virtual void Bind() = 0;
};
