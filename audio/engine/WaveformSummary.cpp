// Waveform summary over a data source.
#include "audio/engine/WaveformSummary.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/engine/AudioDataSource.h"
#include "files/TMemoryFile.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// Condenses a sound file into two peak entries and one level entry for each block of 64 samples.
// BuildWaveformSummary decodes the file piece by piece and passes every full block to
// SummariseBlock, which appends the entries. WaveformFramesPerPeak gives their time scale and must
// keep the same stride rule as the build.
constexpr int32_t kSummaryReadBytes = 8196;
constexpr int32_t kFramesPerSummary = 64;

// Both extremes start at 0, so a block wholly above zero gets a minimum of 0. Square roots lift
// quiet sound: a peak of 8192, a quarter of full scale, is stored as about half. The level is the
// root of the RMS, so a constant 10000 gives 100.
void SummariseBlock(const int16_t* samples, int32_t stride, std::vector<int16_t>& peaks,
                    std::vector<uint16_t>& levels) {
    int32_t maximum = 0, minimum = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < kFramesPerSummary; ++i) {
        const int32_t s = samples[i * stride];
        if (s > maximum) maximum = s;
        if (s < minimum) minimum = s;
        // 64 full-scale squares reach about 6.9e10, too much for 32 bits.
        sum += static_cast<int64_t>(s) * s;
    }
    constexpr float scale = 1.0f / 32767.0f;
    peaks.push_back(static_cast<int16_t>(std::sqrt(maximum * scale) * 32767.0f));
    peaks.push_back(static_cast<int16_t>(-std::sqrt(std::abs(minimum) * scale) * 32767.0f));
    levels.push_back(static_cast<uint16_t>(std::sqrt(std::sqrt(static_cast<double>(sum / 64)))));
}

} // namespace

double WaveformFramesPerPeak(int32_t channels) {
    const int32_t stride = channels == 2 ? 2 : 1;
    // Mono gives 64 / 2 = 32 frames per entry and stereo 128 / 4 = 32; six channels give 64 / 12,
    // about 5.3.
    return double(kFramesPerSummary) * stride / (2.0 * std::max(channels, 1));
}

bool BuildWaveformSummary(const wxString& path, std::vector<int16_t>& peaks, std::vector<uint16_t>& levels,
                          int32_t& sampleRate, int32_t& channels, int64_t& duration) {
    peaks.clear();
    levels.clear();
    wxString native = ToNativePath(path);
    wxString summaryPath = native;
    SetFileExtension(summaryPath, ExtractExtension(native) + u".pk");
    if (FileExists(summaryPath)) return false;

    TMemoryFile file;
    TMemoryFile::Load(file, native);
    if (file.GetLength() < 1) return false;
    std::unique_ptr<soundengine::AudioDataSource> source(
        soundengine::CreateAudioDataSourceAtFileRate(file.GetData(), file.GetLength()));
    if (!source) return false;
    sampleRate = source->sampleRate;
    channels = source->channels;
    duration = source->GetDuration();

    // Blocks run on across reads: no sample between two reads is left out, so the entries keep
    // time with the sound to its end.
    std::vector<int16_t> samples(kSummaryReadBytes / 2 + 2 * kFramesPerSummary);
    size_t held = 0, blockSamples = 0;
    int32_t stride = 0;
    for (;;) {
        // At most 127 samples are held over, so a full read of 4098 still fits in the 4226
        // allocated.
        const int32_t bytes = source->Read(reinterpret_cast<uint8_t*>(samples.data() + held), kSummaryReadBytes);
        if (bytes <= 0) break;
        if (stride == 0) {
            // A decoder settles its channels with the first frame it decodes. Two channels: a
            // block follows the first one; any other count: 64 samples in a row.
            channels = source->channels;
            stride = channels == 2 ? 2 : 1;
            blockSamples = size_t(kFramesPerSummary) * size_t(stride);
        }
        held += size_t(bytes) / 2;
        size_t start = 0;
        for (; start + blockSamples <= held; start += blockSamples)
            SummariseBlock(samples.data() + start, stride, peaks, levels);
        // Moves the incomplete block to the front for the next read: 4098 stereo samples make 32
        // blocks of 128 and leave 2. What remains at the end of the file gets no entry.
        std::copy(samples.begin() + std::ptrdiff_t(start), samples.begin() + std::ptrdiff_t(held), samples.begin());
        held -= start;
    }
    return true;
}
