// Captures find the locals and names of the enclosing scopes; a lambda's arity picks an overload.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/Captures.h"
#include "script/orvex/resolve/NameResolution.h"
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

namespace {

TEST(Captures, FindLocalsThenDeclaredNames) {
    CheckContext context;
    FunctionNode lambda(SourceSpan{6, 9, 0});
    IntNode loop(0); // stands for the foreach node that owns a loop variable
    bpType text(TypeKind::String);
    context.EnterScope(true);
    context.DeclareLoopVariable(&text, &loop, InternSymbol("item"));
    VarDefNode declared(std::make_unique<bpType>(TypeKind::Float), InternSymbol("named"), nullptr);
    context.DeclareName(&declared, InternSymbol("named"));
    context.EnterScope(true);

    bpCapture item(InternSymbol("item"), false, 0);
    ASSERT_TRUE(ResolveCapture(item, context, &lambda, 3));
    EXPECT_EQ(item.index, 3);
    EXPECT_EQ(item.type.kind, TypeKind::String);
    EXPECT_EQ(item.source, &loop);

    bpCapture named(InternSymbol("named"), false, 0);
    ASSERT_TRUE(ResolveCapture(named, context, &lambda, 0));
    EXPECT_EQ(named.type.kind, TypeKind::Float);
    EXPECT_EQ(named.source, &declared);

    bpCapture missing(InternSymbol("missing"), false, 0);
    EXPECT_FALSE(ResolveCapture(missing, context, &lambda, 1));
    ASSERT_EQ(context.diagnostics.size(), 1u);
    EXPECT_EQ(context.diagnostics[0].text, "Could not resolve missing for capturing");
    EXPECT_EQ(context.diagnostics[0].firstToken, 6);

    DeclareCaptureLocal(item, context);
    const LocalEntry* entry = context.localScopes.back()->Find(item.symbol)->get();
    EXPECT_EQ(entry->index, 3);
    EXPECT_EQ(entry->type, &item.type);
}

std::unique_ptr<FunctionNode> Lambda(size_t params) {
    auto lambda = std::make_unique<FunctionNode>();
    for (size_t i = 0; i < params; ++i)
        lambda->params.push_back(std::make_unique<bpParam>(InternSymbol("p" + std::to_string(i)), bpType(TypeKind::Int)));
    return lambda;
}

TEST(Captures, LambdaArityPreselectsTheOverload) {
    DeclaredUnit unit("class C { void each(Func<int,bool> f) {} void each(Func<int,int,bool> f) {} void one(int a) {} }");
    ClassDef& c = unit.Class("C");
    bpType self(TypeKind::Class, false, c.symbol);
    self.classDef = &c;
    unit.context.EnterScope(true);
    unit.context.DeclareLocal(nullptr, &self, 0, SymThis);

    // The call's callee with its operands checked, as the call check hands it over.
    auto call = [&](const char* member) {
        auto access = std::make_unique<IndexNode>(std::make_unique<VarNode>(SymThis),
                                                  std::make_unique<StringVarNode>(InternSymbol(member)));
        EXPECT_TRUE(CheckIndexOperands(*access, unit.context));
        return std::make_unique<FunctionCallNode>(std::move(access), std::vector<std::unique_ptr<INode>>{});
    };
    const struct {
        size_t lambdaParams;
        const char* chosen;
    } cases[] = {{1, "MemFuncPtr<C,Func<int,bool>,void>"}, {2, "MemFuncPtr<C,Func<int,int,bool>,void>"}, {3, nullptr}};
    for (const auto& c : cases) {
        auto each = call("each");
        ArgumentList args;
        args.push_back(Lambda(c.lambdaParams));
        FunctionDef* out = nullptr;
        EXPECT_TRUE(PreselectLambdaOverload(*each, unit.context, args, out));
        EXPECT_EQ(out ? out->signature.ToString(false) : "none", c.chosen ? c.chosen : "none") << c.lambdaParams;
    }
    FunctionDef* out = nullptr;
    ArgumentList args;
    args.push_back(Lambda(1));
    EXPECT_FALSE(PreselectLambdaOverload(*call("one"), unit.context, args, out)); // a plain function
    EXPECT_FALSE(PreselectLambdaOverload(*call("none"), unit.context, args, out));
    EXPECT_EQ(out, nullptr);
}

} // namespace
