// Fuzz steps of the movie player: any file opens and plays a few rounds or ends with its log
// line, every thread joined; any subtitle event gives a plain text no longer than itself.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzMovieOpenInput(const uint8_t* data, size_t size);
void FuzzSubtitleTextInput(const uint8_t* data, size_t size);
