// Overload choice, construction checks and extensions attached and detached.
#include <gtest/gtest.h>

#include <map>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/Extensions.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

namespace {

// A value of a class type, as the checker would leave a name of that type.
std::unique_ptr<LocalNode> ValueOf(ClassDef& cls) {
    auto node = std::make_unique<LocalNode>();
    node->type = std::make_unique<bpType>(TypeKind::Class, false, cls.symbol);
    node->type->classDef = &cls;
    return node;
}

OverloadNode& Set(ClassDef& cls, const char* name) {
    INode* member = Member(cls, name);
    EXPECT_TRUE(member && member->nodeKind == NodeKind::OverloadNode) << name;
    return *static_cast<OverloadNode*>(member);
}

std::string Signature(const FunctionDef* f) { return f ? f->signature.ToString(false) : "null"; }

TEST(MemberLookup, ChoosersTakeTheFirstFittingCandidate) {
    DeclaredUnit unit(
        "class A {} class B : A {}"
        "class C { void f(int a) {} void f(float a) {} void f(string s, int b) {} void g(A a) {} void g(int i) {} }");
    ClassDef& c = unit.Class("C");
    auto self = ValueOf(c);
    auto b = ValueOf(unit.Class("B"));
    auto a = ValueOf(unit.Class("A"));
    IntNode one(1);
    StringNode text("x");
    OverloadNode& f = Set(c, "f");
    // Newest first: the float overload takes the integer literal before the int one is tried.
    EXPECT_EQ(Signature(ChooseByArguments(f, {self.get(), &one})), "MemFuncPtr<C,float,void>");
    EXPECT_EQ(Signature(ChooseByArguments(f, {self.get(), &text, &one})), "MemFuncPtr<C,string,int,void>");
    EXPECT_EQ(ChooseByArguments(f, {self.get()}), nullptr);
    OverloadNode& g = Set(c, "g");
    EXPECT_EQ(ChooseByArguments(g, {self.get(), b.get()}), nullptr); // exact types only
    EXPECT_EQ(Signature(ChooseByArguments(g, {self.get(), a.get()})), "MemFuncPtr<C,A,void>");
    EXPECT_EQ(Signature(ChooseByPendingArguments(g, {self.get(), b.get()})), "MemFuncPtr<C,A,void>");
    EXPECT_EQ(ChooseByPendingArguments(g, {self.get(), &text}), nullptr);

    bpType wanted = bpType::InitWith3(TypeKind::MemFuncPtr, bpType(TypeKind::Class, false, c.symbol),
                                      bpType(TypeKind::Int), bpType(TypeKind::Void));
    EXPECT_EQ(Signature(ChooseByFunctionType(f, wanted)), "MemFuncPtr<C,int,void>");
    // An override in another class has another receiver.
    wanted.typeArgs[0] = bpType(TypeKind::Class, false, unit.Class("B").symbol);
    EXPECT_EQ(ChooseByFunctionType(f, wanted), nullptr);
    EXPECT_EQ(Signature(FindSameSignature(f, wanted)), "MemFuncPtr<C,int,void>");
    EXPECT_EQ(ParameterListText(Method(c, "g").signature), "(C,A,void)");
}

TEST(MemberLookup, ConstructorChoiceAndConstructionMessages) {
    DeclaredUnit unit("class P { int v; P(int a) {} P(float x, string s) {} } class Q { }");
    ClassDef& p = unit.Class("P");
    IntNode one(1);
    StringNode text("x");
    EXPECT_EQ(Signature(ChooseConstructor(*p.constructors, {&one})), "MemFuncPtr<P,int,P>");
    EXPECT_EQ(Signature(ChooseConstructor(*p.constructors, {&one, &text})), "MemFuncPtr<P,float,string,P>");
    EXPECT_EQ(ChooseConstructor(*p.constructors, {&text}), nullptr);
    EXPECT_EQ(ChooseConstructor(*p.constructors, {nullptr}), nullptr);
    // The implicit constructor of a class without base constructors takes nothing.
    EXPECT_EQ(Signature(ChooseConstructor(*unit.Class("Q").constructors, {})), "MemFuncPtr<Q,Q>");

    IntNode construction(0, SourceSpan{4, 9, 0});
    CheckConstruction(p, unit.context, {&text}, {}, &construction);
    ASSERT_EQ(unit.Errors().size(), 1u);
    EXPECT_EQ(unit.Errors()[0],
              "no overloaded constructor found\ngot string\ncandidates are:\n"
              "MemFuncPtr<P,float,string,P>, MemFuncPtr<P,int,P> @4-9");

    unit.context.diagnostics.clear();
    std::unique_ptr<INode> value = std::make_unique<IntNode>(5, SourceSpan{7, 7, 0});
    std::unique_ptr<INode> missing = std::make_unique<IntNode>(6, SourceSpan{8, 8, 0});
    CheckConstruction(p, unit.context, {&one}, {{InternSymbol("v"), &value}, {InternSymbol("w"), &missing}},
                      &construction);
    EXPECT_EQ(unit.Errors(), std::vector<std::string>{"can't resolve name @8-8"});
    ASSERT_EQ(value->nodeKind, NodeKind::AssignNode);
    EXPECT_EQ(value->span.first, 7);
    INode* assigned = value.get();
    CheckConstruction(p, unit.context, {&one}, {{InternSymbol("v"), &value}}, &construction);
    EXPECT_EQ(value.get(), assigned); // checked once

    ClassDef bare;
    unit.context.diagnostics.clear();
    CheckConstruction(bare, unit.context, {}, {}, &construction);
    bare.isArrayClass = 1;
    CheckConstruction(bare, unit.context, {}, {{InternSymbol("v"), &missing}}, &construction);
    EXPECT_EQ(unit.Errors(), (std::vector<std::string>{"no constructor found @4-9",
                                                       "array can't have values, use [ ... , ... ] @4-9",
                                                       "can only take size as argument @4-9"}));
}

std::map<int16_t, INode*> Snapshot(ClassDef& cls) {
    std::map<int16_t, INode*> map;
    cls.members.ForEach([&](int16_t key, INode* node) { map[key] = node; });
    return map;
}

TEST(MemberLookup, ExtensionDetachRestoresTheMemberMap) {
    DeclaredUnit unit("class C { void f(int a) {} }");
    ClassDef& c = unit.Class("C");
    const auto before = Snapshot(c);
    const size_t overloads = c.ownedOverloads.size();
    DeclaredUnit extensionUnit("extension C { void f(string s) {} void g() {} }");
    ExtensionDef& extension = *extensionUnit.result.extensions[0];
    DeclareExtension(extension, unit.context);
    EXPECT_EQ(Set(c, "f").functions.size(), 2u);
    EXPECT_EQ(Member(c, "g"), extension.methods[1].get());
    EXPECT_EQ(c.newNameFunctions, std::vector<FunctionDef*>{extension.methods[1].get()});

    DetachExtension(extension, unit.context);
    EXPECT_EQ(Snapshot(c), before);
    EXPECT_EQ(c.ownedOverloads.size(), overloads);
    EXPECT_TRUE(c.newNameFunctions.empty());
    EXPECT_TRUE(unit.Errors().empty());
}

} // namespace
