// Replays the fuzz corpus of what players send to the editor's debugger server as an ordinary
// test under the sanitizers.
#include <gtest/gtest.h>

#include "tests/editor/debugger/fuzz/FuzzDebugServerInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(DebugServerCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("editor/debugger-server-corpus", FuzzDebugServerInput), 8);
}
