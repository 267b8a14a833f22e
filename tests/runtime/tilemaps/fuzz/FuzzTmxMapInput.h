// The fuzz step of the map loader: any text loads or is refused, and every kept tile has a
// place on its layer.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzTmxMapInput(const uint8_t* data, size_t size);
