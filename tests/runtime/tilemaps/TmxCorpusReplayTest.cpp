// Replays the map loader's fuzz corpus as an ordinary test.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/runtime/tilemaps/fuzz/FuzzTmxMapInput.h"

TEST(TmxCorpusReplayTest, EveryCorpusMapLoadsOrIsRefusedWithoutFault) {
    EXPECT_GE(ReplayCorpus("runtime/tmx-corpus", FuzzTmxMapInput), 6);
}
