// The Ogg Vorbis and Ogg Opus sources against the reference decoder and the tools' fixtures.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "SoundFixtures.h"
#include "audio/engine/AudioDataSourceOggVorbis.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// Checks the Ogg sources by opening encoded tones through the engine and comparing the PCM,
// durations, descriptions and log lines with known values. The tones are made once for the whole
// suite by sox, oggenc and ffmpeg, and the tests find them through the shared static folder, so
// they treat those files as read-only and damage only copies held in memory. Later tests feed cut
// or rearranged page images to the opener, and the last one calls the memory callbacks directly.
class OggTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder();
        // Both encoders read tone.wav, so it has to be made first. Each channel has its own pitch,
        // so swapped channels would change the PCM.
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
    // EXPECT, because ASSERT returns void and cannot be used in a function that returns a string.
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
        // Without this, two empty results would compare equal and the test would pass on no audio.
        ASSERT_FALSE(expected.empty());
        // A plain comparison keeps a mismatch from printing the whole PCM of both sides.
        EXPECT_TRUE(ReadAll(*sound.source, 4096) == expected);
    }
    OpenedSound tone(Path("tone.ogg"));
    EXPECT_EQ(tone.source->sampleRate, 44100);
    EXPECT_EQ(tone.source->channels, 2);
    // 1.5 s at 44100 Hz is 66150 frames, given here in milliseconds, as are Seek and GetPosition.
    EXPECT_EQ(tone.source->GetDuration(), 1500);
    tone.source->Seek(1000);
    EXPECT_EQ(tone.source->GetPosition(), 1000);
    // rfind with position 0 tests for a prefix; the bitrate after it depends on the encoder and is
    // not compared.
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
    // The input was a 44100 Hz file, so the rate is that of Opus decoding and not of the sound
    // that was encoded.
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
    // 4 bytes hold just the page mark; 28 hold a 27-byte page header and one segment size, but
    // none of the body.
    for (const size_t length : {4u, 28u}) {
        EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(image.data()),
                                                        static_cast<int64_t>(length)));
    }
    EXPECT_TRUE(log.Lines().empty()) << "refused before any decoder sees it";
    // The cut falls after the 58-byte first page, so the image gets as far as the Vorbis opener,
    // which logs its failure. The silent cases must therefore be checked before this one.
    image.resize(200);
    EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(image.data()), 200));
    EXPECT_EQ(log.Matching("Ogg/Vorbis failed").size(), 1u);
    std::string opus = ReadFileBytes(Path("tone.opus")).substr(0, 60);
    EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(opus.data()), 60));
    EXPECT_EQ(log.Matching("Ogg/Opus failed").size(), 1u);
}

// Where each whole page of an Ogg image starts.
std::vector<size_t> PageStarts(const std::string& image) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 27 <= image.size();) {
        // The segment count is byte 26, the last of the fixed header. The cast keeps counts above
        // 127 from turning negative where char is signed.
        const size_t segments = uint8_t(image[at + 26]);
        // A page is its header, one size byte per segment and the segments: one segment of 30
        // bytes gives 27 + 1 + 30 = 58, where the next page starts.
        size_t size = 27 + segments;
        for (size_t k = 0; k < segments && at + 27 + k < image.size(); ++k)
            size += uint8_t(image[at + 27 + k]);
        // A page cut anywhere, even inside its segment table, has a size beyond the image and ends
        // the walk.
        if (at + size > image.size()) break;
        starts.push_back(at);
        at += size;
    }
    return starts;
}

// Pages that libogg would take but that no writer makes are refused before the library sees
// them: it trusts their fields, and some orders corrupt its stream state.
TEST_F(OggTest, DamagedOrMisorderedPagesAreRefusedBeforeTheLibrary) {
    const std::string tone = ReadFileBytes(Path("tone.ogg"));
    const std::vector<size_t> p = PageStarts(tone);
    // The cases below use p[3], so four whole pages are the least that will do.
    ASSERT_GE(p.size(), 4u);
    auto page = [&](size_t i) {
        return tone.substr(p[i], (i + 1 < p.size() ? p[i + 1] : tone.size()) - p[i]);
    };
    // The page's checksum is left as it was, so a changed byte also makes it wrong.
    auto with = [&](size_t at, char value) {
        std::string image = tone;
        image[at] = value;
        return image;
    };
    // The first two cases expect their own messages though the checksum is wrong too, so the
    // version and type must be checked before it. 0x0A sets bit 8, outside the defined flags 1, 2
    // and 4. Dropping page 2 puts page 3 where number 2 is due; repeating it brings number 2 where
    // 3 is due. The second start also carries a wrong number, so that check has to come before the
    // sequence check.
    const struct {
        const char* name;
        std::string image;
        std::string message;
    } cases[] = {
        {"version", with(p[1] + 4, 1), "page at byte " + std::to_string(p[1]) + ": unknown version"},
        {"header type", with(p[2] + 5, 0x0A),
         "page at byte " + std::to_string(p[2]) + ": unknown header type"},
        {"body byte", with(p[2] + 60, char(tone[p[2] + 60] ^ 1)),
         "page at byte " + std::to_string(p[2]) + ": checksum mismatch"},
        {"dropped page", tone.substr(0, p[2]) + tone.substr(p[3]),
         "page at byte " + std::to_string(p[2]) + ": page out of sequence"},
        {"repeated page", tone.substr(0, p[3]) + page(2) + tone.substr(p[3]),
         "page at byte " + std::to_string(p[3]) + ": page out of sequence"},
        {"second start", tone.substr(0, p[2]) + page(0) + tone.substr(p[2]),
         "page at byte " + std::to_string(p[2]) + ": stream started twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each case, so that the count of one covers this image alone.
        LogRecorder log;
        EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(c.image.data()),
                                                        static_cast<int64_t>(c.image.size())));
        EXPECT_EQ(log.Matching("Ogg/Vorbis failed: " + c.message).size(), 1u);
    }
    // Bytes after the last whole page (a tag, a cut copy) are left out and the sound plays.
    const std::string tagged = tone + "TAG" + std::string(125, ' ');
    LogRecorder log;
    std::unique_ptr<soundengine::AudioDataSource> source(soundengine::CreateAudioDataSource(
        reinterpret_cast<const uint8_t*>(tagged.data()), static_cast<int64_t>(tagged.size())));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetDuration(), 1500);
    EXPECT_TRUE(log.Lines().empty());
}

// The callbacks vorbisfile reads through: a seek honours its offset from the end and fails
// before the start, as a file's would; one call that reads the image over and over (a seek
// search going round in a damaged stream) ends with a read error and a log line.
TEST_F(OggTest, MemoryCallbacksSeekLikeAFileAndBoundTheReadsOfOneCall) {
    OpenedSound sound(Path("tone.ogg"));
    ASSERT_TRUE(sound.source);
    // The cast is unchecked and holds because tone.ogg is a Vorbis stream.
    auto* source = static_cast<soundengine::AudioDataSourceOggVorbis*>(sound.source.get());
    using Ogg = soundengine::AudioDataSourceOggVorbis;
    const int64_t length = static_cast<int64_t>(sound.image.size());
    EXPECT_EQ(Ogg::MemorySeek(source, -10, SEEK_END), 0);
    EXPECT_EQ(Ogg::MemoryTell(source), length - 10);
    EXPECT_EQ(Ogg::MemorySeek(source, -1, SEEK_SET), -1);
    // One byte more than the whole length back from the end lands at -1.
    EXPECT_EQ(Ogg::MemorySeek(source, -length - 1, SEEK_END), -1);
    EXPECT_EQ(Ogg::MemoryTell(source), length - 10) << "a failed seek leaves the position";

    LogRecorder log;
    ASSERT_EQ(source->Seek(0), 0) << "starts a new call with a fresh allowance";
    char buffer[4096];
    int64_t total = 0;
    for (size_t n = 1; n > 0; total += int64_t(n)) {
        // Going back to the start at the end of the image means that a read of 0 bytes can come
        // only from the limit, not from the end of the data.
        if (Ogg::MemoryTell(source) >= length) Ogg::MemorySeek(source, 0, SEEK_SET);
        // vorbisfile tells a read error from the end of data by errno, so it is cleared to show
        // that the last read set it.
        errno = 0;
        n = Ogg::MemoryRead(buffer, 1, sizeof buffer, source);
    }
    EXPECT_EQ(errno, EIO);
    EXPECT_GT(total, 16 * length);
    // The limit is 16 times the image plus a fixed margin, which the test holds only to less than
    // 5 MiB.
    EXPECT_LT(total, 16 * length + (5 << 20));
    EXPECT_EQ(log.Matching("Ogg/Vorbis stream read 16 times over in one call, given up").size(), 1u);
    // The next call may read again.
    EXPECT_EQ(source->Seek(500), 0);
    EXPECT_GT(sound.source->Read(reinterpret_cast<uint8_t*>(buffer), sizeof buffer), 0);
}

} // namespace
