// Replays the fuzz corpus of the bus and mixer settings text as an ordinary test under the
// sanitizers.
#include <gtest/gtest.h>

#include "tests/audio/bus/fuzz/FuzzBusSettingsInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(BusSettingsCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("audio/bus-settings-corpus", FuzzBusSettingsInput), 8);
}
