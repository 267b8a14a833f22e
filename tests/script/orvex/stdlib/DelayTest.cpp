// Suspending functions: Delay and NextFrame hand the function's state machine to the delayed
// calls, which resume it in order as frame time passes.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"
#include "tests/script/orvex/stdlib/LibraryCases.h"

namespace {

// Each step appends a digit to trace: the walk's index plus one, then 9 when it ends.
const char* const Walks =
    "class Main { static int trace = 0;\n"
    "  static void Walk(int n, int ms) { for (int i = 0; i < n; i++) { trace = trace * 10 + i + 1; "
    "Delay(ms); }\n"
    "    trace = trace * 10 + 9; }\n"
    "  static void Frames() { trace = trace * 10 + 5; NextFrame(); trace = trace * 10 + 6; }\n"
    "  static int Start() { Walk(3, 10); return trace; }\n"
    "  static int StartFrames() { Frames(); return trace; }\n"
    "  static int Trace() { return trace; } }\n";

class Delays : public ::testing::TestWithParam<bool> {};

// Walk runs up to its first Delay inside Start, so Start already returns 1 while the rest of the
// loop waits.
TEST_P(Delays, ADelayInsideALoopResumesInOrder) {
    ASSERT_TRUE(LoadStandardLibrary());
    CompiledUnit unit(Walks, GetParam());
    ASSERT_TRUE(unit.compiled);
    // Taken after compiling and before the first call, so the difference is what the suspended
    // function holds.
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("Main", "Start"), 1);
    EXPECT_EQ(PendingScriptDelays(), 1);
    RunScriptDelays(6);
    EXPECT_EQ(unit.Run("Main", "Trace"), 1); // 4 ms still to wait
    // 6 + 6 ms passes the 10 ms wait: the loop goes on with i = 1, appends 2 and waits again.
    RunScriptDelays(6);
    EXPECT_EQ(unit.Run("Main", "Trace"), 12);
    RunScriptDelays(10);
    EXPECT_EQ(unit.Run("Main", "Trace"), 123);
    // The third Delay follows the digit 3, so the closing 9 needs one more step after the last
    // iteration.
    RunScriptDelays(10);
    EXPECT_EQ(unit.Run("Main", "Trace"), 1239);
    EXPECT_EQ(PendingScriptDelays(), 0);
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(Delays, NextFrameResumesAtTheNextStep) {
    ASSERT_TRUE(LoadStandardLibrary());
    CompiledUnit unit(Walks, GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("Main", "StartFrames"), 5);
    // No time passes, yet the function resumes: NextFrame waits for the next step, not for a
    // duration.
    RunScriptDelays(0);
    EXPECT_EQ(unit.Run("Main", "Trace"), 56);
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(Delays, ClearingReleasesTheWaitingFunctions) {
    ASSERT_TRUE(LoadStandardLibrary());
    CompiledUnit unit(Walks, GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("Main", "Start"), 1);
    // Shows that the waiting function really holds an object; without this the equality after
    // clearing could pass with nothing to release.
    EXPECT_GT(LiveScriptObjects(), live);
    ClearScriptDelays();
    EXPECT_EQ(PendingScriptDelays(), 0);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// The flag goes to CompiledUnit, where true selects the interpreter.
INSTANTIATE_TEST_SUITE_P(Modes, Delays, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Interpreted" : "MachineCode");
});

} // namespace
