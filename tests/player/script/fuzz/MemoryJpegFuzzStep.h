// The fuzz step of JPEG bytes that scripts hand to loadMemoryJPG.
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes the input with a largest side of 4096; a decoded picture must fill its pixels.
void FuzzMemoryJpegInput(const uint8_t* data, size_t size);
