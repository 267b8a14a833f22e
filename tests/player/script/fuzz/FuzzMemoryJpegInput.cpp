// One fuzz input of memory JPEG decoding as scripts reach it.
#include <cstdlib>
#include <vector>

#include "player/script/MemoryJpegDecoder.h"
#include "tests/player/script/fuzz/MemoryJpegFuzzStep.h"

void FuzzMemoryJpegInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> rgba;
    int32_t width = 0, height = 0;
    const bool decoded = DecodeMemoryJpeg(data, size, 4096, rgba, width, height);
    const size_t expected = decoded ? size_t(width) * size_t(height) * 4 : 0;
    if (rgba.size() != expected || (decoded && (width <= 0 || height <= 0 || width > 4096 || height > 4096)))
        std::abort();
}
