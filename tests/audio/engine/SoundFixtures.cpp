// Test helpers for the data sources.
#include "SoundFixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// Builds WAV images from little-endian fields and chunks, and gives the sound tests their shell,
// file and decoding helpers. MakeWave nests the chunks inside a RIFF header, while OpenedSound
// loads a file and hands its bytes to the engine.
std::string Le32(uint32_t value) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(value >> (8 * i));
    return s;
}

namespace {
std::string Le16(uint16_t value) { return Le32(value).substr(0, 2); }
} // namespace

// No pad byte follows an odd body, so the next chunk starts right after it.
std::string Chunk(const std::string& id, const std::string& body) { return id + Le32(static_cast<uint32_t>(body.size())) + body; }

std::string MakeWave(uint16_t formatTag, int16_t channels, uint32_t rate, int16_t bits, const std::string& samples,
                     const std::string& chunksBeforeData) {
    // Bits are rounded down to whole bytes: 4 bits give an align of 0, 40 bits give 5 per channel.
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    const std::string fmt = Le16(formatTag) + Le16(static_cast<uint16_t>(channels)) + Le32(rate) + Le32(rate * align) +
                            Le16(align) + Le16(static_cast<uint16_t>(bits));
    const std::string body = "WAVE" + Chunk("fmt ", fmt) + chunksBeforeData + Chunk("data", samples);
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

bool RunTool(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A file that cannot be opened gives an empty string.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadAll(soundengine::AudioDataSource& source, int32_t chunk) {
    std::string all;
    std::string buffer(static_cast<size_t>(chunk), '\0');
    for (;;) {
        const int32_t n = source.Read(reinterpret_cast<uint8_t*>(buffer.data()), chunk);
        // An error ends the loop just as the end does.
        if (n <= 0) break;
        all.append(buffer, 0, static_cast<size_t>(n));
    }
    return all;
}

// The image is declared before the source, so it is filled first and destroyed last.
OpenedSound::OpenedSound(const std::string& path) : image(ReadFileBytes(path)) {
    source.reset(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(image.data()),
                                                    static_cast<int64_t>(image.size())));
}
