// The editor's waveform of a sound file: two peaks and one level per 64 frames, from the
// file's start on; frames after the last whole block give none.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

// Frames of sound behind one peak entry: a block is 64 frames of a stereo sound, or 64
// samples in a row of any other channel count, and gives two entries.
double WaveformFramesPerPeak(int32_t channels);

// Builds nothing and returns false when a ".pk" file already stands beside the sound, or
// when the sound cannot be loaded or opened.
bool BuildWaveformSummary(const wxString& path, std::vector<int16_t>& peaks, std::vector<uint16_t>& levels,
                          int32_t& sampleRate, int32_t& channels, int64_t& duration);
