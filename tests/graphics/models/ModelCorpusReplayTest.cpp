// Replays the model import's fuzz corpus as an ordinary test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/models/TModelRegistry.h"
#include "tests/graphics/models/fuzz/FuzzModelImport.h"

TEST(ModelCorpusReplayTest, EveryCorpusModelLoadsOrIsRefusedWithoutFault) {
    const std::filesystem::path corpus =
        std::filesystem::path(QEL_TEST_DATA) / "graphics" / "models" / "fuzz-corpus";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        FuzzModelImport(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    EXPECT_GE(replayed, 8);
}
