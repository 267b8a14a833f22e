// The utf8 pattern matcher on its fuzz corpus: every input runs without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzUtf8PatternInput.h"

namespace {

TEST(Utf8PatternCorpus, EveryInputRunsWithoutAFault) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QEL_TEST_DATA "/lua/pattern-corpus")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        FuzzUtf8PatternInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
}

} // namespace
