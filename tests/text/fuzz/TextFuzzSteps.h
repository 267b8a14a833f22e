// The fuzz steps of the text readers' libFuzzer targets: lip-sync cue texts, bitmap-font kerning
// texts and TrueType font files.
#pragma once

#include <cstddef>
#include <cstdint>

// The input as a speech file whose cue text trails it, and as a cue text of its own.
void FuzzLipSyncInput(const uint8_t* data, size_t size);
// The input as the kerning text of a bitmap font.
void FuzzKerningInput(const uint8_t* data, size_t size);
// The input as a TrueType font file, measured and rendered.
void FuzzTrueTypeInput(const uint8_t* data, size_t size);
