// One fuzz input for the colour theme import: arbitrary bytes as a theme file, imported into a
// skin manager's script colours. Shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzTmThemeInput(const uint8_t* data, size_t size);
