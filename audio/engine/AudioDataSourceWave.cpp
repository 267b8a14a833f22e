// The WAV source: chunk walk, header checks and sample conversion to 16 bits.
#include "audio/engine/AudioDataSourceWave.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "platform/MessageLog.h"

namespace soundengine {

namespace {

// Reads a RIFF/WAVE image in place and delivers its samples as 16-bit values. Open looks for the
// format chunk from byte 12 and for the sample data only after it, then points data at the sample
// bytes. From there position and length count bytes as stored, while Read takes and returns bytes
// of 16-bit output. The time methods divide by the rate, channels and width that Open has checked,
// so they need a successful Open first.
uint32_t ReadWaveU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Finds the chunk with the id from offset on. The chunk's header and body must lie inside
// the image (odd sizes are not padded). Returns the body's offset and size.
bool FindChunk(const uint8_t* image, int64_t length, int64_t offset, const char* id, int64_t& body, int64_t& size) {
    while (offset > 0 && offset + 8 <= length) {
        const int64_t chunkSize = ReadWaveU32(image + offset + 4);
        // The size is widened to 64 bits, so the sum cannot wrap even for 0xFFFFFFFF. A chunk that
        // runs past the image ends the search, even if it is the wanted one.
        if (offset + 8 + chunkSize > length) return false;
        if (std::memcmp(image + offset, id, 4) == 0) {
            body = offset + 8;
            size = chunkSize;
            return true;
        }
        offset += 8 + chunkSize;
    }
    return false;
}

int16_t FloatTo16(float value) {
    const float scaled = value * 32767.0f;
    if (!(scaled > -32768.0f)) return scaled != scaled ? 0 : -32768; // NaN reads as silence
    if (scaled > 32767.0f) return 32767;
    return static_cast<int16_t>(scaled);
}

} // namespace

bool AudioDataSourceWave::Open(const uint8_t* image, int64_t imageLength) {
    if (imageLength < 30) return false;
    if (std::memcmp(image, "RIFF", 4) != 0) {
        QEL_LOG(LOG_ERROR, u"Error: not a RIFF file\n");
        return false;
    }
    if (std::memcmp(image + 8, "WAVE", 4) != 0) {
        QEL_LOG(LOG_ERROR, u"Error: RIFF file but not a wave file\n");
        return false;
    }
    int64_t fmt, fmtSize, body, bodySize;
    if (!FindChunk(image, imageLength, 12, "fmt ", fmt, fmtSize) || fmtSize < 16) return false;
    const uint16_t formatTag = ReadU16(image + fmt);
    // Taken as signed, so counts from 0x8000 up turn negative and fail the check below.
    const int16_t channelCount = static_cast<int16_t>(ReadU16(image + fmt + 2));
    const uint32_t rate = ReadWaveU32(image + fmt + 4);
    const int16_t bits = static_cast<int16_t>(ReadU16(image + fmt + 14));
    const int32_t width = bits / 8;
    // Zero channels, rate or width would reach the divisions of the position arithmetic.
    if (channelCount <= 0 || rate == 0 || rate > INT32_MAX || width < 1 || width > 4) return false;
    if (!FindChunk(image, imageLength, fmt + fmtSize, "data", body, bodySize)) return false;

    data = image + body;
    position = 0;
    length = bodySize;
    sampleWidth = width;
    // Tag 3 is IEEE float; Read looks at the flag only for 4-byte samples.
    isFloat = formatTag == 3;
    channels = channelCount;
    sampleRate = static_cast<int32_t>(rate);
    bufferFormat = FormatForChannels(channels, sampleWidth);
    return true;
}

int32_t AudioDataSourceWave::Read(uint8_t* buffer, int32_t count) {
    if (sampleWidth < 1 || sampleWidth > 4) return 0;
    // Converts stored bytes to output bytes: 3000 bytes of 24-bit samples are 1000 samples, or
    // 2000 bytes of output.
    const int64_t available = position < length ? (length - position) / sampleWidth * 2 : 0;
    int64_t n = count < available ? count : available;
    n &= ~int64_t(1);
    if (n <= 0) return 0;
    auto* out = reinterpret_cast<int16_t*>(buffer);
    for (int64_t i = 0; i < n / 2; ++i) {
        const uint8_t* s = data + position;
        int16_t v;
        switch (sampleWidth) {
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768 and 255 becomes 32512.
        case 1: v = static_cast<int16_t>((s[0] - 128) * 256); break;
        case 2: v = static_cast<int16_t>(ReadU16(s)); break;
        // Skips the lowest of the three little-endian bytes and keeps the upper 16 bits.
        case 3: v = static_cast<int16_t>(ReadU16(s + 1)); break;
        default:
            if (isFloat) {
                float f;
                std::memcpy(&f, s, sizeof f);
                v = FloatTo16(f);
            } else {
                v = static_cast<int16_t>(ReadU16(s + 2));
            }
            break;
        }
        std::memcpy(out + i, &v, sizeof v);
        position += sampleWidth;
    }
    return static_cast<int32_t>(n);
}

int64_t AudioDataSourceWave::GetDuration() { return length * 1000 / sampleRate / channels / sampleWidth; }

int64_t AudioDataSourceWave::GetPosition() { return position * 1000 / sampleRate / channels / sampleWidth; }

int32_t AudioDataSourceWave::Seek(int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    if (milliseconds > INT32_MAX) milliseconds = INT32_MAX; // keeps the product in range
    // Dividing by 1000 before scaling to bytes lands on a whole frame: 1 ms at 44100 Hz in 16-bit
    // stereo is 44 frames, byte 176. The result may lie beyond length, where Read returns 0.
    position = milliseconds * sampleRate / 1000 * sampleWidth * channels;
    return 0;
}

std::string AudioDataSourceWave::Describe() {
    const int64_t duration = GetDuration();
    const float seconds = static_cast<float>(duration) / 1000.0f;
    const int32_t kbps = seconds > 0 ? static_cast<int32_t>(static_cast<float>(length) / seconds / 1000.0f * 8.0f) : 0;
    return wxString::Format(u"WAV %d-Bit %s %dHz Channels:%d %.2fs %dkb/s", sampleWidth * 8,
                            wxString(isFloat ? u"Float" : u"Signed"), sampleRate, channels,
                            static_cast<double>(duration) / 1000.0, kbps)
        .ToUtf8();
}

} // namespace soundengine
