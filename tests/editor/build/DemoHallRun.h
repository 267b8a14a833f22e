// The player run in this process on a game from the hall on, for a fixed number of passes,
// with the game's own resolution; the screen as RGB rows, top first (empty when the player
// did not start).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> RunDemoHall(const std::string& game, const std::string& log, int32_t& width,
                                 int32_t& height);

// Runs both games to the hall (their logs beside the first) and expects the same picture: at
// most one pixel in 200 differs by more than 8 in a channel.
void ExpectSameHall(const std::string& unpackedGame, const std::string& packedGame,
                    const std::string& logFolder);
