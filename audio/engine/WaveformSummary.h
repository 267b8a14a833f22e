// The editor's waveform of a sound file: two peaks and one level per 64 frames, from the
// file's start on; frames after the last whole block give none.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

// Builds nothing and returns false when a ".pk" file already stands beside the sound, or
// when the sound cannot be loaded or opened.
bool BuildWaveformSummary(const wxString& path, std::vector<int16_t>& peaks, std::vector<uint16_t>& levels,
                          int32_t& sampleRate, int32_t& channels, int64_t& duration);
