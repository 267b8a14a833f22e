// TBufferDX11: a Direct3D 11 vertex or index buffer. Dynamic buffers are rewritten with
// write-discard maps and grow with 16 bytes of headroom; a static buffer takes its
// content once.
#pragma once

#include <d3d11.h>

#include "graphics/TBuffer.h"

class TBufferDX11 : public TBuffer {
public:
    TBufferDX11(bool index, bool dynamic, int32_t size);
    ~TBufferDX11() override;
    TBufferDX11(const TBufferDX11&) = delete;
    TBufferDX11& operator=(const TBufferDX11&) = delete;

    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override;
    void Bind() override;

    ID3D11Buffer* GetBuffer() const { return buffer; }
    int32_t GetCapacity() const { return capacity; }

private:
    void CreateDynamic(int32_t size);

    uint8_t dynamic;
    uint8_t index;
    int32_t capacity = 0;
    ID3D11Buffer* buffer = nullptr;
};
