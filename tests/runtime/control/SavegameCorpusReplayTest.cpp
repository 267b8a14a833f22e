// Replays the savegame fuzz corpus as an ordinary test, so that every input that once found a
// fault keeps loading without one under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/SavegameFuzzInput.h"

TEST(SavegameCorpus, InputsLoadWithoutAFault) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_TEST_DATA) / "runtime" / "savegame-corpus";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        SCOPED_TRACE(entry.path().filename().string());
        FuzzSavegameInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 6);
}
