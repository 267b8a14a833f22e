// One fuzz input for the markup of game texts: laid out without and with wrapping, tags'
// transitions advanced and skipped.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzTextMarkupInput(const uint8_t* data, size_t size);
