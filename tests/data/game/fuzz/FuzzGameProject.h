// Fuzz step of the game load: the bytes are a project file (XML or binary) of the game schema.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzGameProject(const uint8_t* data, size_t size);
