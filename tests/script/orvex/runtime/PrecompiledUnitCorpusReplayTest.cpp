// Replays the fuzz corpora of the precompiled-unit reader, of packed bytes and of the text form,
// as ordinary tests under the sanitizers, and mutations of its units: flipped, cut and repeated
// bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "tests/platform/CorpusReplay.h"
#include "tests/script/orvex/runtime/fuzz/FuzzPrecompiledUnit.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which the caller checks for.
std::string CorpusFile(const char* name) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/orvex/unit-corpus/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Passes the length along, so zero bytes inside a unit don't end it.
void FeedUnit(const std::string& input) {
    FuzzPrecompiledUnit(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace

TEST(PrecompiledUnitCorpus, EveryInputReplaysCleanly) {
    // The lower bound keeps a nearly empty corpus from passing.
    EXPECT_GE(ReplayCorpus("orvex/unit-corpus", FuzzPrecompiledUnit), 4);
}

TEST(PrecompiledUnitCorpus, EveryTextInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("orvex/unit-text-corpus", FuzzPrecompiledText), 4);
}

TEST(PrecompiledUnitCorpus, MutatedUnitsAreSafe) {
    // The fixed seed repeats the same mutations on every run.
    std::mt19937 random(57);
    for (const char* seed : {"sample.records", "sample.packed"}) {
        const std::string unit = CorpusFile(seed);
        // An empty seed would make the remainders below divide by zero.
        ASSERT_FALSE(unit.empty()) << seed;
        for (int round = 0; round < 400; ++round) {
            std::string input = unit;
            switch (round % 3) {
            case 0:
                for (int edits = 1 + random() % 4; edits > 0; --edits)
                    input[random() % input.size()] = static_cast<char>(random());
                break;
            case 1:
                // Keeps 0 to size - 1 bytes, so the input always gets shorter.
                input.resize(random() % input.size());
                break;
            default: {
                const size_t at = random() % input.size();
                // Repeats up to 63 bytes in place; substr stops at the end, so fewer are repeated
                // near it.
                input.insert(at, input.substr(at, random() % 64));
            }
            }
            FeedUnit(input);
        }
    }
}
