// Checks the chunk sizes of a RIFF image before FFmpeg's demuxers see it: they allocate what
// a chunk header declares, so a few hundred bytes can ask for gigabytes.
#pragma once

#include <cstdint>

namespace soundengine {

// Null when the image is no RIFF file or each chunk before the sample data fits in the bytes
// after its header (the sample data may be cut short, as in a file copied in part); else what
// is wrong, with the offset of the chunk.
const char16_t* CheckRiffChunks(const uint8_t* image, int64_t length, int64_t& faultAt);

} // namespace soundengine
