// Replays the fuzz corpus of the editor's XML readers as an ordinary test under the sanitizers.
#include <gtest/gtest.h>

#include "tests/editor/objects/fuzz/FuzzEditorXmlReaders.h"
#include "tests/platform/CorpusReplay.h"

TEST(EditorXmlCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("editor/xml-readers-corpus", FuzzEditorXmlReaders), 6);
}
