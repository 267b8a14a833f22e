// One fuzz input for the sound openers: the image goes to the WAV or Ogg opener its first
// bytes choose, and what opens is read to its end, sought and described.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzDecoderInput(const uint8_t* data, size_t size);
// One fuzz input for FFmpeg's sound readers, which the step above leaves out: opened, read,
// sought and read again.
void FuzzFFmpegSoundInput(const uint8_t* data, size_t size);
