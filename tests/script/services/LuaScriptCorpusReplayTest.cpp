// Replays the Lua analysis fuzz corpus under the sanitizers.
#include <gtest/gtest.h>

#include "fuzz/FuzzLuaScriptInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(LuaScriptCorpus, EveryInputIsAnalysedWithoutFault) {
    EXPECT_GE(ReplayCorpus("lua/lua-script-corpus", FuzzLuaScriptInput), 5);
}
