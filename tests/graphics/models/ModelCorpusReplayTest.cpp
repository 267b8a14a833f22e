// Replays the model import's fuzz corpus as an ordinary test.
#include <gtest/gtest.h>

#include "tests/graphics/models/fuzz/FuzzModelImport.h"
#include "tests/platform/CorpusReplay.h"

TEST(ModelCorpusReplayTest, EveryCorpusModelLoadsOrIsRefusedWithoutFault) {
    EXPECT_GE(ReplayCorpus("graphics/models/fuzz-corpus", FuzzModelImport), 8);
}
