// Replays the team-file fuzz corpus as an ordinary test, so that every team file that once found
// a fault keeps merging into the demo game without one under the sanitizers.
#include <gtest/gtest.h>

#include "tests/data/game/fuzz/FuzzTeamFile.h"
#include "tests/platform/CorpusReplay.h"

TEST(TeamFileCorpus, InputsMergeWithoutAFault) {
    EXPECT_GE(ReplayCorpus("game/team-file-corpus", FuzzTeamFile), 2);
}
