// Function definitions: what is skipped, initialiser lists, base constructor calls, missing
// results and the promotion of suspending action-part functions.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

std::vector<std::string> Messages(const CheckedUnit& unit) {
    std::vector<std::string> texts;
    for (const Diagnostic& d : unit.context.diagnostics)
        texts.push_back(d.text);
    return texts;
}

TEST(FunctionCheck, TemplateAndNativeFunctionsAreNotChecked) {
    CheckedUnit unit("class C { T f<T>(T a) { missing; } void g() { alsoMissing; } }");
    MethodOf(unit.Class("C"), "g").nativeAddress = 0x1234;
    unit.CheckAll();
    EXPECT_TRUE(Messages(unit).empty());
}

TEST(FunctionCheck, CheckingTwiceReportsOnce) {
    CheckedUnit unit("class C { void f() { missing; } }");
    unit.CheckAll();
    FunctionDef& f = MethodOf(unit.Class("C"), "f");
    f.Check(unit.context);
    unit.Class("C").Check(unit.context);
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"Can't resolve missing"});
}

TEST(FunctionCheck, FieldInitializersBecomeAssignments) {
    CheckedUnit unit(
        "class Point { Point(int a, int b) {} } class A { int x; Point p; A(int v) : x(v), p(1, 2) {} }");
    unit.CheckAll();
    EXPECT_TRUE(Messages(unit).empty()) << Messages(unit).front();
    FunctionDef& constructor = *unit.Class("A").constructors->functions[0];
    ASSERT_EQ(constructor.initializers.size(), 2u);
    ASSERT_EQ(constructor.initializers[0].args.size(), 1u);
    EXPECT_EQ(constructor.initializers[0].args[0]->Print(0), "this.x = v");
    ASSERT_EQ(constructor.initializers[1].args.size(), 1u);
    EXPECT_EQ(constructor.initializers[1].args[0]->Print(0), "this.p = new Point(1, 2)");
    ASSERT_TRUE(constructor.thisLocal);
    EXPECT_EQ(constructor.thisLocal->localIndex, static_cast<int32_t>(constructor.params.size()));
}

TEST(FunctionCheck, ConstructorCalls) {
    const struct {
        const char* source;
        std::vector<std::string> errors;
    } cases[] = {
        // Without an initialiser the base is constructed without arguments: B has no such constructor.
        {"class B { B(int a) {} } class D : B { D() {} }",
         {"no overloaded constructor found\ngot \ncandidates are:\nMemFuncPtr<B,int,B>"}},
        {"class D { D() {} }", {}},
        {"class D : Enumerable<int> { D() {} }", {}},
        {"class B { B(int a) {} } class D : B { D(int a) : this(1), B(2) {} D() : B(1) {} }",
         {"already has a superconstructor"}},
        {"class D { D() : zz(1) {} }", {"can't resolve zz"}},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(std::string(CoroutineBases) + c.source);
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), c.errors) << c.source;
    }
}

// Nodes checked twice (the object of a call, the first item of an array literal, the body of a
// suspending function before and after its lowering) report each fault once.
TEST(FunctionCheck, AFaultIsReportedOnce) {
    const std::string fault =
        "no overloaded constructor found\ngot string\ncandidates are:\nMemFuncPtr<B,int,B>";
    const char* const bodies[] = {
        "void f() { B[] a = [new B(\"x\")]; }",
        "void f() { if ((new B(\"x\")).v == 1) { } }",
        "int f() { return (new B(\"x\")).v.Add(1); }",
        "Coroutine<int> f() { B b = new B(\"x\"); yield return 1; }",
    };
    for (const char* body : bodies) {
        CheckedUnit unit(std::string(CoroutineBases) + "class B { int v; B(int a) {} } class C { " + body +
                         " }");
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), std::vector<std::string>{fault}) << body;
    }
}

// A constructor gives back its object: a bare return is allowed there and nowhere a result is due.
TEST(FunctionCheck, BareReturns) {
    const struct {
        const char* source;
        std::vector<std::string> errors;
    } cases[] = {
        {"class D { int x; D(bool b, int a) { if (b) { return; } x = a; } }", {}},
        {"class B { B(int a) {} } class D : B { D() : B(1) { return; } }", {}},
        {"class D { void f() { return; } }", {}},
        {"class D { int f() { return; } }", {"unexpected type void, expected int"}},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(c.source);
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), c.errors) << c.source;
    }
}

// An empty argument list for a member would be read past its end.
TEST(FunctionCheck, EmptyFieldInitializerIsReported) {
    CheckedUnit unit("class A { int x; A() : x(1) {} }");
    unit.Class("A").constructors->functions[0]->initializers[0].args.clear();
    unit.CheckAll();
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"initializer of x requires a value"});
}

TEST(FunctionCheck, MissingResult) {
    const struct {
        const char* result;
        bool reported;
    } cases[] = {
        {"int", true},   {"Coroutine<int>", false}, {"Enumerable<int>", false}, {"CoroutineVoid", false},
        {"void", false},
    };
    for (const auto& c : cases) {
        CheckedUnit unit(
            std::string(CoroutineBases) + "class C { " + c.result + " f(bool b) { if (b) { return" +
            (std::string(c.result) == "void" || std::string(c.result) == "CoroutineVoid" ? "" : " 1") +
            "; } } }");
        unit.CheckAll();
        const auto messages = Messages(unit);
        EXPECT_EQ(std::find(messages.begin(), messages.end(), "must return something") != messages.end(),
                  c.reported)
            << c.result;
    }
}

TEST(FunctionCheck, SuspendingActionPartsBecomeCoroutines) {
    const struct {
        const char* name;
        bool promoted;
    } cases[] = {{"__ap12", true}, {"ap12", false}, {"x__ap", false}};
    for (const auto& c : cases) {
        CheckedUnit unit(std::string(CoroutineBases) + "class C { void " + c.name + "() { Delay(1); } }");
        unit.CheckAll();
        FunctionDef& f = MethodOf(unit.Class("C"), c.name);
        if (c.promoted)
            EXPECT_EQ(NameOf(f.returnType.symbol), "CoroutineVoid");
        else
            EXPECT_EQ(f.returnType.kind, TypeKind::Void) << c.name;
        EXPECT_EQ(f.signature.typeArgs.back().symbol, f.returnType.symbol) << c.name;
        EXPECT_TRUE(f.stateMachine) << c.name;
        EXPECT_EQ(f.isLowered, 1) << c.name;
        EXPECT_EQ(f.isChecked, 1) << c.name;
    }
}

} // namespace
