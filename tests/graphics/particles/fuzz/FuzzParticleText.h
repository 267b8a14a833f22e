// One fuzz input for the particle text format: any bytes as the text of a system's table,
// evaluated as data and read by both readers.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzParticleText(const uint8_t* data, size_t size);
