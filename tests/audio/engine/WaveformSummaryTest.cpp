// The waveform summary of a sound file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SoundFixtures.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "audio/engine/WaveformSummary.h"
#include "tests/platform/TempFolder.h"

namespace {

std::string StereoSamples(int frames, int16_t left, int16_t right) {
    std::string bytes;
    for (int i = 0; i < frames; ++i) {
        bytes.append(reinterpret_cast<const char*>(&left), 2);
        bytes.append(reinterpret_cast<const char*>(&right), 2);
    }
    return bytes;
}

TEST(WaveformSummary, StereoGivesTwoPeaksAndOneLevelPerSixtyFourFrames) {
    TempFolder folder;
    // 4098 frames: 64 whole blocks, two frames left over.
    WriteBytes(folder.Os("loud.wav"), MakeWave(1, 2, 22050, 16, StereoSamples(2 * 2049, 32767, -5)));
    std::vector<int16_t> peaks;
    std::vector<uint16_t> levels;
    int32_t rate = 0, channels = 0;
    int64_t duration = 0;
    ASSERT_TRUE(BuildWaveformSummary(folder.Engine("loud.wav"), peaks, levels, rate, channels, duration));
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(duration, 185);
    ASSERT_EQ(levels.size(), 64u);
    ASSERT_EQ(peaks.size(), 128u);
    EXPECT_EQ(peaks[0], 32767) << "the first channel only";
    EXPECT_EQ(peaks[1], 0);
    EXPECT_EQ(levels[0], 181);

    WriteBytes(folder.Os("quiet.wav"), MakeWave(1, 2, 22050, 16, StereoSamples(2049, 0, 0)));
    ASSERT_TRUE(BuildWaveformSummary(folder.Engine("quiet.wav"), peaks, levels, rate, channels, duration));
    ASSERT_EQ(levels.size(), 32u);
    for (int16_t p : peaks) EXPECT_EQ(p, 0);
    for (uint16_t l : levels) EXPECT_EQ(l, 0);

    WriteBytes(folder.Os("quiet.wav.pk"), "summary");
    EXPECT_FALSE(BuildWaveformSummary(folder.Engine("quiet.wav"), peaks, levels, rate, channels, duration));
    EXPECT_TRUE(peaks.empty());
    EXPECT_FALSE(BuildWaveformSummary(folder.Engine("missing.wav"), peaks, levels, rate, channels, duration));
}

struct Summary {
    std::vector<int16_t> peaks;
    std::vector<uint16_t> levels;
    int32_t rate = 0, channels = 0;
    int64_t duration = 0;
    bool read = false;
};

Summary Summarise(const wxString& path) {
    Summary s;
    s.read = BuildWaveformSummary(path, s.peaks, s.levels, s.rate, s.channels, s.duration);
    return s;
}

TEST(WaveformSummary, BlocksRunOnAcrossReadsSoTheEntriesKeepTime) {
    TempFolder folder;
    // 64 reads' worth of frames, plus a tail shorter than a block; a block lost per read
    // would leave 2048 blocks and put the end of the waveform 1.5 ms early per second.
    constexpr int kFrames = 64 * 2049 + 63;
    std::string samples;
    for (int i = 0; i < kFrames; ++i) {
        const int16_t left = int16_t(i / 64 % 2 ? 1000 : -1000), right = 0;
        samples.append(reinterpret_cast<const char*>(&left), 2);
        samples.append(reinterpret_cast<const char*>(&right), 2);
    }
    WriteBytes(folder.Os("long.wav"), MakeWave(1, 2, 44100, 16, samples));
    const Summary s = Summarise(folder.Engine("long.wav"));
    ASSERT_TRUE(s.read);
    ASSERT_EQ(s.levels.size(), 2049u);
    // Every block lies on one side of zero: no block straddles two reads' worth of samples.
    const int16_t high = int16_t(std::sqrt(1000.0f / 32767.0f) * 32767.0f);
    for (size_t b = 0; b < s.levels.size(); ++b) {
        EXPECT_EQ(s.peaks[2 * b], b % 2 ? high : 0) << "block " << b;
        EXPECT_EQ(s.peaks[2 * b + 1], b % 2 ? 0 : -high) << "block " << b;
    }
}

// NAME.ogg: a second of the sox synth effects at the rate and channel count, at half volume.
bool WriteOggTone(const TempFolder& folder, const std::string& name, int rate, int channels, const std::string& synth) {
    const std::string wav = folder.Os(name + ".wav");
    return RunTool("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" + wav +
                   "' synth 1 " + synth + " vol 0.5") &&
           RunTool("oggenc -Q -o '" + folder.Os(name + ".ogg") + "' '" + wav + "'");
}

// The fast path for compressed sounds against the engine's own Vorbis source of the same file.
TEST(WaveformSummary, AnOggFileGivesThePeaksOfItsOwnDecodeAtItsOwnRate) {
    TempFolder folder;
    ASSERT_TRUE(WriteOggTone(folder, "tone", 44100, 2, "sine 440 sine 660"));
    const Summary s = Summarise(folder.Engine("tone.ogg"));
    ASSERT_TRUE(s.read);
    EXPECT_EQ(s.rate, 44100);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.duration, 1000);

    OpenedSound reference(folder.Os("tone.ogg"));
    ASSERT_TRUE(reference.source);
    const std::string bytes = ReadAll(*reference.source);
    std::vector<int16_t> frames(bytes.size() / 2);
    std::memcpy(frames.data(), bytes.data(), frames.size() * 2);
    // FFmpeg ends this encoder's streams up to a short block (128 frames) early.
    ASSERT_LE(s.levels.size(), frames.size() / 2 / 64);
    ASSERT_GE(s.levels.size() + 2, frames.size() / 2 / 64);
    int worst = 0;
    for (size_t b = 0; b < s.levels.size(); ++b) {
        int high = 0;
        for (size_t i = 0; i < 64; ++i) high = std::max<int>(high, frames[2 * (64 * b + i)]);
        // The peaks are square-root compressed: compare the samples they stand for.
        const int decoded = int(std::lround(double(s.peaks[2 * b]) * s.peaks[2 * b] / 32767.0));
        worst = std::max(worst, std::abs(decoded - high));
    }
    EXPECT_LE(worst, 4) << "the first channel, a block per 64 frames from the start";
}

TEST(WaveformSummary, AMonoOggFileIsSummarisedAsTheMonoSoundItDecodesTo) {
    TempFolder folder;
    ASSERT_TRUE(WriteOggTone(folder, "mono", 22050, 1, "sine 440"));
    const Summary s = Summarise(folder.Engine("mono.ogg"));
    ASSERT_TRUE(s.read);
    EXPECT_EQ(s.rate, 22050);
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.peaks.size(), 2 * s.levels.size());
    // A block per 64 samples of the one channel, as many as the ffmpeg tool decodes.
    ASSERT_TRUE(RunTool("ffmpeg -v error -nostdin -i '" + folder.Os("mono.ogg") + "' -f s16le '" + folder.Os("mono.raw") + "'"));
    EXPECT_EQ(s.levels.size(), ReadFileBytes(folder.Os("mono.raw")).size() / 2 / 64);
}

TEST(SharedWaveformSummary, OneSummaryPerFileWhileHeldAndAfreshOnceTheFileChanged) {
    TempFolder folder;
    WriteBytes(folder.Os("a.wav"), MakeWave(1, 2, 22050, 16, StereoSamples(640, 32767, 0)));
    auto first = RequestWaveformSummary(folder.Engine("a.wav"));
    auto second = RequestWaveformSummary(folder.Engine("a.wav"));
    EXPECT_EQ(first, second) << "two views of one file share its summary";
    second->Wait();
    ASSERT_TRUE(first->Ready());
    EXPECT_TRUE(first->read);
    EXPECT_EQ(first->levels.size(), 10u);
    EXPECT_EQ(first->peaks[0], 32767);

    WriteBytes(folder.Os("a.wav"), MakeWave(1, 2, 22050, 16, StereoSamples(1280, 32767, 0)));
    auto changed = RequestWaveformSummary(folder.Engine("a.wav"));
    EXPECT_NE(changed, first);
    changed->Wait();
    EXPECT_EQ(changed->levels.size(), 20u);
    EXPECT_EQ(first->levels.size(), 10u) << "a held summary never changes";

    auto missing = RequestWaveformSummary(folder.Engine("missing.wav"));
    missing->Wait();
    EXPECT_FALSE(missing->read);
    EXPECT_TRUE(missing->peaks.empty());

    // Views that let go before the worker is done: the worker finishes or skips them alone.
    for (int i = 0; i < 8; ++i) {
        WriteBytes(folder.Os("b" + std::to_string(i) + ".wav"),
                   MakeWave(1, 2, 22050, 16, StereoSamples(64 * 100, 1000, 0)));
        RequestWaveformSummary(folder.Engine("b" + std::to_string(i) + ".wav")).reset();
    }
    auto last = RequestWaveformSummary(folder.Engine("a.wav"));
    last->Wait();
    EXPECT_EQ(last->levels.size(), 20u);
}

} // namespace
