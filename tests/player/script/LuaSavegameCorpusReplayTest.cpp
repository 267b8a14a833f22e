// Replays the fuzz corpora of saved Lua values and function sources as ordinary tests under
// the sanitizers.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/player/script/fuzz/LuaSavegameFuzzSteps.h"

TEST(LuaSavegameCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("lua/savegame-state-corpus", FuzzLuaSavegameStateInput), 2);
    EXPECT_GE(ReplayCorpus("lua/function-source-corpus", FuzzLuaFunctionSourceInput), 4);
}
