// Fuzz step of the team-file import: the bytes are a team file merged into the demo game.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzTeamFile(const uint8_t* data, size_t size);
