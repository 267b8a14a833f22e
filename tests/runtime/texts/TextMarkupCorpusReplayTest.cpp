// Replays the fuzz corpus of game-text markup as an ordinary test under the sanitizers.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/runtime/texts/fuzz/FuzzTextMarkupInput.h"

TEST(TextMarkupCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("runtime/text-markup-corpus", FuzzTextMarkupInput), 4);
}
