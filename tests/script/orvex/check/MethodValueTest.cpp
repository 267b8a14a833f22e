// Template methods instantiated per call, and methods used where a Func value is expected.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

// Checks template method calls and member accesses that stand where a Func value is expected,
// using one class whose method m holds one statement per case. The fixture wraps the source in a
// CheckedUnit and opens a scope inside m, so a test picks a statement by its position from 0:
// tm(5) is 0 and x.each(1, y => y) is 8. Tests check a statement, or just its assigned value under
// a pushed expected type, then read what the check left on the nodes. Checks within one test share
// the unit, so their order matters; gtest builds a new fixture for the next test.
const char* const Source = R"(
class K {
    int i;
    void tm<X>(X v) {}
    void tn<X>(int v) {}
    void two<X, Y>(X v) {}
    void single(int v) {}
    void each<X>(X v, Func<int,int> f) {}
    void o(int v) {}
    void o(string v) {}
    void m(K x) {
        tm(5);
        tm(7);
        tn(1);
        this.two<int>(1);
        tm("s");
        i = x.single;
        i = x.single;
        i = x.o;
        x.each(1, y => y);
    }
}
)";

class MethodValues : public ::testing::Test {
protected:
    MethodValues() : unit(Source), scope(unit, "K", "m") {}
    IndexNode& Callee(size_t statement) {
        // Both casts are unchecked: the index must name a call statement (0 to 4, or 8), and the
        // callee must be an IndexNode when this runs. The tests ask for it after the check.
        return static_cast<IndexNode&>(*static_cast<FunctionCallNode&>(scope.Statement(statement)).callee);
    }
    IndexNode& Value(size_t statement) {
        return static_cast<IndexNode&>(*static_cast<AssignNode&>(scope.Statement(statement)).value);
    }
    bool CheckValue(size_t statement, const bpType& expected) {
        // The context gets the address of expected, so that object has to outlive the check. The
        // target i is an int, so the assignment could not supply a Func type itself; the pop also
        // runs when the check fails.
        unit.context.PushExpectedType(&expected);
        const bool checked = Value(statement).Check(unit.context);
        unit.context.PopExpectedType();
        return checked;
    }
    std::string ResolvedName(IndexNode& access) {
        return NameOf(static_cast<FunctionDef*>(access.resolved)->symbol);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const Diagnostic& d : unit.context.diagnostics) texts.push_back(d.text);
        return texts;
    }
    // Declared before scope because members are built in declaration order and scope is
    // constructed from unit.
    CheckedUnit unit;
    MethodScope scope;
};

TEST_F(MethodValues, TemplateMethodsAreMadeOncePerArgumentList) {
    // Counted before any check, since making an instance adds to the class's methods. tm(5) and
    // tm("s") add one each and tm(7) reuses the first, hence methods + 2 below; statement 2 is
    // checked after that comparison because it makes a further instance.
    const size_t methods = unit.Class("K").methods.size();
    ASSERT_TRUE(scope.Check(0));
    ASSERT_TRUE(scope.Check(1));
    EXPECT_EQ(ResolvedName(Callee(0)), "tm<int>(K,int,void)");
    EXPECT_EQ(Callee(0).resolved, Callee(1).resolved);
    EXPECT_EQ(Callee(0).typeArgs.size(), 1u);
    ASSERT_TRUE(scope.Check(4));
    EXPECT_EQ(ResolvedName(Callee(4)), "tm<string>(K,string,void)");
    EXPECT_EQ(unit.Class("K").methods.size(), methods + 2);
    // A parameter that no argument names becomes object.
    ASSERT_TRUE(scope.Check(2));
    EXPECT_EQ(ResolvedName(Callee(2)), "tn<object>(K,int,void)");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MethodValues, MissingTemplateArgumentsTheReceiverCannotSupply) {
    // two<X, Y> gets one explicit argument, so Y is left open. A partial list is an error, unlike
    // tn(1), which writes no list and gets object.
    EXPECT_FALSE(scope.Check(3));
    EXPECT_EQ(Messages(), std::vector<std::string>{"wrong number of template arguments"});
}

TEST_F(MethodValues, MethodAsFuncValueReusesItsClosureClass) {
    const bpType expected = bpType::InitWith2(TypeKind::Func, IntType, VoidType);
    ASSERT_TRUE(CheckValue(5, expected));
    FunctionNode* first = Value(5).lambda.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->isMethodReference, 1);
    ASSERT_TRUE(first->ownerClass);
    EXPECT_EQ(NameOf(first->ownerClass->symbol), "FunctionNodeK_single");
    EXPECT_EQ(MethodOf(unit.Class("K"), "single").closureClass, first->ownerClass);
    EXPECT_EQ(Value(5).GetType()->ToString(false), "Func<int,void>");
    ASSERT_EQ(first->params.size(), 1u);
    EXPECT_EQ(NameOf(first->params[0]->symbol), "_arg1");

    // Statement 6 repeats x.single. The first use owns the closure class and records it on the
    // method; this one owns none and has no body, just a creation of the recorded class, so
    // statement 5 must be checked first.
    ASSERT_TRUE(CheckValue(6, expected));
    FunctionNode* second = Value(6).lambda.get();
    EXPECT_FALSE(second->ownerClass);
    ASSERT_TRUE(second->closureCreation);
    EXPECT_EQ(second->closureCreation->type.classDef, first->ownerClass);
    EXPECT_FALSE(second->body);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MethodValues, OverloadAsFuncValueCallsTheChosenOverload) {
    const bpType expected = bpType::InitWith2(TypeKind::Func, StringType, VoidType);
    ASSERT_TRUE(CheckValue(7, expected));
    FunctionNode& literal = *Value(7).lambda;
    EXPECT_EQ(literal.isMethodReference, 0);
    ASSERT_TRUE(literal.innerFunction);
    auto& call = static_cast<FunctionCallNode&>(*literal.innerFunction->body);
    EXPECT_EQ(call.Print(0), "x.o(_arg1)");
    auto& callee = static_cast<IndexNode&>(*call.callee);
    ASSERT_TRUE(callee.resolved);
    // Index 1 is the written parameter, as index 0 holds the receiver.
    EXPECT_EQ(static_cast<FunctionDef*>(callee.resolved)->params[1]->type.kind, TypeKind::String);

    // The same node is checked again with a type that fits neither o(int) nor o(string), so the
    // earlier choice of overload must not be reused.
    const bpType none = bpType::InitWith2(TypeKind::Func, FloatType, VoidType);
    EXPECT_FALSE(CheckValue(7, none));
    EXPECT_EQ(Messages().back(), "no overloaded function matches arguments");
}

TEST_F(MethodValues, LiteralArgumentOfATemplateCandidateTakesTheDeclaredFunc) {
    ASSERT_TRUE(scope.Check(8));
    auto& call = static_cast<FunctionCallNode&>(scope.Statement(8));
    auto& literal = static_cast<FunctionNode&>(*call.args[1]);
    // The argument 1 makes X an int, but y gets its type from the declared Func<int,int>.
    EXPECT_EQ(literal.params[0]->type.kind, TypeKind::Int);
    // Checked against the declared Func with its result emptied, the literal's return decides it.
    EXPECT_EQ(literal.type.ToString(false), "Func<int,int>");
    EXPECT_EQ(ResolvedName(static_cast<IndexNode&>(*call.callee)), "each<int>(K,int,Func<int,int>,void)");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

} // namespace
