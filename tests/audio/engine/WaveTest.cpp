// The WAV source: sample widths, chunk walking, header checks and real files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "SoundFixtures.h"
#include "audio/engine/AudioDataSourceWave.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

using soundengine::AudioDataSource;
using soundengine::CreateAudioDataSource;

namespace {

// The source over an image that lives as long as it does.
struct ImageSound {
    // The source is made from the member, since the parameter has been moved from by then.
    explicit ImageSound(std::string bytes) : image(std::move(bytes)) {
        source.reset(
            CreateAudioDataSource(reinterpret_cast<const uint8_t*>(image.data()), static_cast<int64_t>(image.size())));
    }
    explicit operator bool() const { return source != nullptr; }
    AudioDataSource* operator->() const { return source.get(); }
    AudioDataSource& operator*() const { return *source; }
    std::string image;
    std::unique_ptr<AudioDataSource> source;
};

// The result is built straight in the caller's variable. A move could shift the bytes of a short
// string and leave the source with a stale pointer.
ImageSound WaveOpen(const std::string& image) {
    return ImageSound(image);
}

std::vector<int16_t> WaveSamples(AudioDataSource& source) {
    const std::string bytes = ReadAll(source, 64);
    std::vector<int16_t> samples(bytes.size() / 2);
    // Copied as they are, so the samples come out right on a little-endian machine.
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::string Floats(std::initializer_list<float> values) {
    std::string bytes;
    for (float v : values) bytes.append(reinterpret_cast<const char*>(&v), 4);
    return bytes;
}

struct WidthCase {
    const char* name;
    uint16_t tag;
    int16_t bits;
    // Raw sample bytes, built with an explicit length where they may hold zeros that would end a C
    // string.
    std::string samples;
    std::vector<int16_t> expected;
};

TEST(WaveSource, EverySampleWidthConvertsToSixteenBits) {
    // 8-bit samples are unsigned around 0x80, so 0xFF gives (255 - 128) * 256 = 32512. Wider
    // integers keep their top two bytes: 11 22 33 becomes 0x3322. Floats are scaled by 32767 and
    // cut towards zero, so 0.5 gives 16383; values out of range are clamped and NaN becomes 0.
    const WidthCase cases[] = {
        {"8-bit", 1, 8, std::string("\x80\xFF\x00", 3), {0, 32512, -32768}},
        {"16-bit", 1, 16, std::string("\x34\x12\xFF\xFF", 4), {0x1234, -1}},
        {"24-bit", 1, 24, std::string("\x11\x22\x33\xAA\xBB\xCC", 6), {0x3322, static_cast<int16_t>(0xCCBB)}},
        {"32-bit", 1, 32, std::string("\x01\x02\x44\x55", 4), {0x5544}},
        {"float", 3, 32, Floats({1.0f, -1.0f, 0.5f, 2.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}),
         {32767, -32767, 16383, 32767, -32768, 0}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = WaveOpen(MakeWave(c.tag, 1, 8000, c.bits, c.samples));
        ASSERT_TRUE(source);
        EXPECT_EQ(WaveSamples(*source), c.expected);
    }
}

TEST(WaveSource, ChunksAreWalkedWithoutPadBytes) {
    const std::string samples("\x01\x00\x02\x00", 4);
    auto withList = WaveOpen(MakeWave(1, 1, 8000, 16, samples, Chunk("LIST", "INFOsome")));
    ASSERT_TRUE(withList);
    EXPECT_EQ(WaveSamples(*withList), (std::vector<int16_t>{1, 2}));
    // The junk chunk takes 8 + 3 bytes from offset 36, so data starts at 47. A reader that skipped
    // a pad byte would look at 48 and miss it.
    auto withOdd = WaveOpen(MakeWave(1, 1, 8000, 16, samples, Chunk("junk", "odd")));
    ASSERT_TRUE(withOdd);
    EXPECT_EQ(WaveSamples(*withOdd), (std::vector<int16_t>{1, 2}));
}

TEST(WaveSource, MalformedImagesAreRefused) {
    const std::string good = MakeWave(1, 2, 44100, 16, std::string(64, '\1'));
    struct Case {
        const char* name;
        std::string image;
        const char* message; // logged line, or null for none
    };
    std::string pastEnd = good;
    // The data size is the last field before the 64 samples, hence 64 + 4 from the end.
    pastEnd.replace(pastEnd.size() - 64 - 4, 4, Le32(65)); // data one byte longer than the image
    std::string hugeChunk = MakeWave(1, 2, 44100, 16, std::string(64, '\1'), Chunk("LIST", "abcd"));
    // The extra chunk starts at 36, after the 12-byte RIFF header and the 24-byte fmt chunk, with
    // its size 4 bytes on. In 32 bits, 44 + 0xFFFFFFF0 would wrap to 28, back inside the image.
    hugeChunk.replace(36 + 4, 4, Le32(0xFFFFFFF0u));
    const auto withFmt = [](int16_t channels, uint32_t rate, int16_t bits) {
        return MakeWave(1, channels, rate, bits, std::string(64, '\1'));
    };
    std::string shortFmt = "WAVE" + Chunk("fmt ", std::string(14, '\1')) + Chunk("data", std::string(16, '\0'));
    shortFmt = "RIFF" + Le32(static_cast<uint32_t>(shortFmt.size())) + shortFmt;
    // Bytes 20 to 35 of the good image are its fmt body, so the missing data chunk is the only
    // thing wrong.
    std::string noData = "WAVE" + Chunk("fmt ", good.substr(20, 16)) + Chunk("LIST", std::string(16, '\0'));
    noData = "RIFF" + Le32(static_cast<uint32_t>(noData.size())) + noData;
    // The widths in the names are bytes per sample: 4 bits give 0 and 40 bits give 5. Cases with a
    // null message must be refused without any log line.
    const Case cases[] = {
        {"29 bytes", good.substr(0, 29), nullptr},
        {"not WAVE", "RIFF" + Le32(100) + "AVI " + std::string(40, '\0'), "Error: RIFF file but not a wave file"},
        {"data past the image", pastEnd, nullptr},
        {"chunk size past the image", hugeChunk, nullptr},
        {"fmt under 16 bytes", shortFmt, nullptr},
        {"no data chunk", noData, nullptr},
        {"no channels", withFmt(0, 44100, 16), nullptr},
        {"negative channels", withFmt(-2, 44100, 16), nullptr},
        {"rate 0", withFmt(2, 0, 16), nullptr},
        {"width 0", withFmt(2, 44100, 4), nullptr},
        {"width 5", withFmt(2, 44100, 40), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogRecorder log;
        EXPECT_FALSE(WaveOpen(c.image));
        if (c.message)
            EXPECT_EQ(log.Matching(c.message).size(), 1u);
        else
            EXPECT_TRUE(log.Lines().empty());
    }
    LogRecorder log;
    // Opened directly, because the engine chooses the opener by the first bytes and RIFX would not
    // lead to this one.
    soundengine::AudioDataSourceWave direct;
    const std::string notRiff = "RIFX" + good.substr(4);
    EXPECT_FALSE(direct.Open(reinterpret_cast<const uint8_t*>(notRiff.data()), static_cast<int64_t>(notRiff.size())));
    EXPECT_EQ(log.Matching("Error: not a RIFF file").size(), 1u);
}

TEST(WaveSource, SeekPositionDurationAndDescription) {
    auto source = WaveOpen(MakeWave(1, 2, 44100, 16, std::string(44100 * 4 * 2, '\0'))); // two seconds
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetDuration(), 2000);
    source->Seek(1000);
    // The position counts bytes: one second is 44100 frames of 4 bytes.
    EXPECT_EQ(source->position, 176400);
    EXPECT_EQ(source->GetPosition(), 1000);
    // 176400 bytes a second are 1411.2 kilobits, shown without the fraction.
    EXPECT_EQ(source->Describe(), "WAV 16-Bit Signed 44100Hz Channels:2 2.00s 1411kb/s");
    source->Seek(-5);
    EXPECT_EQ(source->position, 0);
    // This would be about 1.76e14 bytes in, more than 32 bits can hold.
    source->Seek(1000000000000LL); // far past the end: nothing more to read
    uint8_t buffer[16];
    EXPECT_EQ(source->Read(buffer, 16), 0);
    EXPECT_EQ(source->bufferFormat, 0x1103);
}

TEST(WaveSource, RealFilesReadAsSoxConvertsThem) {
    TempFolder folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/sounds/alsa")) {
        // The count rises only for .wav files and goes on past the third, though only the first
        // three found are compared.
        if (entry.path().extension() != ".wav" || ++files > 3) continue;
        SCOPED_TRACE(entry.path().string());
        const std::string raw = folder.Os("reference.raw");
        ASSERT_TRUE(RunTool("sox '" + entry.path().string() + "' -t raw -e signed -b 16 -L '" + raw + "'"));
        OpenedSound sound(entry.path().string());
        ASSERT_TRUE(sound.source);
        EXPECT_EQ(sound.source->sampleRate, 48000);
        EXPECT_EQ(ReadAll(*sound.source), ReadFileBytes(raw));
    }
    // Fails when fewer than three files were there, so the loop cannot pass by comparing nothing.
    EXPECT_GE(files, 3);
}

} // namespace
