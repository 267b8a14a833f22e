// Replays the movie fuzz corpora as ordinary tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/audio/movie/fuzz/FuzzMovieInputs.h"

namespace {

int ReplayMovieCorpus(const char* folder, void (*step)(const uint8_t*, size_t)) {
    int replayed = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QEL_TEST_DATA) / "audio" / folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        step(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    return replayed;
}

} // namespace

TEST(MovieCorpusReplayTest, EveryCorpusFileOpensOrEndsWithoutFault) {
    EXPECT_GE(ReplayMovieCorpus("movie-corpus", FuzzMovieOpenInput), 3);
}

TEST(MovieCorpusReplayTest, EverySubtitleEventGivesItsPlainText) {
    EXPECT_GE(ReplayMovieCorpus("subtitle-text-corpus", FuzzSubtitleTextInput), 3);
}
