// Replays the plug-in folder fuzz corpus as an ordinary test. The fuzz step starts the editor for
// the rest of its process, so the corpus runs in a child process of its own, which ends without
// taking the editor down.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/editor/online/fuzz/FuzzPluginFolder.h"
#include "tests/platform/CorpusReplay.h"

TEST(PluginFolderCorpusReplay, EveryConfigAndEditorLuaLoadsOrFailsThePluginCleanly) {
    EXPECT_EXIT(
        {
            const int inputs = ReplayCorpus("editor/plugin-folder-corpus", FuzzPluginFolder);
            std::_Exit(inputs >= 5 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
