// The fuzz step of the model import: any bytes load, or are refused with a message, and a
// loaded model sets up on a recording device.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzModelImport(const uint8_t* data, size_t size);
