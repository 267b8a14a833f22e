// Replays the fuzz corpus of the picture readers as an ordinary test, so that every input
// that once mattered keeps running under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MessageLog.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/graphics/pictures/fuzz/FuzzPictureInput.h"
#include "tests/platform/CorpusReplay.h"

TEST(PictureCorpus, EveryInputReplaysCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_TEST_DATA) / "graphics" / "picture-corpus";
    const int32_t level = GetLogLevel();
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::vector<uint8_t> bytes = ReadPictureBytes(entry.path().string());
        FuzzPictureInput(bytes.data(), bytes.size());
        ++replayed;
    }
    SetLogLevel(level);
    EXPECT_GE(replayed, 20);
}

TEST(PictureCorpus, EverySvgInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("graphics/svg-corpus", FuzzSvgInput), 4);
}
