// One fuzz input for the script text form of a sprite, read and written back.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzSpriteTextInput(const uint8_t* data, size_t size);
