// Replays the fuzz corpora of the project readers as ordinary tests, so that every input that
// once found a fault keeps being read without one under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/ProjectFuzzInput.h"

namespace {

template <class Read> int Replay(const char* kind, Read read) {
    const std::filesystem::path corpus = std::filesystem::path(QEL_TEST_DATA) / "project-corpus" / kind;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        SCOPED_TRACE(entry.path().filename().string());
        read(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ++inputs;
    }
    return inputs;
}

} // namespace

TEST(ProjectCorpus, XmlInputsAreReadWithoutAFault) {
    EXPECT_GE(Replay("xml", FuzzXmlProjectInput), 8);
}

TEST(ProjectCorpus, BinaryInputsAreReadWithoutAFault) {
    EXPECT_GE(Replay("binary", FuzzBinaryProjectInput), 8);
}
