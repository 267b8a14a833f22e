// TMemoryBlock: a pixel buffer the renderer lends to pictures.
#pragma once

#include <cstdint>
#include <memory>

struct TMemoryBlock {
    std::unique_ptr<uint8_t[]> data;
    int32_t capacity = 0;
    int32_t used = 0;

    explicit TMemoryBlock(int32_t size) : data(new uint8_t[size_t(size)]()), capacity(size) {}
};
