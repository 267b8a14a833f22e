// One fuzz input for the sheet reader: read, prepare with a colour formula, resolve and
// write. Shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzSkinSheetInput(const uint8_t* data, size_t size);
