// Direct3D 9 vertex and index buffers.
#include "graphics/graphicslib/subsystemDX9/TBufferDX9.h"

#include <cstring>

#include "graphics/graphicslib/subsystemDX9/DX9DeviceState.h"

// Creates the device buffer at the requested size, refills it from the start on each upload, and
// records itself as the current index or vertex buffer. Binding touches only the shared state; the
// device sees the buffer when a draw call reads that state. The destructor clears those entries so
// that no later draw follows a dead pointer.
TBufferDX9::TBufferDX9(bool isIndex, int32_t size) : kind(isIndex ? 1 : 0), index(isIndex) {
    Allocate(size);
}

TBufferDX9::~TBufferDX9() {
    if (DX9State().indexBuffer == this) DX9State().indexBuffer = nullptr;
    if (DX9State().vertexBuffer == this) DX9State().vertexBuffer = nullptr;
    ReleaseDX9(vertexBuffer);
    ReleaseDX9(indexBuffer);
}

void TBufferDX9::Allocate(int32_t size) {
    ReleaseDX9(vertexBuffer);
    ReleaseDX9(indexBuffer);
    // Zero until creation succeeds, so after a failure the next upload of a positive size tries to
    // allocate again.
    capacity = 0;
    const DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC;
    const HRESULT result = index
                               ? DX9State().device->CreateIndexBuffer(UINT(size), usage, D3DFMT_INDEX32,
                                                                      D3DPOOL_DEFAULT, &indexBuffer, nullptr)
                               : DX9State().device->CreateVertexBuffer(UINT(size), usage, 0, D3DPOOL_DEFAULT,
                                                                       &vertexBuffer, nullptr);
    // A buffer that could not be made stays empty: uploads then do nothing.
    if (!DX9Succeeded(result, index ? "CreateIndexBuffer" : "CreateVertexBuffer")) {
        vertexBuffer = nullptr;
        indexBuffer = nullptr;
        return;
    }
    capacity = size;
}

void TBufferDX9::SetData(int32_t size, const void* data) {
    if (size <= 0 || !data) return;
    // The buffer only grows: with a capacity of 100, an upload of 60 reuses it and one of 150
    // replaces it.
    if (size > capacity) Allocate(size);
    void* locked = nullptr;
    const HRESULT result =
        index ? (indexBuffer ? indexBuffer->Lock(0, UINT(size), &locked, D3DLOCK_DISCARD) : E_FAIL)
              : (vertexBuffer ? vertexBuffer->Lock(0, UINT(size), &locked, D3DLOCK_DISCARD) : E_FAIL);
    if (!DX9Succeeded(result, "Lock")) return;
    std::memcpy(locked, data, size_t(size));
    if (index)
        indexBuffer->Unlock();
    else
        vertexBuffer->Unlock();
    // An upload also makes this the current buffer of its kind.
    Bind();
}

void TBufferDX9::Bind() {
    (index ? DX9State().indexBuffer : DX9State().vertexBuffer) = this;
}
