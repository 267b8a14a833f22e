// Reading fuzz inputs as savegame files: loaded into a small running game and decoded.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzSavegameInput(const uint8_t* data, size_t size);
