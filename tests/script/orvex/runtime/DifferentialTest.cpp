// Random well-typed int programs (assignments, if/else, counted loops with break, expressions
// over every int operator) compiled through the driver: machine code, the interpreter and the
// same program evaluated here must agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/script/orvex/runtime/RuntimeTestSupport.h"
#include "tests/script/orvex/runtime/fuzz/FuzzCompileUnit.h"
#include "tests/script/orvex/runtime/fuzz/RandomIntProgram.h"

namespace {

TEST(Differential, RandomIntProgramsAgreeOnBothBackEndsAndWithCpp) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        RandomIntProgram maker([&] { return static_cast<uint32_t>(random()); });
        int32_t expected = 0;
        const std::string source = maker.Make(expected);
        CompiledUnit native(source, false);
        ASSERT_TRUE(native.compiled) << source;
        EXPECT_EQ(native.Run("Main", "Run"), expected) << source;
        CompiledUnit interpreted(source, true);
        ASSERT_TRUE(interpreted.compiled) << source;
        EXPECT_EQ(interpreted.Run("Main", "Run"), expected) << source;
    }
}

// The fuzz step aborts on a disagreement; short, empty and patterned inputs choose programs too.
TEST(Differential, TheFuzzStepTakesAnyInput) {
    const std::string inputs[] = {"",
                                  "\x01",
                                  std::string(64, '\xff'),
                                  std::string(200, '\x03'),
                                  "\x00\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00\x03",
                                  "differential programs"};
    for (const std::string& input : inputs)
        FuzzDifferentialProgram(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace
