// Replays the game-load fuzz corpus as an ordinary test, so that every project file that once
// found a fault keeps loading, upgraded and checked, without one under the sanitizers.
#include <gtest/gtest.h>

#include "tests/data/game/fuzz/FuzzGameProject.h"
#include "tests/platform/CorpusReplay.h"

TEST(GameProjectCorpus, InputsLoadWithoutAFault) {
    EXPECT_GE(ReplayCorpus("game/game-project-corpus", FuzzGameProject), 3);
}
