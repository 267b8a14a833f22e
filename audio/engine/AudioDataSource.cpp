// Choosing a data source by the first bytes of the image, and the buffer formats.
#include "audio/engine/AudioDataSource.h"

#include <cstring>

#include "audio/al/AudioLayer.h"
#include "audio/engine/AudioDataSourceFFMPEG.h"
#include "audio/engine/AudioDataSourceOggOpus.h"
#include "audio/engine/AudioDataSourceOggVorbis.h"
#include "audio/engine/AudioDataSourceWave.h"

namespace soundengine {

namespace {

// The first byte of the first packet of a single-segment first page.
constexpr int64_t kOggFirstPacket = 28;

// Takes over the new source: the caller gets it back opened, or it is deleted here and null
// returned, so a failed Open leaves nothing to free.
AudioDataSource* Opened(AudioDataSource* source, const uint8_t* image, int64_t length) {
    if (source->Open(image, length)) return source;
    delete source;
    return nullptr;
}

bool IsRiff(const uint8_t* image, int64_t length) { return length >= 4 && std::memcmp(image, "RIFF", 4) == 0; }

} // namespace

AudioDataSource* CreateAudioDataSource(const uint8_t* image, int64_t length) {
    if (!image || length <= 0) return nullptr;
    AudioDataSource* source;
    if (length >= 4 && std::memcmp(image, "OggS", 4) == 0) {
        // The test below reads the byte at index 28, so an Ogg image needs at least 29 bytes.
        if (length <= kOggFirstPacket) return nullptr;
        // An Opus stream's first packet starts with the text OpusHead, a Vorbis one with the byte
        // 1. Anything but an 'O' is handed to the Vorbis source, whose Open then decides.
        if (image[kOggFirstPacket] == 'O')
            source = new AudioDataSourceOggOpus();
        else
            source = new AudioDataSourceOggVorbis();
    } else if (IsRiff(image, length)) {
        source = new AudioDataSourceWave();
    } else {
        source = new AudioDataSourceFFMPEG();
    }
    return Opened(source, image, length);
}

AudioDataSource* CreateAudioDataSourceAtFileRate(const uint8_t* image, int64_t length) {
    if (!image || length <= 0) return nullptr;
    if (IsRiff(image, length)) return Opened(new AudioDataSourceWave(), image, length);
    return Opened(new AudioDataSourceFFMPEG(true), image, length);
}

// The width matters for one and two channels alone: 4 picks float, any other value 16-bit. Counts
// without a case, such as 3 or 5, give -1.
int32_t FormatForChannels(int32_t channels, int32_t sampleWidth) {
    switch (channels) {
    case 1: return sampleWidth == 4 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_MONO16;
    case 2: return sampleWidth == 4 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_STEREO16;
    // Layouts beyond stereo come from an OpenAL extension, so their values are asked for by name
    // at run time.
    case 4: return alGetEnumValue("AL_FORMAT_QUAD16");
    case 6: return alGetEnumValue("AL_FORMAT_51CHN16");
    case 7: return alGetEnumValue("AL_FORMAT_61CHN16");
    case 8: return alGetEnumValue("AL_FORMAT_71CHN16");
    default: return -1;
    }
}

} // namespace soundengine
