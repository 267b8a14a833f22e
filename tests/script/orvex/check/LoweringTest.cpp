// The lowering of suspending functions, compared as printed trees. Generated class names are
// printed as Machine and Enumerable, since their numbers depend on what ran before.
#include <gtest/gtest.h>

#include <cstdlib>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StateMachineInfo.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A unit of class C, checked, with the lowered function f.
struct Lowered {
    explicit Lowered(const std::string& members)
        : unit(std::string(CoroutineBases) + "class C { " + members + " }") {
        unit.CheckAll();
        f = &MethodOf(unit.Class("C"), "f");
    }
    StateMachineInfo& Info() { return *f->stateMachine; }
    ClassDef& Machine() { return *Info().machineClass; }
    std::string Normalized(std::string text) {
        if (Info().enumerableClass) ReplaceAll(text, NameOf(Info().enumerableClass->symbol), "Enumerable");
        ReplaceAll(text, NameOf(Machine().symbol), "Machine");
        return text;
    }
    std::string Body() { return Normalized(f->body->Print(0)); }
    std::string Dispatch() { return Normalized(Info().machineClass->methods[0]->body->Print(0)); }
    std::vector<std::string> Errors() {
        std::vector<std::string> texts;
        for (const Diagnostic& d : unit.context.diagnostics)
            texts.push_back(d.text);
        return texts;
    }

    CheckedUnit unit;
    FunctionDef* f = nullptr;
};

TEST(Lowering, CoroutineStates) {
    Lowered lowered("static Coroutine<int> f() { yield return 1; yield return 2; }");
    EXPECT_EQ(lowered.Errors(), std::vector<std::string>{});
    EXPECT_EQ(lowered.Body(), "return new Machine();\n");
    EXPECT_EQ(lowered.Dispatch(), "switch (__state)\n{\n"
                                  "case 0:\n  __state = 1;\n  Current = 1;\n  return true;\n"
                                  "case 1:\n  __state = 2;\n  Current = 2;\n  return true;\n"
                                  "case 2:\n}\n"
                                  "return false;\n");
    ClassDef& machine = lowered.Machine();
    ASSERT_EQ(machine.bases.size(), 1u);
    EXPECT_EQ(machine.bases[0].ToString(false), "Coroutine<int>");
    EXPECT_EQ(machine.baseClass, machine.bases[0].classDef);
    FunctionDef& resume = *machine.methods[0];
    EXPECT_EQ(NameOf(resume.symbol), "Resume");
    EXPECT_EQ(resume.modifier, ModifierOverride);
    EXPECT_EQ(resume.returnType.kind, TypeKind::Bool);
    EXPECT_EQ(resume.stateMachine, lowered.f->stateMachine);
    EXPECT_EQ(lowered.Info().stateBlocks.size(), 3u);
    EXPECT_EQ(lowered.Info().needsDispatchLoop, 0);
    EXPECT_EQ(lowered.f->isLowered, 1);
    ASSERT_TRUE(lowered.f->generatedBody);
    EXPECT_EQ(lowered.f->generatedBody->Print(0), "return 1;\nreturn 2;\n");
}

TEST(Lowering, EnumerableGivesTwoClasses) {
    Lowered lowered("static Enumerable<int> f(int n) { yield return n; }");
    EXPECT_EQ(lowered.Errors(), std::vector<std::string>{});
    // The construction's check turns each initialiser into a store into the new object.
    EXPECT_EQ(lowered.Body(), "return new Enumerable(){ __n = .__n = n};\n");
    EXPECT_EQ(lowered.Dispatch(),
              "switch (__state)\n{\ncase 0:\n  __state = 1;\n  current = __n;\n  return true;\n"
              "case 1:\n}\nreturn false;\n");
    ClassDef& machine = lowered.Machine();
    EXPECT_EQ(NameOf(machine.methods[0]->symbol), "MoveNext");
    EXPECT_EQ(NameOf(machine.methods[1]->symbol), "Reset");
    EXPECT_EQ(machine.bases[0].ToString(false), "Enumerator<int>");
    ASSERT_TRUE(machine.baseClass);
    EXPECT_EQ(NameOf(machine.baseClass->symbol), "Enumerator<int>");
    ASSERT_EQ(machine.fields.size(), 1u);
    EXPECT_EQ(NameOf(machine.fields[0]->symbol), "Current");
    EXPECT_EQ(machine.fields[0]->getter->body->Print(0), "return current");
    ClassDef& enumerable = *lowered.Info().enumerableClass;
    EXPECT_EQ(enumerable.bases[0].ToString(false), "Enumerable<int>");
    ASSERT_EQ(enumerable.methods.size(), 1u);
    EXPECT_EQ(NameOf(enumerable.methods[0]->symbol), "GetEnumerator");
    EXPECT_EQ(lowered.Normalized(enumerable.methods[0]->body->Print(0)),
              "return new Machine(){ __n = .__n = this.__n};\n");
    EXPECT_EQ(lowered.Info().capturedParams.size(), 1u);
}

TEST(Lowering, VoidFunctionWithASuspendingCall) {
    Lowered lowered("static void f(int t) { int x = 1; Delay(t); x = 2; }");
    EXPECT_EQ(lowered.Body(), "new Machine(){ __t = .__t = t}.Resume();\n");
    EXPECT_EQ(lowered.Dispatch(), "switch (__state)\n{\n"
                                  "case 0:\n  __x = 1;\n  __state = 1;\n  Delay(this, __t);\n"
                                  "case 1:\n  __x = 2;\n}\n");
    EXPECT_EQ(lowered.Machine().methods[0]->modifier, ModifierVirtual);
    EXPECT_TRUE(lowered.Machine().bases.empty());
    ASSERT_EQ(lowered.Info().liftedLocals.size(), 1u);
    EXPECT_EQ(NameOf(lowered.Info().liftedLocals[0]->symbol), "x");
}

// A wait inside a loop of an action part leaves the bool dispatch method with false, as at the
// top level, so that the generated method checks.
TEST(Lowering, SuspendingCallInsideALoopOfACoroutine) {
    Lowered lowered("static void __ap7() { for (;;) { Delay(1); } } void f() { }");
    FunctionDef& part = MethodOf(lowered.unit.Class("C"), "__ap7");
    ASSERT_TRUE(part.stateMachine);
    EXPECT_EQ(lowered.Errors(), std::vector<std::string>{});
    ClassDef& machine = *part.stateMachine->machineClass;
    std::string dispatch = machine.methods[0]->body->Print(0);
    ReplaceAll(dispatch, NameOf(machine.symbol), "Machine");
    EXPECT_EQ(dispatch, "for (; ; )\n{\n  switch (__state)\n  {\n"
                        "  case 0:\n    __state = 1;\n    continue;\n"
                        "  case 1:\n    __state = 3;\n    Delay(this, 1);\n    return false;\n"
                        "  case 2:\n"
                        "  case 3:\n    __state = 1;\n    continue;\n"
                        "  }\n  break;\n\n}\nreturn false;\n");
}

TEST(Lowering, WhileWithYieldAndContinue) {
    Lowered lowered(
        "Enumerable<int> f(bool go, bool skip) { while (go) { yield return 1; if (skip) { continue; } "
        "go = false; } }");
    EXPECT_EQ(lowered.Dispatch(),
              "for (; ; )\n{\n  switch (__state)\n  {\n"
              // the head jumps to the loop
              "  case 0:\n    __state = 1;\n    continue;\n"
              // the loop's head tests the condition, then runs the body up to the yield
              "  case 1:\n    if (__go.Not())\n    {\n      __state = 2;\n      continue;\n    }\n"
              "    __state = 4;\n    current = 1;\n    return true;\n"
              // the exit
              "  case 2:\n"
              // the continue state goes back to the head
              "  case 3:\n    __state = 1;\n    continue;\n"
              // after the yield: continue and the end of the body pass through state 3
              "  case 4:\n    if (__skip)\n    {\n      __state = 3;\n      continue;\n    }\n"
              "    __go = false;\n    __state = 3;\n    continue;\n"
              "  }\n  break;\n\n}\nreturn false;\n");
    EXPECT_EQ(lowered.Info().needsDispatchLoop, 1);
}

TEST(Lowering, SwitchWithDefaultInsideALoop) {
    Lowered lowered(
        "Coroutine<int> f(int v, bool again) { while (again) { switch v { case 1: yield return 1; "
        "case 2: continue; default: again = false; } } }");
    EXPECT_EQ(lowered.Dispatch(),
              "for (; ; )\n{\n  switch (__state)\n  {\n"
              "  case 0:\n    __state = 1;\n    continue;\n"
              "  case 1:\n    if (__again.Not())\n    {\n      __state = 2;\n      continue;\n    }\n"
              // the switch's exit is state 4, the loop's continue state 3
              "    switch (__v)\n    {\n"
              "    case 1:\n      __state = 5;\n      Current = 1;\n      return true;\n"
              "    case 2:\n      __state = 3;\n      continue;\n      __state = 4;\n      continue;\n"
              "    }\n"
              "    __state = 4;\n    continue;\n"
              "  case 2:\n"
              "  case 3:\n    __state = 1;\n    continue;\n"
              "  case 4:\n    __state = 3;\n    continue;\n"
              "  case 5:\n    __state = 4;\n    continue;\n"
              "  }\n  break;\n\n}\nreturn false;\n");
    // The printer leaves out default bodies: the lowered switch keeps it, ending in the exit jump.
    const auto& dispatchLoop =
        static_cast<ForNode&>(*static_cast<BlockNode&>(*lowered.Machine().methods[0]->body).statements[0]);
    const auto& states = static_cast<SwitchNode&>(*dispatchLoop.body->statements[0]);
    const auto& head = static_cast<BlockNode&>(*states.caseBodies[1]);
    const auto& lowered_switch = static_cast<SwitchNode&>(*head.statements[1]);
    ASSERT_TRUE(lowered_switch.defaultBody);
    EXPECT_EQ(lowered_switch.defaultBody->Print(0), "__again = false;\n__state = 4;\ncontinue;\n");
}

TEST(Lowering, ForKeepsItsInitBeforeTheHead) {
    Lowered lowered("Coroutine<int> f(bool go) { for (int i = 0; go; ) { yield return i; } }");
    EXPECT_EQ(lowered.Dispatch(),
              "for (; ; )\n{\n  switch (__state)\n  {\n"
              "  case 0:\n    __i = 0;\n    __state = 1;\n    continue;\n"
              "  case 1:\n    if (__go.Not())\n    {\n      __state = 2;\n      continue;\n    }\n"
              "    __state = 3;\n    Current = __i;\n    return true;\n"
              "  case 2:\n"
              "  case 3:\n    __state = 1;\n    continue;\n"
              "  }\n  break;\n\n}\nreturn false;\n");
}

class ForeachLowering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The run-time library registers the array classes.
        static ClassDef* intArray = [] {
            auto* cls = new ClassDef();
            cls->symbol = InternSymbol("int[]");
            cls->isArrayClass = 1;
            cls->elementType = IntType;
            LibraryClassMap().Set(cls->symbol, cls);
            return cls;
        }();
        (void)intArray;
    }
};

TEST_F(ForeachLowering, ArraysCannotSuspend) {
    Lowered lowered("static Coroutine<int> f(int[] items) { for v in items { yield return v; } }");
    // The yield stays inside the plain loop, where the bool dispatch method refuses its value.
    EXPECT_EQ(lowered.Errors(), (std::vector<std::string>{"foreach cannot be used with states inside",
                                                          "unexpected type int, expected bool"}));
}

TEST_F(ForeachLowering, EnumeratorBecomesAWhileLoop) {
    Lowered lowered("Coroutine<int> f(Enumerable<int> items) { for v in items { yield return v; } }");
    ASSERT_TRUE(lowered.f->stateMachine);
    EXPECT_EQ(lowered.Dispatch(),
              "for (; ; )\n{\n  switch (__state)\n  {\n"
              "  case 0:\n    __v_enum = __items.GetEnumerator();\n    __state = 1;\n    continue;\n"
              "  case 1:\n    if (__v_enum.MoveNext().Not())\n    {\n      __state = 2;\n"
              "      continue;\n    }\n"
              "    __v = __v_enum.Current;\n    __state = 3;\n    Current = __v;\n    return true;\n"
              "  case 2:\n    __v_enum = null;\n"
              "  case 3:\n    __state = 1;\n    continue;\n"
              "  }\n  break;\n\n}\nreturn false;\n");
    ASSERT_EQ(lowered.Info().loopVariables.size(), 1u);
    EXPECT_EQ(lowered.Info().liftedLocals[0], lowered.Info().loopVariables[0]);
}

TEST(Lowering, IfWithStatesJoinsAfterBothParts) {
    Lowered lowered(
        "Coroutine<int> f(bool b) { if (b) { yield return 1; } else { b = false; } yield break; }");
    EXPECT_EQ(lowered.Dispatch(),
              "for (; ; )\n{\n  switch (__state)\n  {\n"
              // the else part has no state point: it falls through to the jump to the join
              "  case 0:\n    if (__b)\n    {\n      __state = 2;\n      Current = 1;\n"
              "      return true;\n    }\n    else\n    {\n      __b = false;\n    }\n"
              "    __state = 1;\n    continue;\n"
              // the join; yield break at the top level ends the dispatch
              "  case 1:\n    __state = 3;\n"
              // after the yield of the then part
              "  case 2:\n    __state = 1;\n    continue;\n"
              "  case 3:\n  }\n  break;\n\n}\nreturn false;\n");
}

// The body of a do-while loop runs before the first test; a break inside a plain if jumps to the exit.
TEST(Lowering, DoWhileTestsAtTheEnd) {
    Lowered lowered(
        "Coroutine<int> f(bool go, bool stop) { do { yield return 1; if (stop) { break; } } while (go); }");
    EXPECT_EQ(lowered.Dispatch(),
              "for (; ; )\n{\n  switch (__state)\n  {\n"
              "  case 0:\n    __state = 1;\n    continue;\n"
              "  case 1:\n    __state = 3;\n    Current = 1;\n    return true;\n"
              "  case 2:\n"
              "  case 3:\n    if (__stop)\n    {\n      __state = 2;\n      continue;\n    }\n"
              "    if (__go.Not())\n    {\n      __state = 2;\n      continue;\n    }\n"
              "    __state = 1;\n    continue;\n"
              "  }\n  break;\n\n}\nreturn false;\n");
}

// A literal lowered by its first check is undone: its closure class goes, and checked again in
// the dispatch method it is lowered anew around one capture of the state machine, which stands
// for the lifted locals and parameters alike.
TEST(Lowering, LoweredLiteralsAreUndone) {
    CheckedUnit unit(
        "class C { void f(int t) { int x = 1; int y = 2; Delay(t); var g = [x, y, t] { x.Add(t); }; } }");
    FunctionDef& f = MethodOf(unit.Class("C"), "f");
    auto& literal = static_cast<FunctionNode&>(
        *static_cast<VarDefNode&>(*static_cast<BlockNode&>(*f.body).statements[3]).init);
    int16_t firstClosure = 0;
    {
        MethodScope scope(unit, "C", "f");
        for (size_t i = 0; i < 4; ++i)
            ASSERT_TRUE(scope.Check(i)) << i;
        ASSERT_TRUE(literal.ownerClass);
        firstClosure = literal.ownerClass->symbol;
    }

    unit.CheckAll();
    EXPECT_EQ(unit.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(f.stateMachine);
    EXPECT_FALSE(unit.context.classes.Find(firstClosure));
    ASSERT_TRUE(literal.ownerClass);
    EXPECT_NE(literal.ownerClass->symbol, firstClosure);
    EXPECT_TRUE(unit.context.classes.Find(literal.ownerClass->symbol));
    EXPECT_TRUE(literal.closureCreation);
    ASSERT_TRUE(literal.innerFunction);
    EXPECT_EQ(literal.innerFunction->body->Print(0), "__x.Add(__t);\n");
    ASSERT_EQ(literal.captures.size(), 1u);
    EXPECT_EQ(NameOf(literal.captures[0]->symbol), "this");
    EXPECT_EQ(literal.captures[0]->type.classDef, f.stateMachine->machineClass);
}

// The counter is process-wide and never reset: each class gets the next number.
TEST(Lowering, NamesCountOnAcrossUnits) {
    Lowered first("Coroutine<int> f() { yield return 1; }");
    Lowered second("Enumerable<int> f() { yield return 1; }");
    const std::string stem = "oqStateMachine";
    auto number = [](const std::string& name, size_t from) {
        return std::strtoul(name.c_str() + from, nullptr, 16);
    };
    const std::string a = NameOf(first.Machine().symbol);
    const std::string b = NameOf(second.Machine().symbol);
    const std::string c = NameOf(second.Info().enumerableClass->symbol);
    ASSERT_EQ(a.rfind(stem, 0), 0u);
    ASSERT_EQ(c.rfind(stem + "I", 0), 0u);
    EXPECT_EQ(number(b, stem.size()), number(a, stem.size()) + 1);
    EXPECT_EQ(number(c, stem.size() + 1), number(a, stem.size()) + 2);
}

// In a fresh process (the thread-safe death-test style runs the test anew in a child), the
// first state machine is number 1 and the next enumerable function's classes are 2 and 3.
TEST(Lowering, FirstNamesOfAProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Lowered first("Coroutine<int> f() { yield return 1; }");
            Lowered second("Enumerable<int> f() { yield return 1; }");
            const bool named = NameOf(first.Machine().symbol) == "oqStateMachine1" &&
                               NameOf(second.Machine().symbol) == "oqStateMachine2" &&
                               NameOf(second.Info().enumerableClass->symbol) == "oqStateMachineI3";
            std::exit(named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Lowering, CheckingAgainLowersOnce) {
    Lowered lowered("void f(int t) { Delay(t); }");
    ASSERT_EQ(lowered.unit.context.ownedClasses.size(), 1u);
    const auto info = lowered.f->stateMachine;
    lowered.f->Check(lowered.unit.context);
    lowered.unit.Class("C").Check(lowered.unit.context);
    EXPECT_EQ(lowered.unit.context.ownedClasses.size(), 1u);
    EXPECT_EQ(lowered.f->stateMachine, info);
    // The dispatch method calls the suspending function too, and is never lowered itself.
    FunctionDef& resume = *lowered.Machine().methods[0];
    EXPECT_EQ(resume.hasStates, 1);
    EXPECT_EQ(resume.stateMachine, info);
    EXPECT_FALSE(resume.generatedBody);
}

} // namespace
