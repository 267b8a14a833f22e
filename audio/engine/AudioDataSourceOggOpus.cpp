// The Ogg Opus source over opusfile.
#include "audio/engine/AudioDataSourceOggOpus.h"

#include <opusfile.h>

#include "platform/MessageLog.h"

namespace soundengine {

// Decodes an Ogg Opus image in memory to interleaved 16-bit samples through opusfile. Open creates
// the decoder and fills the format fields that Read and Describe use; while there is no decoder,
// the other methods return a fixed value at once. Opusfile counts positions in samples per channel
// at 48 kHz, so 48 of them make one millisecond. The decoder belongs to this object and lives
// until destruction, even when Open rejects the channel count.
AudioDataSourceOggOpus::~AudioDataSourceOggOpus() {
    if (decoder_) op_free(decoder_);
}

bool AudioDataSourceOggOpus::Open(const uint8_t* image, int64_t imageLength) {
    int error = 0;
    decoder_ = op_open_memory(image, static_cast<size_t>(imageLength), &error);
    if (!decoder_ || error != 0) {
        QEL_LOG(LOG_ERROR, u"Ogg/Opus failed");
        return false;
    }
    channels = op_channel_count(decoder_, -1);
    switch (channels) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:
    case 8: bufferFormat = FormatForChannels(channels, 2); break;
    default: bufferFormat = -1; break;
    }
    if (bufferFormat == -1) {
        QEL_LOG(LOG_ERROR, u"File contained more channels than we support (%d).\n", channels);
        return false;
    }
    sampleRate = 48000;
    sampleWidth = 2;
    return true;
}

int32_t AudioDataSourceOggOpus::Read(uint8_t* buffer, int32_t count) {
    if (!decoder_) return 0;
    int32_t done = 0;
    while (done < count) {
        // The capacity is given in 16-bit values over all channels, hence the halving of the bytes
        // left.
        const int r = op_read(decoder_, reinterpret_cast<opus_int16*>(buffer + done), (count - done) / 2, nullptr);
        if (r < 0) {
            QEL_LOG(LOG_ERROR, u"Ogg/Opus decode error: Error %d ()\n", r);
            return r;
        }
        if (r == 0) break;
        // The result counts samples per channel: 960 in stereo are 960 * 2 * 2 = 3840 bytes.
        done += r * channels * 2;
    }
    return done;
}

int64_t AudioDataSourceOggOpus::GetDuration() {
    if (!decoder_) return 1;
    return static_cast<int32_t>(op_pcm_total(decoder_, 0)) / 48;
}

int64_t AudioDataSourceOggOpus::GetPosition() {
    if (!decoder_) return 0;
    return static_cast<int32_t>(op_pcm_tell(decoder_)) / 48;
}

int32_t AudioDataSourceOggOpus::Seek(int64_t milliseconds) {
    if (decoder_) op_pcm_seek(decoder_, milliseconds * 48);
    return 0;
}

std::string AudioDataSourceOggOpus::Describe() {
    if (!decoder_) return {};
    return wxString::Format(u"OGG Opus %dHz %d Channels %.2fs Bitrate: %dkb/s", sampleRate, channels,
                            static_cast<double>(GetDuration()) / 1000.0,
                            static_cast<int32_t>(op_bitrate(decoder_, 0) / 1000))
        .ToUtf8();
}

} // namespace soundengine
