// The FFmpeg source: channel choice, full-length decoding, seeking and description.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "SoundFixtures.h"
#include "audio/engine/AudioDataSourceFFMPEG.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// A VOC image with one typed sound block: rate, bits, channels, codec, then the sample bytes.
std::string MakeVoc(uint32_t rate, uint8_t bits, uint8_t channels, uint8_t codec,
                    const std::string& samples) {
    const uint32_t size = 12 + static_cast<uint32_t>(samples.size());
    std::string image = std::string("Creative Voice File\x1a\x1a\x00\x0a\x01\x29\x11", 26);
    image += std::string{'\x09', char(size), char(size >> 8), char(size >> 16)} + Le32(rate);
    image += std::string{char(bits), char(channels), char(codec), '\0', '\0', '\0', '\0', '\0'};
    return image + samples + std::string(1, '\0');
}

bool OpensInFFmpeg(const std::string& image) {
    soundengine::AudioDataSourceFFMPEG source;
    return source.Open(reinterpret_cast<const uint8_t*>(image.data()), static_cast<int64_t>(image.size()));
}

class FFmpegTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder();
        const std::string tone = " -f lavfi -i sine=frequency=440:duration=1:sample_rate=44100 ";
        ASSERT_TRUE(RunTool("ffmpeg -y" + tone + "-ac 1 -c:a libmp3lame '" + Path("mono.mp3") + "'"));
        ASSERT_TRUE(RunTool("ffmpeg -y" + tone + "-ac 2 -c:a libmp3lame '" + Path("stereo.mp3") + "'"));
        ASSERT_TRUE(RunTool("ffmpeg -y" + tone + "-ac 6 -c:a flac '" + Path("surround.flac") + "'"));
        // Two seconds at 44.1 kHz in frames of 4096 samples.
        ASSERT_TRUE(RunTool("sox -n -r 44100 -c 2 -b 16 '" + Path("long.wav") + "' synth 2 sine 300"));
        ASSERT_TRUE(RunTool("flac -s -f -b 4096 -o '" + Path("long.flac") + "' '" + Path("long.wav") + "'"));
        // One second at 44.1 kHz followed by one at 22.05 kHz in the same stream.
        for (const char* rate : {"44100", "22050"})
            ASSERT_TRUE(RunTool(
                std::string("ffmpeg -y -f lavfi -i sine=frequency=440:duration=1:sample_rate=") + rate +
                " -ac 2 -c:a libmp3lame -write_xing 0 -id3v2_version 0 '" + Path(rate) + ".mp3'"));
        WriteBytes(Path("both.mp3"), ReadFileBytes(Path("44100.mp3")) + ReadFileBytes(Path("22050.mp3")));
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static std::string Path(const std::string& name) { return folder->Os(name); }
    static TempFolder* folder;
};

TempFolder* FFmpegTest::folder = nullptr;

TEST_F(FFmpegTest, MonoMp3StaysMonoFromTheFirstRead) {
    OpenedSound sound(Path("mono.mp3"));
    ASSERT_TRUE(sound.source);
    uint8_t buffer[64];
    ASSERT_EQ(sound.source->Read(buffer, sizeof buffer), 64);
    EXPECT_EQ(sound.source->channels, 1);
    EXPECT_EQ(sound.source->sampleRate, 48000);
    EXPECT_EQ(sound.source->bufferFormat, 0x1101);
    const size_t frames = 32 + ReadAll(*sound.source).size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 48000.0, 48000 * 0.06)
        << "about one second, with the codec's padding";
}

TEST_F(FFmpegTest, SurroundReadsAsStereo) {
    OpenedSound sound(Path("surround.flac"));
    ASSERT_TRUE(sound.source);
    const std::string pcm = ReadAll(*sound.source);
    EXPECT_EQ(sound.source->channels, 2);
    EXPECT_EQ(sound.source->bufferFormat, 0x1103);
    EXPECT_NEAR(static_cast<double>(pcm.size() / 4), 48000.0, 100.0);
    int16_t peak = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, pcm.data() + i, 2);
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    }
    EXPECT_GT(peak, 1000);
}

TEST_F(FFmpegTest, LargeFlacFramesDecodeTheirFullLength) {
    OpenedSound sound(Path("long.flac"));
    ASSERT_TRUE(sound.source);
    for (const int32_t chunk : {8192, 1000}) {
        sound.source->Seek(0);
        const std::string pcm = ReadAll(*sound.source, chunk);
        SCOPED_TRACE(chunk);
        EXPECT_NEAR(static_cast<double>(pcm.size() / 4), 96000.0, 64.0) << "two seconds at 48 kHz";
    }
    sound.source->Seek(1500);
    EXPECT_NEAR(static_cast<double>(ReadAll(*sound.source).size() / 4), 24000.0, 4096 * 48.0 / 44.1 + 64);
}

TEST_F(FFmpegTest, RateChangeInsideTheStreamRebuildsTheResampler) {
    OpenedSound sound(Path("both.mp3"));
    ASSERT_TRUE(sound.source);
    const double frames = static_cast<double>(ReadAll(*sound.source).size() / 4);
    // The ffmpeg tool's own conversion of the same stream as the reference length.
    ASSERT_TRUE(RunTool("ffmpeg -y -i '" + Path("both.mp3") + "' -f s16le -ar 48000 -ac 2 '" +
                        Path("both.raw") + "'"));
    const double expected = static_cast<double>(ReadFileBytes(Path("both.raw")).size() / 4);
    EXPECT_GT(expected, 96000.0) << "both seconds at 48 kHz";
    EXPECT_NEAR(frames, expected, 64.0);
}

// What a command writes to its standard output, or an empty text when it fails.
std::string ToolOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    return pclose(pipe) == 0 ? text : std::string();
}

std::vector<int16_t> FFmpegSamples(const std::string& bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The file as the source reads it, sample by sample against the ffmpeg tool's own 16-bit
// 48 kHz conversion of it into the given channel layout of so many channels.
void ExpectReadsAsTheToolConvertsIt(const std::string& file, const char* layout, int channels) {
    const std::string reference = file + ".raw";
    ASSERT_TRUE(RunTool("ffmpeg -y -i '" + file + "' -af aresample=osr=48000:ochl=" + layout + " -f s16le '" +
                        reference + "'"));
    OpenedSound sound(file);
    ASSERT_TRUE(sound.source);
    const std::vector<int16_t> read = FFmpegSamples(ReadAll(*sound.source, 1000));
    EXPECT_EQ(sound.source->channels, channels);
    const std::vector<int16_t> expected = FFmpegSamples(ReadFileBytes(reference));
    ASSERT_GT(expected.size(), 10000u);
    ASSERT_EQ(read.size(), expected.size());
    size_t differing = 0;
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i] != expected[i] && differing++ < 3)
            ADD_FAILURE() << "sample " << i << ": " << read[i] << " against " << expected[i];
    EXPECT_EQ(differing, 0u);
}

// Every sample format that FFmpeg's decoders hand over, in mono, stereo and 5.1. A mono 16-bit
// FLAC at 48 kHz read twice the bytes of its first frame: the size of an output frame was taken
// before that frame chose one channel. The 44.1 kHz files go through the rate converter, which
// both sides take from the same library with the same settings: no sample may differ.
TEST_F(FFmpegTest, EverySampleFormatAndLayoutReadsAsTheFfmpegToolConvertsIt) {
    const struct {
        const char* file;
        const char* encoder;
        const char* decodedAs;
        int rate;
    } formats[] = {
        {"u8.w64", "pcm_u8", "u8", 48000},
        {"s16.w64", "pcm_s16le", "s16", 48000},
        {"s32.w64", "pcm_s32le", "s32", 48000},
        {"s64.w64", "pcm_s64le", "s64", 48000},
        {"flt.w64", "pcm_f32le", "flt", 48000},
        {"dbl.w64", "pcm_f64le", "dbl", 48000},
        {"s16.flac", "flac -sample_fmt s16", "s16", 48000},
        {"s32.flac", "flac -sample_fmt s32", "s32", 48000},
        {"s16p.wv", "wavpack -sample_fmt s16p", "s16p", 48000},
        {"s32p.wv", "wavpack -sample_fmt s32p", "s32p", 48000},
        {"fltp.wv", "wavpack -sample_fmt fltp", "fltp", 48000},
        {"fltp.ac3", "ac3", "fltp", 48000},
        {"resampled.flac", "flac -sample_fmt s16", "s16", 44100},
    };
    // More than two channels are mixed to the stereo downmix pair.
    const struct {
        const char* name;
        int channels;
        const char* readLayout;
        int readChannels;
    } layouts[] = {{"mono", 1, "mono", 1}, {"stereo", 2, "stereo", 2}, {"5.1", 6, "downmix", 2}};
    for (const auto& layout : layouts) {
        // A tone of its own on every channel, so that a channel mixed wrongly shows.
        std::string tones;
        for (int c = 0; c < layout.channels; ++c)
            tones += (c ? "|" : "") + std::string("0.4*sin(2*PI*") + std::to_string(220 + 110 * c) + "*t)";
        for (const auto& format : formats) {
            const std::string name = std::string(layout.name) + "-" + format.file;
            SCOPED_TRACE(name);
            const std::string file = Path(name);
            ASSERT_TRUE(RunTool("ffmpeg -y -f lavfi -i 'aevalsrc=" + tones + ":c=" + layout.name +
                                ":s=" + std::to_string(format.rate) + ":d=0.3' -c:a " + format.encoder +
                                " '" + file + "'"));
            EXPECT_EQ(
                ToolOutput("ffprobe -v error -show_entries stream=sample_fmt -of csv=p=0 '" + file + "'"),
                std::string(format.decodedAs) + "\n");
            ExpectReadsAsTheToolConvertsIt(file, layout.readLayout, layout.readChannels);
        }
    }
}

TEST_F(FFmpegTest, DescriptionNamesTheDecoder) {
    OpenedSound sound(Path("stereo.mp3"));
    ASSERT_TRUE(sound.source);
    const std::string text = sound.source->Describe();
    EXPECT_EQ(text.rfind("mp3float 48000Hz 2 Channels 1.0", 0), 0u) << text;
    EXPECT_NEAR(static_cast<double>(sound.source->GetDuration()), 1000.0, 60.0);
}

TEST_F(FFmpegTest, ImagesWithoutSoundAreRefused) {
    const std::string text = "plain text that no demuxer takes for sound, repeated. plain text.";
    EXPECT_FALSE(soundengine::CreateAudioDataSource(reinterpret_cast<const uint8_t*>(text.data()),
                                                    static_cast<int64_t>(text.size())));
    std::string truncated = ReadFileBytes(Path("long.flac")).substr(0, 5000);
    std::unique_ptr<soundengine::AudioDataSource> cut(soundengine::CreateAudioDataSource(
        reinterpret_cast<const uint8_t*>(truncated.data()), static_cast<int64_t>(truncated.size())));
    if (cut) {
        EXPECT_LT(ReadAll(*cut).size(), 96000u * 4);
    }
}

// A sample rate of 1 Hz made every decoded sample 48,000 output samples, all converted at once:
// a 285-byte file took seconds and a hundred megabytes. Rates outside what sounds use are refused.
TEST_F(FFmpegTest, SampleRatesOutsideThePlayedRangeAreRefused) {
    std::string adpcm;
    for (int i = 0; i < 250; ++i)
        adpcm += char(i * 37);
    const struct {
        uint32_t rate;
        uint8_t bits, codec;
        bool opens;
    } cases[] = {{1, 2, 3, false},     {999, 8, 0, false},    {1000, 8, 0, true},      {8000, 2, 3, true},
                 {768000, 8, 0, true}, {768001, 8, 0, false}, {100000000, 8, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        LogRecorder log(LOG_ERROR);
        const bool opened = OpensInFFmpeg(MakeVoc(c.rate, c.bits, 1, c.codec, adpcm));
        EXPECT_EQ(opened, c.opens);
        if (!opened) {
            ASSERT_FALSE(log.Lines().empty());
            EXPECT_EQ(log.Lines().back(), "Sound file refused: its sample rate of " + std::to_string(c.rate) +
                                              " Hz is outside 1000 to 768000 Hz");
        }
    }
}

// Outside bytes choose only among the demuxers of sound files, not among all that FFmpeg has
// (playlists and concatenation lists among them, which open further files).
TEST_F(FFmpegTest, OnlySoundFileFormatsAreOpened) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QEL_TEST_DATA) /
                                                                 "audio/ffmpeg-sound-corpus")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(OpensInFFmpeg(ReadFileBytes(entry.path().string())));
        ++seeds;
    }
    EXPECT_GE(seeds, 7);
    ASSERT_TRUE(RunTool("ffmpeg -y -f lavfi -i sine=duration=0.2 -c:a pcm_s16le '" + Path("tone.nut") + "'"));
    LogRecorder log(LOG_WARNING);
    EXPECT_FALSE(OpensInFFmpeg(ReadFileBytes(Path("tone.nut"))))
        << "a container FFmpeg plays, but not a sound file";
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"avformat_open_input failed"});
}

// A 16-bit mono WAV at 8 kHz with an INFO list before its samples; the sizes as declared.
std::string WavWithList(uint32_t listSize, uint32_t dataSize, size_t sampleBytes) {
    std::string fmt =
        std::string("\x01\x00\x01\x00", 4) + Le32(8000) + Le32(16000) + std::string("\x02\x00\x10\x00", 4);
    std::string body = "WAVEfmt " + Le32(16) + fmt + "LIST" + Le32(listSize) + "INFOISFT" + Le32(4) + "qel!" +
                       "data" + Le32(dataSize) + std::string(sampleBytes, '\x10');
    return "RIFF" + Le32(uint32_t(body.size())) + body;
}

TEST_F(FFmpegTest, ChunksDeclaringMoreThanTheFileHoldsAreRefusedBeforeFFmpegAllocatesThem) {
    EXPECT_TRUE(OpensInFFmpeg(WavWithList(16, 1600, 1600)));
    EXPECT_TRUE(OpensInFFmpeg(WavWithList(16, 16000, 1600))) << "sample data cut short still plays";
    const auto started = std::chrono::steady_clock::now();
    LogRecorder log(LOG_ERROR);
    // A list of almost 2 GB: FFmpeg would clear that much memory for it.
    EXPECT_FALSE(OpensInFFmpeg(WavWithList(0x7600001a, 1600, 1600)));
    EXPECT_FALSE(OpensInFFmpeg(
        ReadFileBytes(std::string(QEL_TEST_DATA) + "/audio/refused/wav-list-declaring-2gb.wav")));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0],
              "FFmpeg sound refused: at byte 36 a chunk declares more bytes than the file holds");
}

} // namespace
