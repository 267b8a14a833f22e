// Replays the fuzz corpora of object zips, of the files beside a project and of the editor's own
// files.
#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "tests/editor/app/fuzz/FuzzEditorFiles.h"
#include "tests/editor/app/fuzz/FuzzObjectZipInput.h"
#include "tests/editor/app/fuzz/FuzzProjectSideFiles.h"
#include "tests/platform/CorpusReplay.h"

TEST(ObjectZipCorpusReplay, EveryZipUnpacksBelowItsFolderOrIsRefused) {
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    EXPECT_GE(ReplayCorpus("editor/object-zip-corpus", FuzzObjectZipInput), 3);
    SetLogLevel(level);
}

TEST(ProjectSideFilesCorpusReplay, EverySessionAndBreakpointsInputReadsBackAsWritten) {
    EXPECT_GE(ReplayCorpus("editor/side-files-corpus", FuzzProjectSideFiles), 5);
}

TEST(EditorFilesCorpusReplay, EveryLanguageImageListAndLayoutInputLoadsOrIsRefused) {
    const int32_t level = GetLogLevel();
    EXPECT_GE(ReplayCorpus("editor/editor-files-corpus", FuzzEditorFiles), 4);
    SetLogLevel(level);
}
