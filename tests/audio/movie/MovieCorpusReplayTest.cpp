// Replays the movie fuzz corpora as ordinary tests.
#include <gtest/gtest.h>

#include "tests/audio/movie/fuzz/FuzzMovieInputs.h"
#include "tests/platform/CorpusReplay.h"

// Both tests run a corpus through its fuzz function and require ReplayCorpus to return at least 3,
// not merely to finish.
TEST(MovieCorpusReplayTest, EveryCorpusFileOpensOrEndsWithoutFault) {
    EXPECT_GE(ReplayCorpus("audio/movie-corpus", FuzzMovieOpenInput), 3);
}

TEST(MovieCorpusReplayTest, EverySubtitleEventGivesItsPlainText) {
    EXPECT_GE(ReplayCorpus("audio/subtitle-text-corpus", FuzzSubtitleTextInput), 3);
}
