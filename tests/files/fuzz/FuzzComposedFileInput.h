// One fuzz input for the container reader: either a whole container file (header load and
// every member) or one member window with chosen flags (the member decoder).
#pragma once

#include <cstddef>
#include <cstdint>

// The password under which the corpus containers are enciphered.
inline constexpr char16_t kFuzzPassword[] = u"fuzz";

void FuzzComposedFileInput(const uint8_t* data, size_t size);
