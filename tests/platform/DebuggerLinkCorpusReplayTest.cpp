// Replays the fuzz corpus of the debugger link's messages and the network files' answers as an
// ordinary test under the sanitizers.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/platform/fuzz/FuzzDebuggerLinkInput.h"

TEST(DebuggerLinkCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("platform/debugger-link-corpus", FuzzDebuggerLinkInput), 7);
}
