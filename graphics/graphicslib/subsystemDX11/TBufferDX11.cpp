// Direct3D 11 vertex and index buffers.
#include "graphics/graphicslib/subsystemDX11/TBufferDX11.h"

#include <cstring>

#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"
#include "graphics/graphicslib/subsystemDX11/TGraphicsSubSystemDX11.h"

// Keeps vertex or index bytes in a device buffer and records in the shared state which buffer is
// current. SetData rewrites a dynamic buffer and marks it bound, while a static one is created by
// its first SetData and needs a separate Bind. Binding only stores a pointer; PrepareDraw in the
// device passes it to the context.
TBufferDX11::TBufferDX11(bool isIndex, bool isDynamic, int32_t size) : dynamic(isDynamic), index(isIndex) {
    if (dynamic) CreateDynamic(size);
}

TBufferDX11::~TBufferDX11() {
    DX11DeviceState& state = DX11State();
    // The shared state holds plain pointers, so a current buffer must take itself out, or the next
    // draw would use a deleted object.
    if (state.indexBuffer == this) state.indexBuffer = nullptr;
    if (state.vertexBuffer == this) state.vertexBuffer = nullptr;
    ReleaseDX11(buffer);
}

void TBufferDX11::CreateDynamic(int32_t size) {
    ReleaseDX11(buffer);
    capacity = 0;
    D3D11_BUFFER_DESC description{};
    description.ByteWidth = UINT(size);
    description.Usage = D3D11_USAGE_DYNAMIC;
    description.BindFlags = index ? D3D11_BIND_INDEX_BUFFER : D3D11_BIND_VERTEX_BUFFER;
    description.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    QEL_DX11_CHECK("CreateBuffer", DX11State().device->CreateBuffer(&description, nullptr, &buffer));
    capacity = size;
}

void TBufferDX11::SetData(int32_t size, const void* data) {
    if (size <= 0 || !data) return;
    ID3D11DeviceContext* context = DX11State().context;
    if (dynamic) {
        // With a capacity of 64, writing 100 bytes makes a new buffer of 116, and a later write of
        // 110 then fits without another creation.
        if (size > capacity) CreateDynamic(size + 16);
        D3D11_MAPPED_SUBRESOURCE mapped;
        QEL_DX11_CHECK("Map", context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped));
        std::memcpy(mapped.pData, data, size_t(size));
        context->Unmap(buffer, 0);
        Bind();
        return;
    }
    if (buffer) return;
    D3D11_BUFFER_DESC description{};
    description.ByteWidth = UINT(size);
    description.Usage = D3D11_USAGE_DEFAULT;
    description.BindFlags = index ? D3D11_BIND_INDEX_BUFFER : D3D11_BIND_VERTEX_BUFFER;
    const D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    QEL_DX11_CHECK("CreateBuffer", DX11State().device->CreateBuffer(&description, &initial, &buffer));
    capacity = size;
}

void TBufferDX11::Bind() {
    (index ? DX11State().indexBuffer : DX11State().vertexBuffer) = this;
}
