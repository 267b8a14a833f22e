// The source bus: settings, cloning, reading with loops and rendering with pitch.
#include "audio/bus/AudioSourceBus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <rapidjson/document.h>

#include "audio/bus/MixScratch.h"
#include "audio/bus/SoundFileCache.h"
#include "audio/engine/AudioDataSource.h"
#include "files/TMemoryFile.h"
#include "platform/MessageLog.h"

namespace soundengine {

namespace {
// Streams one sound file out of the shared file cache as 16-bit samples, with looping. Render lets
// the resampling stream pull floats through ReadSamples; ReadSamples and ReadRaw both go through
// ReadLooping, which alone rewinds for loops and counts them. Each bus, clones included, has its
// own decoder and so its own read position. Until a source has been opened there is no decoder,
// and rendering and reading return 0.
constexpr char kPathPrefix[] = "qelpath:";
} // namespace

AudioSourceBus::~AudioSourceBus() {
    // The decoder was created on the cached file's bytes, so it has to go before the file is given
    // back.
    dataSource.reset();
    if (cachedFile) SoundFileCache::Instance().Release(cachedFile);
}

void AudioSourceBus::SetSource(const std::string& newPath) {
    path = newPath;
    cachedFile = SoundFileCache::Instance().Acquire(path);
    // The path is already stored, so a file that cannot be opened is still named when the settings
    // are saved.
    if (!cachedFile) return;
    dataSource.reset(CreateAudioDataSource(cachedFile->GetData(), cachedFile->GetLength()));
    if (dataSource) sampleRate = dataSource->sampleRate;
}

void AudioSourceBus::SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const {
    AddString(object, "type", "sound", allocator);
    AddString(object, "src", path.empty() ? std::string() : kPathPrefix + path, allocator);
    AudioBus::SaveSettings(object, linked, allocator);
}

void AudioSourceBus::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    AudioBus::LoadSettings(object, linked, project);
    const JsonValue* src = FindMember(object, "src");
    if (!src || !src->IsString()) return;
    std::string text(src->GetString(), src->GetStringLength());
    // The prefix is 8 characters long: "qelpath:a.ogg" becomes "a.ogg", while text without the
    // prefix is used whole.
    if (text.size() > 7 && text.compare(0, 8, kPathPrefix) == 0) text.erase(0, 8);
    SetSource(text);
}

std::unique_ptr<AudioBus> AudioSourceBus::Clone() const {
    auto copy = std::make_unique<AudioSourceBus>();
    copy->path = path;
    // The clone acquires the file itself because its destructor releases it; copying the pointer
    // would release one acquisition twice.
    copy->cachedFile = SoundFileCache::Instance().Acquire(path);
    if (copy->cachedFile)
        copy->dataSource.reset(CreateAudioDataSource(copy->cachedFile->GetData(), copy->cachedFile->GetLength()));
    else
        LogPrintf(LOG_ERROR, u"File not loaded '%s'", Utf8ToWxString(path));
    if (copy->dataSource) copy->sampleRate = copy->dataSource->sampleRate;
    else LogPrintf(LOG_ERROR, u"Failed to decode '%s'", Utf8ToWxString(path));
    CopyBusSettings(*copy, *this);
    return copy;
}

void AudioSourceBus::Seek(double seconds) {
    // The decoder seeks in milliseconds: 1.5 seconds becomes 1500, and any smaller fraction is cut
    // off.
    if (dataSource) dataSource->Seek(static_cast<int64_t>(seconds * 1000));
}

std::string AudioSourceBus::Describe() const {
    return dataSource ? dataSource->Describe() : std::string();
}

int32_t AudioSourceBus::ReadLooping(uint8_t* raw, int32_t wanted) {
    int32_t total = 0;
    bool zeroSeen = false;
    // A loops value of 0 repeats without end. Otherwise it limits the rewinds, so with loopCounter
    // starting at 0, loops = 2 plays the data three times.
    const auto mayLoop = [this] { return looping && (loops == 0 || loopCounter < loops); };
    while (total < wanted) {
        const int32_t missing = wanted - total;
        const int32_t r = std::min(dataSource->Read(raw + total, missing), missing);
        if (r < 0) {
            LogPrintf(LOG_ERROR, u"got error %x while decoding %s", r, Utf8ToWxString(path));
            return -1;
        }
        if (r == 0) {
            // A second empty read straight after a rewind ends the loop, so a source that yields
            // no data cannot spin here forever.
            if (zeroSeen || !mayLoop()) break;
            zeroSeen = true;
            dataSource->Seek(0);
            ++loopCounter;
            continue;
        }
        zeroSeen = false;
        total += r;
        // A short read is taken as the end of the data. With 1000 bytes wanted and 600 read, the
        // source is rewound at once and the next pass asks for the other 400 from the start.
        if (r < missing && mayLoop()) {
            dataSource->Seek(0);
            ++loopCounter;
        }
    }
    return total;
}

int32_t AudioSourceBus::ReadSamples(float* out, int32_t count) {
    if (!dataSource) return 0;
    // The scratch buffer sets the limit, so a larger request is shortened, and the zero fill below
    // stops at the shortened count as well.
    count = std::min(count, MixScratch::kFloats);
    int16_t* decoded = MixScratch::ForThisThread().decoded;
    const int32_t total = ReadLooping(reinterpret_cast<uint8_t*>(decoded), count * 2);
    if (total < 0) return 0;
    const int32_t samples = total / 2;
    for (int32_t i = 0; i < samples; ++i)
        out[i] = decoded[i] * 3.0518509e-05f;
    std::fill(out + samples, out + count, 0.0f);
    return samples;
}

int32_t AudioSourceBus::ReadRaw(uint8_t* out, int32_t count) {
    if (!dataSource) return 0;
    // Turns the -1 of a decoding error into 0, so the caller sees it as no data.
    return std::max(ReadLooping(out, count), 0);
}

int32_t AudioSourceBus::Render(float* output, int32_t count) {
    if (!dataSource) return 0;
    // ReadSamples is virtual, so a derived bus that overrides it also changes what is rendered
    // here.
    return stream.Render(*this, output, count, std::clamp(dataSource->channels, 1, 2), monoOutput,
                         [this](float* out, int32_t n) { return ReadSamples(out, n); });
}

} // namespace soundengine
