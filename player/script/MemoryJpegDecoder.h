// MemoryJpegDecoder: JPEG bytes held in memory (a script's string, perhaps downloaded) decoded
// into RGBA pixels, refusing pictures with a side above the given largest before any pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// False for data that is no JPEG, is cut off, or is too large; the pixels are then empty.
bool DecodeMemoryJpeg(const uint8_t* data, size_t size, int32_t largestSide, std::vector<uint8_t>& rgba,
                      int32_t& width, int32_t& height);
