// Fuzz step of the polygon triangulation: the bytes become an outline and holes.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzPolygonTriangulation(const uint8_t* data, size_t size);
