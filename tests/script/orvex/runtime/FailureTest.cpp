// Runtime failures: the failure line and a trace in the log, the guard's default result, and the
// program going on; guards nest and have a bound.
#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

const char* const Divisions = "class Main {\n"
                              "  static int zero;\n"
                              "  static int Divide(int a, int b) { return a / b; }\n"
                              "  static int Remainder(int a, int b) { return a % b; }\n"
                              "  static int ByZero() { return Divide(7, zero) + 1; }\n"
                              "  static int ModZero() { return Remainder(7, zero) + 1; }\n"
                              "  static int Fine() { return Divide(7, 2); }\n"
                              "}\n";

struct Failing {
    const char* entry;
    const char* line;
    const char* interpretedFrame;
    const char* nativeFrame;
};

class Failure : public ::testing::TestWithParam<bool> {};

// Each entry fails with its line in the log and a trace naming the failing function and its
// caller: interpreted innermost first with source lines, native outermost first with code offsets.
template <size_t N> void ExpectFailures(CompiledUnit& unit, const Failing (&failures)[N], bool interpreted) {
    for (const Failing& f : failures) {
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", f.entry), 0) << f.entry;
        const std::string text = log.Text();
        EXPECT_NE(text.find(f.line), std::string::npos) << text;
        if (interpreted) {
            EXPECT_NE(text.find(f.interpretedFrame), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(" line -1+0"), std::string::npos) << text;
            EXPECT_LT(text.find(std::string("Main::") + f.entry + "+0x"), text.find(f.nativeFrame)) << text;
        }
    }
}

TEST_P(Failure, DivisionByZeroFailsTheCallAndTheProgramGoesOn) {
    CompiledUnit unit(Divisions, GetParam());
    ASSERT_TRUE(unit.compiled);
    const Failing failures[] = {{"ByZero", "fail: division by zero",
                                 " Main::Divide(int, int):3\n Main::ByZero():5\n", "Main::Divide+0x"},
                                {"ModZero", "fail: division by zero",
                                 " Main::Remainder(int, int):4\n Main::ModZero():6\n", "Main::Remainder+0x"}};
    ExpectFailures(unit, failures, GetParam());
    EXPECT_EQ(unit.Run("Main", "Fine"), 3);
}

// The failing function's code was written at the call that fails: its trace is as complete.
TEST(Failure, AFailureInCodeWrittenAtItsFirstCallIsTracedToItsFunction) {
    // No static fields: nothing runs as the unit starts, so no code is written before the call.
    CompiledUnit unit("class Divider { static int Divide(int a, int b) { return a / b; } }\n"
                      "class Main { static int Zero() { return 0; }\n"
                      "  static int ByZero() { return Divider.Divide(7, Zero()) + 1; } }\n",
                      false);
    ASSERT_TRUE(unit.compiled);
    for (const char* cls : {"Main", "Divider"})
        ASSERT_EQ(FindCompiledFunctionOf(unit.Function(cls, cls[0] == 'M' ? "ByZero" : "Divide").codeItem)->codeStart,
                  0u);
    const Failing failures[] = {{"ByZero", "fail: division by zero", "", "Divider::Divide+0x"}};
    ExpectFailures(unit, failures, false);
}

// Small functions that fail: the trace names them under their caller (one of another class
// too), and what they did before the failure happened once.
TEST_P(Failure, ASmallFunctionThatFailsIsNamedInTheTraceAndItsEffectsHappenOnce) {
    CompiledUnit unit("class Main {\n"
                      "  static int[] data;\n"
                      "  static int calls;\n"
                      "  static int At(int[] a, int i) { return a[i]; }\n"
                      "  static int Counted(int[] a, int i) { calls = calls + 1; return a[i]; }\n"
                      "  static int Past() { data = new int[](2); return At(data, 2) + 1; }\n"
                      "  static int CountedPast() { data = new int[](2); return Counted(data, 5) + 1; }\n"
                      "  static int Calls() { return calls; }\n"
                      "  static int Fine() { data = [4, 5]; return At(data, 1) + Counted(data, 0); }\n"
                      "  static int Elsewhere() { data = [1, 2]; int s = 0; for (int i = 0; i < 4; i++) { s += "
                      "Cells.At(data, i); } return s; }\n"
                      "}\n"
                      "class Cells { static int At(int[] a, int i) { return a[i]; } }\n",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    const Failing failures[] = {{"Past", "rangecheck fail", " Main::At(int[], int):4\n Main::Past():6\n", "Main::At+0x"},
                                {"CountedPast", "rangecheck fail",
                                 " Main::Counted(int[], int):5\n Main::CountedPast():7\n", "Main::Counted+0x"},
                                {"Elsewhere", "rangecheck fail",
                                 " Cells::At(int[], int):12\n Main::Elsewhere():10\n", "Cells::At+0x"}};
    ExpectFailures(unit, failures, GetParam());
    EXPECT_EQ(unit.Run("Main", "Calls"), 1);
    EXPECT_EQ(unit.Run("Main", "Fine"), 9);
    EXPECT_EQ(unit.Run("Main", "Calls"), 2);
}

// Small functions that call others before they store anything: each call's work and result
// happen once, and a failure below one names it in the trace under its caller.
TEST_P(Failure, ASmallFunctionThatCallsOthersDoesItsWorkOnceAndIsNamedInTheTrace) {
    CompiledUnit unit(
        "class Main {\n"
        "  static int calls;\n"
        "  static int[] data;\n"
        "  static int Bump(int x) { calls = calls + 1; return x + 1; }\n"
        "  static int Twice(int x) { if (x > 10) { return Bump(x) * 2; } return x; }\n"
        "  static int Kept(int x) { int y = Bump(x); data[0] = y; return y; }\n"
        "  static int At(int i) { return data[i]; }\n"
        "  static int Reads(int i) { if (i > 0) { return At(i); } return 0; }\n"
        "  static int Run() { data = new int[](1); return Twice(3) + Twice(20) * 100 + Kept(5) * 10000 + "
        "data[0]; }\n"
        "  static int Fails() { return Reads(5) + 1; }\n"
        "  static int Calls() { return calls; }\n"
        "}\n",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("Main", "Run"), 64209);
    EXPECT_EQ(unit.Run("Main", "Calls"), 2);
    const Failing failures[] = {{"Fails", "rangecheck fail",
                                 " Main::At(int):7\n Main::Reads(int):8\n Main::Fails():10\n",
                                 "Main::Reads+0x"}};
    ExpectFailures(unit, failures, GetParam());
}

TEST_P(Failure, ManyFailuresInARowLeaveNothingBehind) {
    CompiledUnit unit(Divisions, GetParam());
    ASSERT_TRUE(unit.compiled);
    CapturedLog quiet(-1); // a negative level logs nothing and still jumps
    for (int i = 0; i < 100000; ++i)
        if (unit.Run("Main", "ByZero") != 0) FAIL() << i;
    EXPECT_EQ(ScriptGuardDepth(), -1);
    EXPECT_EQ(quiet.Text(), "");
    EXPECT_EQ(unit.Run("Main", "Fine"), 3);
}

TEST_P(Failure, ANullReceiverFailsTheCall) {
    CompiledUnit unit("class Box { int v; int Get() { return v; } }\n"
                      "class Shape { virtual int Area() { return 1; } } class Square : Shape { override int Area() "
                      "{ return 2; } }\n"
                      "class Main {\n"
                      "  static Box none;\n"
                      "  static int Field() { return none.v + 1; }\n"
                      "  static int Call() { return none.Get() + 1; }\n"
                      "  static int Store() { none.v = 3; return 1; }\n"
                      "  static int Cleared() { Shape s = new Square(); int n = 0; for (int i = 0; i < 5; i++) { "
                      "n += s.Area(); if (i == 2) { s = null; } } return n; }\n"
                      "  static int Fine() { Box b = new Box(); b.v = 4; return b.Get(); }\n"
                      "}\n",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    // A local of a known class that was given null fails at its next call (in a loop that goes on).
    for (const char* entry : {"Field", "Call", "Store", "Cleared"}) {
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
        const std::string text = log.Text();
        EXPECT_NE(text.find("nullcheck fail"), std::string::npos) << text;
        if (GetParam())
            EXPECT_NE(text.find(std::string(" Main::") + entry + "():"), std::string::npos) << text;
        else
            EXPECT_NE(text.find(std::string("Main::") + entry + "+0x"), std::string::npos) << text;
    }
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("Main", "Fine"), 4);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// The array lives in a static field, so that the failing calls hold no reference of their own.
TEST_P(Failure, AnIndexOutOfRangeOrABadLengthFailsTheCall) {
    CompiledUnit unit("class Main {\n"
                      "  static int[] data;\n"
                      "  static int Make() { data = new int[](3); data[2] = 9; return data[2]; }\n"
                      "  static int AtLength() { return data[3]; }\n"
                      "  static int Negative() { return data[-1]; }\n"
                      "  static int StoreOutside() { data[3] = 1; return 1; }\n"
                      "  static int BadLength() { int[] a = new int[](-1); return 1; }\n"
                      "  static int Free() { data = null; return 1; }\n"
                      "}\n",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("Main", "Make"), 9);
    for (const char* entry : {"AtLength", "Negative", "StoreOutside", "BadLength"}) {
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
        const std::string text = log.Text();
        EXPECT_NE(text.find("rangecheck fail"), std::string::npos) << entry << text;
    }
    EXPECT_EQ(unit.Run("Main", "Free"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Entries nest 1000 calls (AtTheLimit) and 1001 calls (PastTheLimit) with themselves counted; a
// leaf, which calls nothing, is not counted (LeafAtTheLimit).
const char* const Recursion =
    "class Main {\n"
    "  static int zero;\n"
    "  static int Deep(int n) { if (n == 0) { return 0; } return Deep(n - 1) + 1; }\n"
    "  static int Leaf(int n) { return n + 1; }\n"
    "  static int DeepLeaf(int n) { if (n == 0) { return Leaf(0); } return DeepLeaf(n - 1) + 1; }\n"
    "  static int LeafAtTheLimit() { return DeepLeaf(998); }\n"
    "  static int Runaway(int n) { return Runaway(n + 1) + 1; }\n"
    "  static int FailDeep(int n) { if (n == 0) { return 1 / zero; } return FailDeep(n - 1); }\n"
    "  static int AtTheLimit() { return Deep(998); }\n"
    "  static int PastTheLimit() { return Deep(999); }\n"
    "  static int Forever() { return Runaway(0); }\n"
    "  static int FailHalfway() { return FailDeep(500); }\n"
    "}\n";

TEST_P(Failure, CallsNestAtMostAThousandDeepAndAFailureReleasesTheirCount) {
    CompiledUnit unit(Recursion, GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("Main", "AtTheLimit"), 998);
    EXPECT_EQ(unit.Run("Main", "LeafAtTheLimit"), 999);
    const char* const failing[] = {"PastTheLimit", "Forever", "FailHalfway"};
    const char* const lines[] = {"fail: call depth limit of 1000 exceeded calling Main::Deep(",
                                 "fail: call depth limit of 1000 exceeded calling Main::Runaway(",
                                 "fail: division by zero"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(failing[i]);
        {
            CapturedLog log;
            EXPECT_EQ(unit.Run("Main", failing[i]), 0);
            EXPECT_NE(log.Text().find(lines[i]), std::string::npos) << log.Text().substr(0, 300);
        }
        // The calls the failure left are counted out: the full depth is available again.
        EXPECT_EQ(MirSession::Get().callDepth, 0);
        EXPECT_EQ(unit.Run("Main", "AtTheLimit"), 998);
    }
    EXPECT_EQ(ScriptGuardDepth(), -1);
}

// Run and every Dive hold a box when a call past the depth limit fails; the Digger that Dive(990)
// holds is released before the frames further out, and its destructor calls a hundred deep on the
// stack below the failure, where those frames must still be intact and no longer counted.
TEST_P(Failure, AFailurePastTheDepthLimitReleasesEveryFrameItLeavesAndTheirDestructorsCallDeep) {
    CompiledUnit unit(
        "class Box { int v; Box(int x) { v = x; } }\n"
        "class Digger { ~Digger { Main.dug = Main.Dig(100); } }\n"
        "class Main {\n"
        "  static int dug;\n"
        "  static int Dig(int n) { Box b = new Box(1); if (n == 0) { return 0; }\n"
        "    return Dig(n - 1) + b.v; }\n"
        "  static int Dive(int n) { if (n == 990) { Digger d = new Digger(); return Dive(n + 1); }\n"
        "    Box b = new Box(n); return Dive(n + 1) + b.v; }\n"
        "  static int Run() { Box kept = new Box(7); return Dive(1) + kept.v; }\n"
        "  static int Dug() { return dug; }\n"
        "}\n",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    {
        CapturedLog log;
        EXPECT_EQ(unit.Run("Main", "Run"), 0);
        const std::string text = log.Text();
        EXPECT_NE(text.find("fail: call depth limit of 1000 exceeded calling "), std::string::npos)
            << text.substr(0, 300);
        if (GetParam()) {
            EXPECT_NE(text.find(" Main::Dive(int):8\n"), std::string::npos) << text.substr(0, 300);
        }
    }
    EXPECT_EQ(unit.Run("Main", "Dug"), 100);
    EXPECT_EQ(LiveScriptObjects(), live);
    EXPECT_EQ(ScriptGuardDepth(), -1);
}

// Every failing entry holds references when it fails: locals, weak ones, temporaries of its own
// and of its callers, values replaced before, loop variables, an object whose constructor fails
// (after or before its method table was written); the failure releases or frees them all.
TEST_P(Failure, AFailureReleasesTheReferencesOfTheFramesItLeaves) {
    CompiledUnit unit(
        "class Box { int v; Box(int x) { v = x; } int Get() { return v; } }\n"
        "class Base { Box first; Base(int k) { first = new Box(k); } }\n"
        "class Holder : Base { Box second; Holder(Box from) : Base(1) { second = new Box(2); second.v = "
        "from.v; } }\n"
        "class Early : Base { Early(Box from) : Base(from.v) { } }\n"
        "class Main {\n"
        "  static Box none;\n"
        "  static int[] data;\n"
        "  static int InAConstructor() { Holder h = new Holder(none); return 1; }\n"
        "  static int BeforeTheBaseConstructor() { Early e = new Early(none); return 1; }\n"
        "  static int Deep(Box b, int k) { Box mine = new Box(k); return none.v + mine.v + b.v; }\n"
        "  static int Locals() { Box a = new Box(1); Box b = a; Box c = new Box(2); return a.v + none.Get(); "
        "}\n"
        "  static int Temporaries() { return (new Box(3)).v + Deep(new Box(4), 5); }\n"
        "  static int InALoop() { int s = 0; for (int i = 0; i < 3; i++) { Box b = new Box(i); s += b.v;\n"
        "    if (i == 2) { s += data[5]; } } return s; }\n"
        "  static int Weak() { Box strong = new Box(6); weak Box w = strong; Box[] all = [new Box(7)];\n"
        "    return w.v + all[1].v; }\n"
        "  static int Divide() { Box a = new Box(8); int z = 0; return a.v / z; }\n"
        "  static int Replaced() { Box a = new Box(1); a = new Box(2); a = null; Box c = new Box(3);\n"
        "    return none.v; }\n"
        "  static int Changed() { Box a = new Box(1); int s = 0; for (int i = 0; i < 3; i++) { s += a.Get();\n"
        "    if (i == 1) { a = new Box(2); } if (i == 2) { s += Deep(a, i); } } return s; }\n"
        "  static int InPlace() { Box a = new Box(1); int[] two = [1, 2]; int s = 0;\n"
        "    for (int i = 0; i < 4; i++) { s += a.Get() + Cells.At(two, i); } return s; }\n"
        "  static int Fine() { Box a = new Box(9); return a.Get(); }\n"
        "}\n"
        "class Cells { static int At(int[] a, int i) { return a[i]; } }\n",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    CapturedLog quiet(-1);
    for (const char* entry : {"Locals", "Temporaries", "InALoop", "Weak", "Divide", "Replaced", "Changed", "InPlace",
                              "InAConstructor", "BeforeTheBaseConstructor"}) {
        EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
        EXPECT_EQ(LiveScriptObjects(), live) << entry;
    }
    for (int i = 0; i < 1000; ++i)
        unit.Run("Main", "Temporaries");
    EXPECT_EQ(LiveScriptObjects(), live);
    EXPECT_EQ(unit.Run("Main", "Fine"), 9);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Temporaries of every counted kind are in registers when a later operand of the same expression
// fails: boxes, closures, array literals, texts being joined or interpolated, a struct holding a
// string and an object, and a temporary receiver. Each is released once (the leak check and the
// address sanitizer see a leak or a second release).
TEST_P(Failure, AFailureReleasesTheTemporariesOfEveryKindOnce) {
    CompiledUnit unit(
        "class Box { int v; Box(int x) { v = x; } int Add(int a, int b) { return v + a + b; } }\n"
        "struct Pair { string name; Box box; }\n"
        "class Main {\n"
        "  static Box none;\n"
        "  static int Fail() { return none.v; }\n"
        "  static int Take(object o, int x) { return x; }\n"
        "  static int TakeFunc(Func<int, int> f, int x) { return x; }\n"
        "  static int TakeArray(Box[] a, int x) { return x; }\n"
        "  static int TakeText(string s, int x) { return s.Len + x; }\n"
        "  static int TakePair(Pair p, int x) { return x; }\n"
        "  static int Boxed() { int k = 4; return Take(k as object, Fail()); }\n"
        "  static int Closure() { int k = 4; Box b = new Box(1); return TakeFunc([k, b] (int x) => x + k + b.v, Fail()); }\n"
        "  static int ArrayLiteral() { return TakeArray([new Box(1), new Box(2)], Fail()); }\n"
        "  static int Joined() { string s = \"abc\"; return TakeText(s + \"def\" + s, Fail()); }\n"
        "  static int Interpolated() { int n = 5; Box b = new Box(n); return TakeText(\"n=${n} ${b.v}\", Fail()); }\n"
        "  static int StructValue() { Pair p = Pair(); p.name = \"x\" + \"y\"; p.box = new Box(3); "
        "return TakePair(p, Fail()); }\n"
        "  static int Receiver() { return (new Box(7)).Add((new Box(8)).v, Fail()); }\n"
        "  static int Nested() { return TakeText(\"a\" + (new Box(1)).v.ToString(), TakeArray([new Box(2)], "
        "Take(3 as object, Fail()))); }\n"
        "}\n",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    const int64_t live = LiveScriptObjects();
    CapturedLog quiet(-1);
    for (const char* entry :
         {"Boxed", "Closure", "ArrayLiteral", "Joined", "Interpolated", "StructValue", "Receiver", "Nested"}) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
        EXPECT_EQ(LiveScriptObjects(), live) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Failure, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "Native";
                         });

CompiledUnit* NestedUnit = nullptr;

int64_t FailInside(void*) {
    // The inner guard takes the failure; this caller goes on.
    const int64_t inner = NestedUnit->Run("Main", "ByZero");
    return inner + 5;
}

TEST(ScriptGuard, AFailureReturnsToTheInnermostGuard) {
    CompiledUnit unit(Divisions, false);
    ASSERT_TRUE(unit.compiled);
    NestedUnit = &unit;
    CapturedLog quiet(-1);
    EXPECT_EQ(RunUnderScriptGuard(FailInside, nullptr), 5);
    EXPECT_EQ(ScriptGuardDepth(), -1);
}

int64_t Nest(void* remaining) {
    auto left = reinterpret_cast<intptr_t>(remaining);
    if (left == 0) return 1;
    return 1 + RunUnderScriptGuard(Nest, reinterpret_cast<void*>(left - 1));
}

TEST(ScriptGuard, EntryPastTheCapacityIsRefused) {
    CapturedLog log(0);
    EXPECT_EQ(RunUnderScriptGuard(Nest, reinterpret_cast<void*>(ScriptGuardCapacity - 1)),
              ScriptGuardCapacity);
    EXPECT_EQ(log.Text(), "");
    // The eleventh level is refused with its default result; the ten below return normally.
    EXPECT_EQ(RunUnderScriptGuard(Nest, reinterpret_cast<void*>(ScriptGuardCapacity)), ScriptGuardCapacity);
    EXPECT_NE(log.Text().find("script call refused"), std::string::npos);
    EXPECT_EQ(ScriptGuardDepth(), -1);
}

int64_t FailNull(void*) {
    nullcheck_fail();
}
int64_t FailRange(void*) {
    rangecheck_fail();
}

TEST(ScriptGuard, NullAndRangeFailuresLogTheirLines) {
    CapturedLog log;
    EXPECT_EQ(RunUnderScriptGuard(FailNull, nullptr), 0);
    EXPECT_EQ(RunUnderScriptGuard(FailRange, nullptr), 0);
    const std::string text = log.Text();
    EXPECT_NE(text.find("nullcheck fail"), std::string::npos) << text;
    EXPECT_NE(text.find("rangecheck fail"), std::string::npos) << text;
}

} // namespace

namespace {

TEST(ScriptGuardDeathTest, AFailureOutsideAnyGuardStopsTheProcess) {
    ASSERT_DEATH(nullcheck_fail(), "");
}

} // namespace
