// Replays the fuzz corpus of object paths and references as an ordinary test under the
// sanitizers.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/lua/fuzz/FuzzObjectPathInput.h"

TEST(ObjectPathCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("lua/object-path-corpus", FuzzObjectPathInput), 5);
}
