// TBufferGL: an OpenGL vertex or element array buffer, orphaned before every upload.
#pragma once

#include <cstdint>

#include "graphics/TBuffer.h"

class TBufferGL : public TBuffer {
public:
    // The dynamic flag and the size are not needed: every upload re-specifies the storage.
    explicit TBufferGL(bool index);
    ~TBufferGL() override;
    TBufferGL(const TBufferGL&) = delete;
    TBufferGL& operator=(const TBufferGL&) = delete;

    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override;
    void Bind() override;

private:
    uint32_t name = 0;
    bool index;
};
