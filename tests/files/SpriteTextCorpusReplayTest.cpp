// Replays the fuzz corpus of the sprite's script text as an ordinary test under the sanitizers.
#include <gtest/gtest.h>

#include "tests/files/fuzz/FuzzSpriteTextInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(SpriteTextCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("files/sprite-text-corpus", FuzzSpriteTextInput), 4);
}
