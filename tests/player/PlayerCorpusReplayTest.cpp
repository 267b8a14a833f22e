// Replays the fuzz corpora of the command line, config.ini, the controller mapping file and the
// developer console as ordinary tests under the sanitizers.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/player/fuzz/PlayerFuzzSteps.h"

TEST(PlayerCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("player/command-line-corpus", FuzzCommandLineInput), 3);
    EXPECT_GE(ReplayCorpus("player/config-ini-corpus", FuzzPlayerConfigInput), 2);
    EXPECT_GE(ReplayCorpus("player/controller-mappings-corpus", FuzzControllerMappingsInput), 2);
    EXPECT_GE(ReplayCorpus("player/console-corpus", FuzzConsoleInput), 4);
}
