// The waveform summary of a sound file.
#include <gtest/gtest.h>

#include "SoundFixtures.h"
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
    // Two read chunks of 2049 frames: 32 blocks each, the odd frame of a chunk is left out.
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

} // namespace
