// Replays the fuzz corpus of the debug session's poll and stop commands as an ordinary test
// under the sanitizers.
#include <gtest/gtest.h>

#include "tests/devtools/fuzz/FuzzDebuggerSessionInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(DebuggerSessionCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("devtools/debugger-session-corpus", FuzzDebuggerSessionInput), 6);
}
