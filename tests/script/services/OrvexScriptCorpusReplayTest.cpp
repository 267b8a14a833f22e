// Replays the Orvex analysis fuzz corpus under the sanitizers.
#include <gtest/gtest.h>

#include "fuzz/FuzzOrvexScriptInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(OrvexScriptCorpus, EveryInputIsAnalysedWithoutFault) {
    EXPECT_GE(ReplayCorpus("orvex/orvex-script-corpus", FuzzOrvexScriptInput), 5);
}
