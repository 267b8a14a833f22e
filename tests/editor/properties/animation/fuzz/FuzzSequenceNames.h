// Fuzz step of the numbered file-name split and the sequence number reader.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzSequenceNames(const uint8_t* data, size_t size);
