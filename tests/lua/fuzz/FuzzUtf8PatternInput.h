// One fuzz input for the utf8 pattern matcher: subject, pattern and replacement separated by
// zero bytes, run through find, match, gmatch and gsub. Shared by the libFuzzer target and the
// corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzUtf8PatternInput(const uint8_t* data, size_t size);
