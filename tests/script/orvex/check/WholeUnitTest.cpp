// Small whole units that use several checks together, checked as the compile driver checks
// them: each must check without a diagnostic, and a second pass adds none.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StateMachineInfo.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

// Holds one checked unit. Errors are read only after both passes have run, so an empty list covers
// the first check and the recheck of whatever the first one rewrote. The wrapped CheckedUnit must
// live as long as any node reference taken from Value.
struct Unit {
    explicit Unit(const std::string& source) : unit(std::string(CoroutineBases) + source) {
        unit.CheckAll();
        // The second pass meets trees that the first may already have lowered, so checking has to
        // accept its own output.
        unit.CheckAll();
    }
    std::vector<std::string> Errors() const { return unit.Errors(); }
    // The value of the index-th statement of a method, a return or a variable definition.
    INode& Value(const char* cls, const char* method, size_t index) {
        // The index counts statements of the method's outermost block. Through at(), an index past
        // the end throws instead of reading beyond the list, but the cast to BlockNode is
        // unchecked, so the body must be a block.
        INode& statement =
            *static_cast<BlockNode&>(*MethodOf(unit.Class(cls), method).body).statements.at(index);
        // Whatever is not a return is taken for a variable definition without a further test. The
        // caller must pick a statement of one of these two kinds, and a return must carry a value.
        if (statement.nodeKind == NodeKind::ReturnNode) return *static_cast<ReturnNode&>(statement).value;
        return *static_cast<VarDefNode&>(statement).init;
    }
    CheckedUnit unit;
};

using Errors = std::vector<std::string>;

TEST(WholeUnit, LambdaCapturingAParameterInsideACoroutine) {
    // The first lambda captures only p. The second captures p and also q, a local that is used on
    // both sides of a yield.
    Unit unit("class C { "
              "  int Apply(Func<int,int> f, int v) { return f(v); } "
              "  Coroutine<int> Count(int p) { "
              "    int q = Apply([p] (int x) { return x.Add(p); }, 1); "
              "    yield return q; "
              "    yield return Apply([p, q] (int x) { return p.Add(q); }, 2); "
              "  } "
              "}");
    EXPECT_EQ(unit.Errors(), Errors{});
    FunctionDef& count = MethodOf(unit.unit.Class("C"), "Count");
    // An assertion, because the loop below dereferences the state machine.
    ASSERT_TRUE(count.stateMachine);
    // Both closures read the lifted parameter through the one state machine they capture.
    size_t closures = 0;
    for (auto& cls : unit.unit.context.ownedClasses) {
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test on the class name.
        if (NameOf(cls->symbol).rfind("FunctionNode", 0) != 0) continue;
        ++closures;
        // One member is enough even for the lambda that names both p and q, since both are reached
        // through the same machine object.
        ASSERT_EQ(cls->memberVariables.size(), 1u);
        EXPECT_EQ(cls->memberVariables[0]->type->classDef, count.stateMachine->machineClass);
    }
    // Without this count the loop could match no class at all and the test would still pass.
    EXPECT_EQ(closures, 2u);
}

TEST(WholeUnit, ForeachWithAClosure) {
    // The closure writes a field through this and reads the loop variable, so both captures have
    // to resolve inside a loop body. Errors returns its list by value, so it outlives the
    // temporary Unit.
    EXPECT_EQ(Unit("class C { "
                   "  int total; "
                   "  void Apply(Func<int,void> f, int v) { f(v); } "
                   "  void Sum(Enumerable<int> list) { "
                   "    for v in list { Apply([this, v] (int x) { total = x.Add(v); }, v); } "
                   "  } "
                   "}")
                  .Errors(),
              Errors{});
}

TEST(WholeUnit, OverrideWithAProperty) {
    // The overriding property mixes a written getter with a setter left without a body, and Area
    // reads the property twice without naming this.
    EXPECT_EQ(Unit("class Shape { virtual int Size { get; set; } virtual int Area() { return 0; } } "
                   "class Square : Shape { "
                   "  override int Size { get { return 2; } set; } "
                   "  override int Area() { return Size.Add(Size); } "
                   "}")
                  .Errors(),
              Errors{});
}

// Closures in every kind of suspending function, capturing parameters, lifted locals, loop
// variables and the object, also after the statement holding them is lowered a second time.
TEST(WholeUnit, ClosuresInSuspendingFunctions) {
    // In order: a Coroutine with a loop, an Enumerable calling a stored closure, a CoroutineVoid,
    // and a plain void method that suspends through Delay and NextFrame.
    const char* const units[] = {
        "class C { int Apply(Func<int,int> f, int v) { return f(v); } Coroutine<int> Each(Enumerable<int> "
        "list, "
        "int k) { for v in list { yield return Apply([v, k] (int x) { return x.Add(v).Add(k); }, v); } } }",
        "class C { Enumerable<int> Twice(int n) { yield return n; var g = [n] (int x) { return x.Add(n); }; "
        "yield return g(n); } }",
        "class C { int total; CoroutineVoid Wait(int n) { Delay(n); total = n; var f = [this, n] () { total "
        "= n; "
        "}; f(); } }",
        "class C { int total; void Wait(int n) { Delay(n); var f = [this, n] () { total = n; }; f(); "
        "NextFrame(); "
        "} }",
    };
    // The source is printed on failure, as the four cases share this one expectation.
    for (const char* source : units)
        EXPECT_EQ(Unit(source).Errors(), Errors{}) << source;
}

TEST(WholeUnit, NameBoundByATypeTestHasTheTestedType) {
    // Only B declares v, so b.v checks only if b has type B and not the type A of the tested
    // value. The second method repeats this with a yield inside the branch.
    Unit unit("class A { } class B : A { int v; } "
              "class C { "
              "  int Plain(A a) { if (a is B b) { return b.v; } return 0; } "
              "  Coroutine<int> Lowered(A a) { if (a is B b) { yield return b.v; } } "
              "}");
    EXPECT_EQ(unit.Errors(), Errors{});
    // Statement 0 of Plain is the if. Its condition must still be a bool after both passes,
    // although it also introduces a name.
    auto& test = static_cast<BranchNode&>(
        *static_cast<BlockNode&>(*MethodOf(unit.unit.Class("C"), "Plain").body).statements.at(0));
    EXPECT_EQ(test.condition->GetType()->kind, TypeKind::Bool);
}

// A returned value is checked with the function's result type expected, as an assigned one is.
TEST(WholeUnit, ReturnedValuesTakeTheResultType) {
    // These values depend on the expected type: an int literal for a float, a lambda without
    // parameter types, a bare method name, and a new without a class. Counting asks the same of a
    // yielded value and is covered by the empty error list alone.
    Unit unit("class A {} "
              "class C { "
              "  void Add(int v) { } "
              "  float Number() { return 1; } "
              "  Func<int,int> Literal() { return x => x.Add(1); } "
              "  Func<int,void> Method() { return Add; } "
              "  A Made() { return new(); } "
              "  Coroutine<float> Counting() { yield return 2; } "
              "}");
    EXPECT_EQ(unit.Errors(), Errors{});
    // An int is not otherwise convertible to float, so the literal itself is marked. It stays an
    // IntNode, which the cast relies on.
    EXPECT_EQ(static_cast<IntNode&>(unit.Value("C", "Number", 0)).asFloat, 1);
    // The lambda gives no type for x, so the int parameter can come only from the declared result.
    EXPECT_EQ(unit.Value("C", "Literal", 0).GetType()->ToString(false), "Func<int,int>");
    EXPECT_EQ(unit.Value("C", "Method", 0).GetType()->ToString(false), "Func<int,void>");
    EXPECT_EQ(NameOf(unit.Value("C", "Made", 0).GetType()->symbol), "A");
}

} // namespace
