// Replays the particle readers' fuzz corpus as an ordinary test.
#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "tests/graphics/particles/fuzz/FuzzParticleText.h"
#include "tests/platform/CorpusReplay.h"

TEST(ParticleTextCorpusReplay, EveryParticleTextReadsOrIsRefusedWithoutFault) {
    const int32_t level = GetLogLevel();
    EXPECT_GE(ReplayCorpus("graphics/particle-text-corpus", FuzzParticleText), 6);
    SetLogLevel(level);
}
