// TBufferDX9: a dynamic, write-only Direct3D 9 vertex or index buffer (32-bit indices),
// locked with discard for every upload.
#pragma once

#include <d3d9.h>

#include "graphics/TBuffer.h"

// Holds one Direct3D 9 buffer whose kind is fixed at construction. The three upload methods share
// one path, SetData, which enlarges the buffer when needed and then binds it.
class TBufferDX9 : public TBuffer {
public:
    TBufferDX9(bool index, int32_t size);
    ~TBufferDX9() override;
    TBufferDX9(const TBufferDX9&) = delete;
    TBufferDX9& operator=(const TBufferDX9&) = delete;

    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override;
    void Bind() override;

    IDirect3DVertexBuffer9* GetVertexBuffer() const { return vertexBuffer; }
    IDirect3DIndexBuffer9* GetIndexBuffer() const { return indexBuffer; }

private:
    void Allocate(int32_t size);

    int32_t kind;
    // Size in bytes of the live buffer, 0 when there is none.
    int32_t capacity = 0;
    uint8_t index;
    // At most one of these two pointers is set, chosen by index.
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    IDirect3DIndexBuffer9* indexBuffer = nullptr;
};
