// Units with a piece cut out go through parser and driver without a crash or leak (the
// sanitizers watch): some still compile, the rest fail with their errors logged.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"
#include "tests/script/orvex/runtime/fuzz/FuzzCompileUnit.h"

namespace {

const char* const Sample =
    "class Main {\n"
    "  static int total;\n"
    "  static { total = 1; }\n"
    "  static int Fib(int n) { if (n < 2) { return n; } return Fib(n - 1) + Fib(n - 2); }\n"
    "  static int Run() {\n"
    "    int s = 0; for (int i = 0; i < 4; i++) { s += i; }\n"
    "    while (s > 0) { s = s - 1; if (s == 2) { break; } }\n"
    "    for i in 0...3 { total += i; }\n"
    "    switch (s) { case 2: return Fib(10) / total; default: return 0; }\n"
    "    return -1;\n"
    "  }\n"
    "}\n";

const char* const ObjectSample =
    "interface IArea { int Area(); }\n"
    "class Shape : IArea { int side; Shape(int s) { side = s; } virtual int Area() { return side * side; }\n"
    "  int Side { get { return side; } set { side = newValue; } } }\n"
    "class Twice : Shape { Twice(int s) : Shape(s) { } override int Area() { return 2 * side * side; } }\n"
    "class Main {\n"
    "  static int Run() {\n"
    "    Shape[] shapes = [new Shape(2), new Twice(3)]; int s = 0;\n"
    "    for x in shapes { IArea a = x; s += a.Area(); x.Side = x.Side + 1; }\n"
    "    Func<int, int> add = [s] (int k) => k + s; Shape none = null;\n"
    "    Shape t = none ?? shapes[0]; if (t is Twice w) { s += 100; }\n"
    "    return add(1) + t.side;\n"
    "  }\n"
    "}\n";

struct Sampled {
    const char* source;
    int64_t expected;
};

TEST(DriverRobustness, EveryCutOfAUnitCompilesOrFailsCleanly) {
    CapturedLog quiet(-1);
    for (const Sampled& sample : {Sampled{Sample, 55 / 7}, Sampled{ObjectSample, 26}}) {
        const std::string whole(sample.source);
        size_t compiled = 0;
        for (size_t cut = 0; cut <= whole.size(); cut += 3) {
            CompiledUnit unit(whole.substr(0, cut) + whole.substr(std::min(whole.size(), cut + 5)), false);
            if (unit.compiled) ++compiled;
        }
        CompiledUnit full(whole, false);
        ASSERT_TRUE(full.compiled);
        EXPECT_EQ(full.Run("Main", "Run"), sample.expected);
        EXPECT_GT(compiled, 0u);
    }
}

// The driver's fuzz step on the language sample, the units above and byte mutations of them.
TEST(DriverRobustness, TheFuzzStepTakesMutatedUnits) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/orvex/sample.oq", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string units[] = {read.str(), Sample, ObjectSample};
    ASSERT_FALSE(units[0].empty());
    const auto feed = [](const std::string& text) {
        FuzzCompileUnit(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    const int64_t live = LiveScriptObjects();
    std::mt19937 random(55);
    for (const std::string& unit : units) {
        feed(unit);
        for (int round = 0; round < 40; ++round) {
            std::string text = unit;
            for (int edits = 1 + random() % 3; edits > 0; --edits)
                text[random() % text.size()] = "{}()[];=+-*/<>!&|?:.,\"0123456789aZ \n\t\xff"[random() % 38];
            feed(text);
        }
    }
    EXPECT_EQ(LiveScriptObjects(), live);
}

} // namespace
