// One input of the block configuration reader's fuzzer: the text read into a block of every
// kind, written again and read back.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzBlockConfig(const uint8_t* data, size_t size);
