// Waveform summary over a data source.
#include "audio/engine/WaveformSummary.h"

#include <cmath>
#include <memory>

#include "audio/engine/AudioDataSource.h"
#include "files/TMemoryFile.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

constexpr int32_t kChunkBytes = 8196;
constexpr int32_t kBlockFrames = 64;

void SummariseBlock(const int16_t* samples, int32_t stride, std::vector<int16_t>& peaks,
                    std::vector<uint16_t>& levels) {
    int32_t maximum = 0, minimum = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < kBlockFrames; ++i) {
        const int32_t s = samples[i * stride];
        if (s > maximum) maximum = s;
        if (s < minimum) minimum = s;
        sum += static_cast<int64_t>(s) * s;
    }
    constexpr float scale = 1.0f / 32767.0f;
    peaks.push_back(static_cast<int16_t>(std::sqrt(maximum * scale) * 32767.0f));
    peaks.push_back(static_cast<int16_t>(-std::sqrt(std::abs(minimum) * scale) * 32767.0f));
    levels.push_back(static_cast<uint16_t>(std::sqrt(std::sqrt(static_cast<double>(sum / 64)))));
}

} // namespace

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
        soundengine::CreateAudioDataSource(file.GetData(), file.GetLength()));
    if (!source) return false;
    sampleRate = source->sampleRate;
    channels = source->channels;
    duration = source->GetDuration();

    std::vector<int16_t> chunk(kChunkBytes / 2);
    for (;;) {
        const int32_t bytes = source->Read(reinterpret_cast<uint8_t*>(chunk.data()), kChunkBytes);
        if (bytes <= 0) break;
        if (bytes < 256) continue;
        const int32_t samples = bytes / 2;
        if (channels == 2) {
            for (int32_t b = 0; b < samples / 128; ++b) SummariseBlock(chunk.data() + b * 128, 2, peaks, levels);
        } else {
            for (int32_t b = 0; b < samples / 64; ++b) SummariseBlock(chunk.data() + b * 64, 1, peaks, levels);
        }
    }
    return true;
}
