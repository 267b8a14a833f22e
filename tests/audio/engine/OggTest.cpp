// The Ogg Vorbis and Ogg Opus sources against the reference decoder and the tools' fixtures.
#include <gtest/gtest.h>

#include <filesystem>

#include "SoundFixtures.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

class OggTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder();
        ASSERT_TRUE(RunTool("sox -n -r 44100 -c 2 -b 16 '" + Path("tone.wav") + "' synth 1.5 sine 440 sine 660"));
        ASSERT_TRUE(RunTool("oggenc -Q -o '" + Path("tone.ogg") + "' '" + Path("tone.wav") + "'"));
        ASSERT_TRUE(RunTool("sox -n -r 44100 -c 3 -b 16 '" + Path("three.wav") + "' synth 0.2 sine 440"));
        ASSERT_TRUE(RunTool("oggenc -Q -o '" + Path("three.ogg") + "' '" + Path("three.wav") + "'"));
        ASSERT_TRUE(RunTool("ffmpeg -y -i '" + Path("tone.wav") + "' -c:a libopus '" + Path("tone.opus") + "'"));
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static std::string Path(const std::string& name) { return folder->Os(name); }
    static TempFolder* folder;
};

TempFolder* OggTest::folder = nullptr;

// The reference: oggdec's raw 16-bit little-endian signed output.
std::string Oggdec(const std::string& input, const std::string& output) {
    EXPECT_TRUE(RunTool("oggdec -Q -R -b 16 -e 0 -s 1 -o '" + output + "' '" + input + "'"));
    return ReadFileBytes(output);
}

TEST_F(OggTest, VorbisPcmEqualsOggdecByteForByte) {
    std::vector<std::string> inputs = {Path("tone.ogg")};
    for (const char* name : {"bell.oga", "complete.oga", "audio-channel-front-left.oga"})
        inputs.push_back(std::string("/usr/share/sounds/freedesktop/stereo/") + name);
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        OpenedSound sound(input);
        ASSERT_TRUE(sound.source);
        const std::string expected = Oggdec(input, Path("reference.raw"));
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(ReadAll(*sound.source, 4096) == expected);
    }
    OpenedSound tone(Path("tone.ogg"));
    EXPECT_EQ(tone.source->sampleRate, 44100);
    EXPECT_EQ(tone.source->channels, 2);
    EXPECT_EQ(tone.source->GetDuration(), 1500);
    tone.source->Seek(1000);
    EXPECT_EQ(tone.source->GetPosition(), 1000);
    EXPECT_EQ(tone.source->Describe().rfind("OGG Vorbis V0 44100Hz 2 Channels 1.50s Bitrate: ", 0), 0u)
        << tone.source->Describe();
}

TEST_F(OggTest, ThreeChannelVorbisIsRefused) {
    LogRecorder log;
    OpenedSound sound(Path("three.ogg"));
    EXPECT_FALSE(sound.source);
    EXPECT_EQ(log.Matching("File contained more channels than we support (3).").size(), 1u);
}

TEST_F(OggTest, OpusIsAlwaysFortyEightKilohertz) {
    OpenedSound sound(Path("tone.opus"));
    ASSERT_TRUE(sound.source);
    EXPECT_EQ(sound.source->sampleRate, 48000);
    EXPECT_EQ(sound.source->channels, 2);
    EXPECT_EQ(sound.source->GetDuration(), 1500);
    const std::string pcm = ReadAll(*sound.source);
    EXPECT_EQ(pcm.size(), 72000u * 4) << "1.5 s at 48 kHz, stereo 16-bit";
    EXPECT_EQ(sound.source->Describe().rfind("OGG Opus 48000Hz 2 Channels 1.50s Bitrate: ", 0), 0u);
}

TEST_F(OggTest, ShortOrBrokenOggImagesAreRefused) {
    std::string image = ReadFileBytes(Path("tone.ogg"));
    LogRecorder log;
    for (const size_t length : {4u, 28u}) {
        EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(image.data()),
                                                        static_cast<int64_t>(length)));
    }
    EXPECT_TRUE(log.Lines().empty()) << "refused before any decoder sees it";
    image.resize(200);
    EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(image.data()), 200));
    EXPECT_EQ(log.Matching("Ogg/Vorbis failed").size(), 1u);
    std::string opus = ReadFileBytes(Path("tone.opus")).substr(0, 60);
    EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(opus.data()), 60));
    EXPECT_EQ(log.Matching("Ogg/Opus failed").size(), 1u);
}

} // namespace
