// Replays the map loader's fuzz corpus as an ordinary test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/runtime/tilemaps/fuzz/FuzzTmxMapInput.h"

TEST(TmxCorpusReplayTest, EveryCorpusMapLoadsOrIsRefusedWithoutFault) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_TEST_DATA) / "runtime" / "tmx-corpus";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        FuzzTmxMapInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    EXPECT_GE(replayed, 6);
}
