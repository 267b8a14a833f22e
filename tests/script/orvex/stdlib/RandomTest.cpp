// Random: the subtractive generator's first values per seed, equal seeds, the default seed, and
// samples within [0, 1).
#include <gtest/gtest.h>

#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// First(which) calls Next which + 1 times on a new generator and returns the last value, so
// First(0) is the first value of the sequence and First(2) the third. The argument must be a
// string literal, since it is joined to its neighbours at compile time, and the text ends in a
// newline so that a row's Run can follow it directly.
#define FIRST_THREE(make)                                                                                    \
    "static int First(int which) { Random r = " make "; int v = 0;\n"                                        \
    "  for (int i = 0; i <= which; i++) { v = r.Next(); } return v; }\n"

// The first three values of each sequence, from a reference implementation of the generator.
const LibraryCase RandomCases[] = {
    {"Seed5First", FIRST_THREE("new Random(5)") "static int Run() { return First(0); }", 726643700},
    {"Seed5Third", FIRST_THREE("new Random(5)") "static int Run() { return First(2); }", 564707973},
    {"NegativeSeedIsItsMagnitude", FIRST_THREE("new Random(-5)") "static int Run() { return First(1); }",
     610783965},
    {"MinValueSeedsAsMaxValue",
     FIRST_THREE("new Random(int.MinValue)") "static int Run() { return First(0); }", 1559595546},
    {"MaxValueSeed", FIRST_THREE("new Random(int.MaxValue)") "static int Run() { return First(2); }",
     1649316172},
    {"ZeroSeedDiffersFromMaxValueAtTheThird",
     FIRST_THREE("new Random(0)") "static int Run() { return First(2); }", 1649316166},
    {"DefaultSeed", FIRST_THREE("new Random()") "static int Run() { return First(0); }", 865862996},
    {"TwoGeneratorsOfOneSeedAgree",
     "static int Run() { Random a = new Random(77); Random b = new Random(77); int same = 0;\n"
     "  for (int i = 0; i < 1000; i++) { if (a.Next() == b.Next()) { same++; } } return same; }",
     1000},
    {"SamplesStayBelowOne",
     "static int Run() { Random r = new Random(1); int outside = 0; double least = double(1);\n"
     "  for (int i = 0; i < 100000; i++) { double s = r.Sample(); if (s >= double(1) || s < double(0)) { "
     "outside++; }\n"
     "    if (s < least) { least = s; } }\n"
     "  return outside * 10 + (least < 0.001d ? 1 : 0); }",
     1},
    {"LargeRangeSamplesStayWithinZeroAndOne",
     "static int Run() { Random r = new Random(3); int outside = 0; for (int i = 0; i < 10000; i++) {\n"
     "  double s = r.GetSampleForLargeRange(); if (s >= double(1) || s < double(0)) { outside++; } } return "
     "outside; }",
     0},
};

// Holds no state of its own: a row's script creates its generators itself, so no sequence carries
// on from one row to the next.
class Randoms : public ::testing::TestWithParam<LibraryCase> {};

// Each row is a test of its own, so one wrong value does not keep the other seeds from being
// checked.
TEST_P(Randoms, BothBackEndsAgreeAndLeaveNoObject) {
    RunLibraryCase(GetParam());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// a new row needs a name such as Seed5First.
INSTANTIATE_TEST_SUITE_P(Cases, Randoms, ::testing::ValuesIn(RandomCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
