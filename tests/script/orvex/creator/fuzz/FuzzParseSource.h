// One fuzz input through every entry of the tree creator.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzParseSource(const uint8_t* data, size_t size);
