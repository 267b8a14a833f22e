// Test helpers: WAV images built in code, fixtures made by command-line tools into a
// temporary folder, and reading a data source to its end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/engine/AudioDataSource.h"

// A RIFF/WAVE image: a 16-byte fmt chunk, the extra chunks as given, then the data chunk.
std::string MakeWave(uint16_t formatTag, int16_t channels, uint32_t rate, int16_t bits, const std::string& samples,
                     const std::string& chunksBeforeData = "");
// One chunk: id, little-endian size and body.
std::string Chunk(const std::string& id, const std::string& body);
std::string Le32(uint32_t value);

// Runs a shell command quietly; true when it succeeded.
bool RunTool(const std::string& command);
std::string ReadFileBytes(const std::string& path);

// Every byte the source delivers, read in chunks of the given size.
std::string ReadAll(soundengine::AudioDataSource& source, int32_t chunk = 8192);

// The source over a file image that the caller keeps alive.
struct OpenedSound {
    explicit OpenedSound(const std::string& path);
    std::string image;
    std::unique_ptr<soundengine::AudioDataSource> source;
};
