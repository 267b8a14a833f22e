// Replays the text import's fuzz corpus as an ordinary test, so that every translation file that
// once found a fault keeps being read without one under the sanitizers.
#include <gtest/gtest.h>

#include "tests/editor/build/fuzz/FuzzTextImport.h"
#include "tests/platform/CorpusReplay.h"

TEST(TextImportCorpus, InputsAreReadWithoutAFault) {
    EXPECT_GE(ReplayCorpus("editor/text-import-corpus", FuzzTextImport), 3);
}
