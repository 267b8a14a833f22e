// Function literals: typed in place where a plain function pointer is expected, else lowered
// into a closure class whose "Call" calls the literal's body with the captured values.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

const char* const Source = R"(
class C {
    int i;
    void lam(int n) {
        i = x => x.Add(1);
        i = x => x;
        i = [this, n] (int k) { };
        i = x => x;
        i = y => y;
        i = () { };
    }
}
)";

class Literals : public ::testing::Test {
protected:
    Literals() : unit(Source), scope(unit, "C", "lam") {}
    FunctionNode& Literal(size_t statement) {
        return static_cast<FunctionNode&>(*static_cast<AssignNode&>(scope.Statement(statement)).value);
    }
    bool CheckLiteral(size_t statement, const bpType* expected) {
        if (expected) unit.context.PushExpectedType(expected);
        const bool checked = Literal(statement).Check(unit.context);
        if (expected) unit.context.PopExpectedType();
        return checked;
    }
    static bpType Function(TypeKind kind, TypeKind param, TypeKind result) {
        return bpType::InitWith2(kind, bpType(param), bpType(result));
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const Diagnostic& d : unit.context.diagnostics) texts.push_back(d.text);
        return texts;
    }
    CheckedUnit unit;
    MethodScope scope;
};

TEST_F(Literals, ExpectedFuncTypesTheParameterAndLowersIntoAClosureClass) {
    const bpType expected = Function(TypeKind::Func, TypeKind::Int, TypeKind::Void);
    ASSERT_TRUE(CheckLiteral(0, &expected));
    FunctionNode& literal = Literal(0);
    EXPECT_EQ(literal.params[0]->type.kind, TypeKind::Int);
    ASSERT_TRUE(literal.ownerClass);
    const std::string name = NameOf(literal.ownerClass->symbol);
    EXPECT_EQ(name.rfind("FunctionNode", 0), 0u);
    EXPECT_GT(name.size(), 12u);
    EXPECT_EQ(name.substr(12).find_first_not_of("0123456789abcdef"), std::string::npos) << name;
    EXPECT_EQ(unit.context.classes.Find(literal.ownerClass->symbol) != nullptr, true);
    EXPECT_FALSE(literal.body);
    ASSERT_TRUE(literal.innerFunction);
    EXPECT_EQ(literal.innerFunction->isInline, 1);
    EXPECT_TRUE(literal.innerFunction->body);
    FunctionDef& call = MethodOf(*literal.ownerClass, "Call");
    EXPECT_EQ(call.modifier, ModifierVirtual);
    EXPECT_EQ(call.signature.kind, TypeKind::MemFuncPtr);
    EXPECT_EQ(literal.type.kind, TypeKind::Func);
    ASSERT_TRUE(literal.closureCreation);
    EXPECT_EQ(literal.closureCreation->type.classDef, literal.ownerClass);
    // An expected void result leaves the result to the return statements.
    EXPECT_EQ(literal.type.ToString(false), "Func<int,int>");
    EXPECT_EQ(call.returnType.kind, TypeKind::Int);
    EXPECT_EQ(literal.returnType.kind, TypeKind::Int);

    // Checked again, nothing is lowered twice.
    ClassDef* cls = literal.ownerClass;
    const size_t owned = unit.context.ownedClasses.size();
    ASSERT_TRUE(CheckLiteral(0, &expected));
    EXPECT_EQ(literal.ownerClass, cls);
    EXPECT_EQ(unit.context.ownedClasses.size(), owned);
    EXPECT_TRUE(Messages().empty()) << Messages().front();

    // A literal without return statements returns nothing.
    ASSERT_TRUE(CheckLiteral(5, nullptr));
    EXPECT_EQ(Literal(5).type.ToString(false), "Func<void>");
    EXPECT_EQ(Literal(5).returnType.kind, TypeKind::Void);
    EXPECT_EQ(MethodOf(*Literal(5).ownerClass, "Call").returnType.kind, TypeKind::Void);
}

TEST_F(Literals, ExpectedFuncPtrTypesInPlace) {
    const bpType expected = Function(TypeKind::FuncPtr, TypeKind::Int, TypeKind::Int);
    const size_t classes = unit.context.ownedClasses.size();
    ASSERT_TRUE(CheckLiteral(1, &expected));
    FunctionNode& literal = Literal(1);
    EXPECT_FALSE(literal.ownerClass);
    EXPECT_EQ(unit.context.ownedClasses.size(), classes);
    EXPECT_EQ(literal.type.kind, TypeKind::FuncPtr);
    EXPECT_EQ(literal.params[0]->type.kind, TypeKind::Int);
    ASSERT_EQ(unit.Class("C").lambdas.size(), 1u);
    EXPECT_EQ(unit.Class("C").lambdas[0], &literal);
    // The return type is left to the return statements.
    ASSERT_TRUE(CheckLiteral(4, &expected));
    EXPECT_EQ(Literal(4).type.ToString(false), "FuncPtr<int,int>");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Literals, CapturesBecomeMembersConstructorParametersAndInnerParameters) {
    ASSERT_TRUE(CheckLiteral(2, nullptr));
    FunctionNode& literal = Literal(2);
    ClassDef& cls = *literal.ownerClass;
    ASSERT_EQ(cls.memberVariables.size(), 2u);
    EXPECT_EQ(NameOf(cls.memberVariables[0]->symbol), "_this");
    EXPECT_EQ(NameOf(cls.memberVariables[0]->type->symbol), "C");
    EXPECT_EQ(NameOf(cls.memberVariables[1]->symbol), "n");
    FunctionDef& constructor = *cls.constructors->functions.front();
    std::vector<std::string> params;
    for (auto& p : constructor.params) params.push_back(NameOf(p->symbol));
    EXPECT_EQ(params, (std::vector<std::string>{"this", "_this", "n"}));
    EXPECT_EQ(constructor.body->Print(0), "this._this = _this;\nthis.n = n;\n");
    EXPECT_EQ(MethodOf(cls, "Call").body->Print(0), "return (int k, C this, int n) { }(k, this._this, this.n);\n");
    params.clear();
    for (auto& p : literal.innerFunction->params) params.push_back(NameOf(p->symbol));
    EXPECT_EQ(params, (std::vector<std::string>{"k", "this", "n"}));
    auto& returned = static_cast<ReturnNode&>(*static_cast<BlockNode&>(*MethodOf(cls, "Call").body).statements[0]);
    auto& call = static_cast<FunctionCallNode&>(*returned.value);
    EXPECT_EQ(call.callee.get(), literal.innerFunction);
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[0]->Print(0), "k");
    EXPECT_EQ(call.args[1]->Print(0), "this._this");
    EXPECT_EQ(call.args[2]->Print(0), "this.n");
    EXPECT_EQ(literal.closureCreation->args.size(), 2u);
    EXPECT_EQ(literal.type.ToString(false), "Func<int,void>");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Numbered by one counter, never by an address that a freed class may hand on.
TEST_F(Literals, ClosureClassesAreNumberedInOrder) {
    const bpType expected = Function(TypeKind::Func, TypeKind::Int, TypeKind::Void);
    ASSERT_TRUE(CheckLiteral(5, nullptr));
    ASSERT_TRUE(CheckLiteral(2, nullptr));
    ASSERT_TRUE(CheckLiteral(0, &expected));
    const size_t order[3] = {5, 2, 0};
    unsigned long numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = std::stoul(NameOf(Literal(order[i]).ownerClass->symbol).substr(12), nullptr, 16);
    EXPECT_EQ(numbers[1], numbers[0] + 1);
    EXPECT_EQ(numbers[2], numbers[1] + 1);
}

TEST_F(Literals, UntypedParameterWithoutContext) {
    EXPECT_TRUE(CheckLiteral(3, nullptr));
    const bpType pointer = bpType(TypeKind::FuncPtr);
    EXPECT_TRUE(CheckLiteral(4, &pointer));
    // The inner function of the lowered literal has the same untyped parameter. An untyped
    // parameter is not declared, so the bodies cannot name it, and the inner function's type
    // lists no parameter for "Call" to pass it to.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Can't resolve type of param from context",
                                                    "Can't resolve type of param", "Can't resolve x",
                                                    "parameter count mismatch, expected 0, got 1",
                                                    "Can't resolve type of param", "Can't resolve y"}));
}

} // namespace
