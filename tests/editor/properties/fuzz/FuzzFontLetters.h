// Fuzz step of the font letter detection over small pictures of 1 to 4 bytes per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzFontLetters(const uint8_t* data, size_t size);
