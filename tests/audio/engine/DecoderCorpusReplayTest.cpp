// Replays the fuzz step over a corpus made here: every truncation and header byte change of
// small WAV images, and truncations and byte changes of a small Ogg Vorbis and Opus file,
// so that malformed input keeps being read without a fault under the sanitizers.
#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "fuzz/FuzzDecoderInput.h"
#include "tests/platform/CorpusReplay.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

void Replay(const std::string& image) { FuzzDecoderInput(reinterpret_cast<const uint8_t*>(image.data()), image.size()); }

TEST(DecoderCorpus, WaveMutationsAreReadWithoutAFault) {
    LogRecorder quiet(-1);
    const std::string seeds[] = {
        MakeWave(1, 2, 44100, 16, std::string(40, '\x7F')),
        MakeWave(3, 1, 8000, 32, std::string(40, '\x7F'), Chunk("LIST", "odd")),
        MakeWave(1, 1, 11025, 24, std::string(39, '\x80')),
    };
    for (const std::string& seed : seeds) {
        for (size_t length = 0; length <= seed.size(); ++length) Replay(seed.substr(0, length));
        for (size_t at = 4; at < 48 && at < seed.size(); ++at)
            for (const char value : {'\0', '\x01', '\x7F', '\xFF'}) {
                std::string mutated = seed;
                mutated[at] = value;
                Replay(mutated);
            }
    }
}

TEST(DecoderCorpus, OggMutationsAreReadWithoutAFault) {
    TempFolder folder;
    ASSERT_TRUE(RunTool("sox -n -r 22050 -c 1 -b 16 '" + folder.Os("seed.wav") + "' synth 0.1 sine 500"));
    ASSERT_TRUE(RunTool("oggenc -Q -q 0 -o '" + folder.Os("seed.ogg") + "' '" + folder.Os("seed.wav") + "'"));
    ASSERT_TRUE(RunTool("ffmpeg -y -i '" + folder.Os("seed.wav") + "' -c:a libopus '" + folder.Os("seed.opus") + "'"));
    LogRecorder quiet(-1);
    for (const char* name : {"seed.ogg", "seed.opus"}) {
        const std::string seed = ReadFileBytes(folder.Os(name));
        ASSERT_GT(seed.size(), 100u);
        for (size_t length = 0; length <= seed.size(); length += 1 + length / 8) Replay(seed.substr(0, length));
        for (size_t at = 4; at < seed.size(); at += 1 + at / 4)
            for (const char value : {'\0', '\xFF'}) {
                std::string mutated = seed;
                mutated[at] = value;
                Replay(mutated);
            }
    }
}

TEST(DecoderCorpus, StoredInputsReplayCleanly) {
    LogRecorder quiet(-1);
    EXPECT_GE(ReplayCorpus("audio/decoder-corpus", FuzzDecoderInput), 3);
    EXPECT_GE(ReplayCorpus("audio/ffmpeg-sound-corpus", FuzzFFmpegSoundInput), 7);
}

} // namespace
