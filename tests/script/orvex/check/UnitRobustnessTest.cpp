// Whole units of real scripts checked as the compile driver checks them, with every check
// installed: classes, functions, statements and the lowering of suspending functions, twice.
// Nothing may crash or leak, and the second pass adds nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "script/orvex/compiler/ClassDef.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

// The classes made while checking (template instances, closures, state machines) print too.
// Returns the number of state-machine classes made.
size_t CheckTwiceAndPrint(const std::string& source) {
    CheckedUnit unit(source);
    unit.CheckAll();
    const size_t reported = unit.context.diagnostics.size();
    unit.CheckAll();
    EXPECT_EQ(unit.context.diagnostics.size(), reported) << source;
    size_t machines = 0;
    for (auto& cls : unit.context.ownedClasses) {
        EXPECT_FALSE(cls->Print(0).empty());
        if (NameOf(cls->symbol).rfind("oqStateMachine", 0) == 0) ++machines;
    }
    return machines;
}

TEST(UnitRobustness, SampleScript) {
    CheckTwiceAndPrint(std::string(CoroutineBases) + ReadOrvexFixture("sample.oq"));
}

TEST(UnitRobustness, AcceptedGrammarCases) {
    std::istringstream lines(ReadOrvexFixture("grammar_cases.txt"));
    std::string line;
    size_t units = 0;
    while (std::getline(lines, line)) {
        const std::string prefix = "compileUnit + ";
        if (line.rfind(prefix, 0) != 0) continue;
        CheckTwiceAndPrint(std::string(CoroutineBases) + line.substr(prefix.size()));
        ++units;
    }
    EXPECT_GT(units, 20u);
}

// Suspension points nested in every construct the lowering knows, and in some it does not.
TEST(UnitRobustness, NestedSuspendingFunctions) {
    const char* const bodies[] = {
        "while (b) { for (int i = 0; b; i++) { if (b) { yield return i; continue; } else { break; } } }",
        "switch n { case 1: while (b) { yield return 1; if (b) { break; } } case 2: yield break; "
        "default: if (b) { continue; } }",
        "do { int k = n; if (b) { yield return k; } else { Delay(k); } } while (b);",
        "for v in e { for w in e { yield return w; } yield return v; }",
        "for v in a { yield return v; } for (;;) { Delay(1); if (b) { yield break; } }",
        "int x = 1; var f = () { return x; }; yield return x; if (b) { int y = x; yield return y; }",
        "if (b) { } else { if (b) { yield return 1; } } switch n { case 1: yield return 2; }",
        "yield return; yield break; return 1; break; continue;",
    };
    for (const char* body : bodies)
        EXPECT_EQ(CheckTwiceAndPrint(std::string(CoroutineBases) +
                                     "class C { Coroutine<int> f(bool b, int n, Enumerable<int> e, "
                                     "int[] a) { " +
                                     body + " } }"),
                  1u)
            << body;
}

} // namespace
