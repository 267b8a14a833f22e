// One input of the stored block unit's fuzzer: the bytes read as a container's unit text, and
// packed as the unit's Base64 body, so that both the text checks and the inflated records are
// searched.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzStoredBlockUnit(const uint8_t* data, size_t size);
