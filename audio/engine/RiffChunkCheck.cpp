// RIFF chunk walk: little-endian sizes ("RIFF", "RF64"), big-endian ones ("RIFX").
#include "audio/engine/RiffChunkCheck.h"

#include <cstring>

namespace soundengine {

namespace {

// Steps through the chunks of a RIFF image up to its sample data and reports the first that
// declares more bytes than remain; other images pass unexamined.
uint32_t ChunkSize(const uint8_t* at, bool bigEndian) {
    return bigEndian ? uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3]
                     : uint32_t(at[3]) << 24 | uint32_t(at[2]) << 16 | uint32_t(at[1]) << 8 | at[0];
}

} // namespace

const char16_t* CheckRiffChunks(const uint8_t* image, int64_t length, int64_t& faultAt) {
    faultAt = 0;
    if (!image || length < 12) return nullptr;
    const bool bigEndian = std::memcmp(image, "RIFX", 4) == 0;
    if (!bigEndian && std::memcmp(image, "RIFF", 4) != 0 && std::memcmp(image, "RF64", 4) != 0)
        return nullptr;
    int64_t position = 12;
    while (position + 8 <= length) {
        const uint8_t* header = image + position;
        if (std::memcmp(header, "data", 4) == 0) return nullptr;
        const int64_t size = ChunkSize(header + 4, bigEndian);
        // The loop condition keeps the right side from going negative; a chunk that ends exactly
        // at the end passes.
        if (size > length - position - 8) {
            faultAt = position;
            return u"a chunk declares more bytes than the file holds";
        }
        // A body of odd size is followed by a pad byte: size 5 advances by 14.
        position += 8 + size + (size & 1);
    }
    return nullptr;
}

} // namespace soundengine
