// Feeds fuzz input through the atlas reader and the skeleton reader, and poses what loads.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzSkeletonInput(const uint8_t* data, size_t size);
