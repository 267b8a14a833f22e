// Replays the fuzz corpora of the lip-sync cue, kerning and TrueType readers as ordinary tests
// under the sanitizers; the TrueType reader also gets a font Debian ships, whole and cut short.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/CorpusReplay.h"
#include "tests/text/fuzz/TextFuzzSteps.h"

TEST(TextCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("text/lipsync-corpus", FuzzLipSyncInput), 3);
    EXPECT_GE(ReplayCorpus("text/kerning-corpus", FuzzKerningInput), 4);
    EXPECT_GE(ReplayCorpus("text/truetype-corpus", FuzzTrueTypeInput), 1);
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 1000u);
    for (const size_t size : {font.size(), font.size() / 2, size_t(600)})
        FuzzTrueTypeInput(reinterpret_cast<const uint8_t*>(font.data()), size);
}
