// Replays the fuzz corpus of the skeleton readers as an ordinary test, so that every input
// that once found a fault keeps being read without one under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSkeletonInput.h"
#include "platform/MessageLog.h"

TEST(SkeletonCorpus, EveryInputIsReadWithoutAFault) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_SKELETON_TEST_DIR) / "corpus";
    const int32_t level = GetLogLevel();
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        FuzzSkeletonInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    SetLogLevel(level);
    EXPECT_GE(inputs, 6);
}
