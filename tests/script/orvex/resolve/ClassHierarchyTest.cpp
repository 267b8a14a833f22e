// The hierarchy pass: diagnostics with their token ranges, bases and interfaces, implicit
// members, member maps and virtual slots.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/resolve/Signatures.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

namespace {

TEST(ClassHierarchy, Diagnostics) {
    const struct {
        const char* source;
        std::vector<std::string> errors;
    } cases[] = {
        {"class A {} class B {} class C : A, B {}", {"class already has a baseclass @8-15"}},
        {"sealed class A {} class B : A {}", {"superclass is sealed @5-10"}},
        {"class A : A {}", {"class can't be derived from itself @0-5"}},
        {"class A : B {} class B : A {}", {"class can't be derived from itself @0-5"}},
        {"interface I {} class C : I, I {}", {"class already contains interface I @4-11"}},
        {"struct S { static int n; }", {"struct cannot have static vars @0-7"}},
        {"class C { void f(int a) {} void f(int b) {} }", {"f already exists with these parameters @11-18"}},
        {"class C { int f(int a) {} bool f(int b) {} }", {"f cannot be only different by return type @11-18"}},
        {"class C { int x; void x() {} }", {"Name x is already taken @3-4"}},
        {"class C { int f() {} int f; }", {"Name f is already taken @9-10"}},
        {"extension C { int f(int a) {} } class C { bool f(int a) {} }", {"f cannot be only different by return type @3-10"}},
        {"extension C { void x() {} } class C { int x; }", {"Name x is already taken @3-8"}},
        {"class A { virtual int f() {} } class B : A { override int f() {} } interface I {} class D : B, I {}", {}},
        {"class A { int P { get; set; } } class B : A { int P { get; set; } }", {"Can't override field P, is not virtual @17-24"}},
        {"class A { virtual int P => 1; } class B : A { int P { get; set; } }", {"Field P must have override specifier @15-22"}},
        {"class A { int P { get; set; } } class B : A { string P { get; set; } }", {"Can't override field P, different types @17-24"}},
        {"class C : Missing {}", {"can't resolve Missing @0-5"}},
        {"class C { var x = nowhere; }", {"type can't be inferred @0-8"}},
        {"extension C { virtual void f() {} } class C {}", {"extension can't be virtual or override @3-9"}},
        {"extension C { void f() {} } class C { void f() {} }", {"f already exists with these parameters @3-8"}},
    };
    for (const auto& c : cases) {
        DeclaredUnit unit(c.source);
        EXPECT_EQ(unit.Errors(), c.errors) << c.source;
    }
}


TEST(ClassHierarchy, BasesAndInterfaces) {
    DeclaredUnit unit(
        "interface I {} interface J {} class A : I {} class B : A, I, J {} class Self : Self {} struct S {}");
    ClassDef& b = unit.Class("B");
    EXPECT_EQ(b.baseClass, &unit.Class("A"));
    ASSERT_EQ(b.interfaces.size(), 1u); // I comes with A
    EXPECT_EQ(b.interfaces[0], &unit.Class("J"));
    EXPECT_EQ(unit.Class("A").baseClass, &ObjectClass());
    EXPECT_EQ(unit.Class("Self").baseClass, &ObjectClass());
    EXPECT_EQ(unit.Class("S").baseClass, nullptr);
    EXPECT_EQ(unit.Class("S").slotCount, 1);
}

TEST(ClassHierarchy, CycleThroughTwoClassesEndsAtObject) {
    DeclaredUnit unit("class A : C {} class B : A {} class C : B {}");
    for (const char* name : {"A", "B", "C"}) {
        int depth = 0;
        for (const ClassDef* c = &unit.Class(name); c && depth < 10; c = c->baseClass) ++depth;
        EXPECT_LT(depth, 10) << name;
    }
    EXPECT_EQ(unit.Errors().size(), 1u);
}

TEST(ClassHierarchy, ImplicitConstructorCallsBaseAndAssignsOutlets) {
    DeclaredUnit unit("class A { A(int a, string b) {} } class B : A { outlet float v; int w; }");
    ClassDef& b = unit.Class("B");
    ASSERT_EQ(b.constructors->functions.size(), 1u);
    const FunctionDef& ctor = *b.constructors->functions[0];
    EXPECT_EQ(ctor.signature.ToString(false), "MemFuncPtr<B,int,string,float,B>");
    ASSERT_EQ(ctor.initializers.size(), 2u);
    EXPECT_EQ(NameOf(ctor.initializers[0].symbol), "A");
    ASSERT_EQ(ctor.initializers[0].args.size(), 2u);
    EXPECT_EQ(NameOf(static_cast<VarNode*>(ctor.initializers[0].args[1].get())->symbol), "b");
    EXPECT_EQ(NameOf(ctor.initializers[1].symbol), "v");
    ASSERT_TRUE(b.destructor);
    EXPECT_EQ(b.destructor->signature.ToString(false), "MemFuncPtr<B,B>");
}

TEST(ClassHierarchy, StructGetsConstructorsAssignAndClone) {
    DeclaredUnit unit("struct S { int x; string y; }");
    ClassDef& s = unit.Class("S");
    ASSERT_EQ(s.constructors->functions.size(), 2u);
    // The receiver of a struct's functions is taken by reference.
    EXPECT_EQ(s.constructors->functions[0]->signature.ToString(false), "MemFuncPtr<S,int,string,void>");
    EXPECT_TRUE(s.constructors->functions[0]->signature.typeArgs[0].isRef);
    EXPECT_EQ(s.constructors->functions[1]->signature.ToString(false), "MemFuncPtr<S,void>");
    const FunctionDef& assign = Method(s, "Assign");
    EXPECT_EQ(assign.signature.ToString(false), "MemFuncPtr<S,S,void>");
    EXPECT_TRUE(assign.signature.typeArgs[0].isRef);
    EXPECT_FALSE(assign.signature.typeArgs[1].isRef);
    EXPECT_EQ(assign.body->Print(0), "a.x = b.x;\na.y = b.y;\n");
    const FunctionDef& clone = Method(s, "Clone");
    EXPECT_EQ(clone.role, RoleStructClone);
    EXPECT_EQ(clone.body, nullptr);
    EXPECT_EQ(clone.signature.ToString(false), "MemFuncPtr<S,S,void>");
}

TEST(ClassHierarchy, SignaturesOfMethods) {
    DeclaredUnit unit("class C { static bool s(int a, string b) {} int m(float f) {} static int n; }");
    ClassDef& c = unit.Class("C");
    EXPECT_EQ(Method(c, "s").signature.ToString(false), "FuncPtr<int,string,bool>");
    EXPECT_EQ(Method(c, "m").signature.ToString(false), "MemFuncPtr<C,float,int>");
    ASSERT_TRUE(c.staticConstructor && c.staticDestructor);
    EXPECT_EQ(c.staticConstructor->signature.ToString(false), "FuncPtr<void>");
}

TEST(ClassHierarchy, MemberMapOverloadsAndHiding) {
    DeclaredUnit unit("class A { void f(int a) {} void g() {} } class B : A { void f(string s) {} void g() {} }");
    ClassDef& b = unit.Class("B");
    INode* f = Member(b, "f");
    ASSERT_EQ(f->nodeKind, NodeKind::OverloadNode);
    const auto& set = static_cast<OverloadNode*>(f)->functions;
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0], &Method(b, "f")); // newest first
    EXPECT_EQ(set[1], &Method(unit.Class("A"), "f"));
    EXPECT_EQ(Member(b, "g"), &Method(b, "g"));
}

TEST(ClassHierarchy, VirtualSlots) {
    DeclaredUnit unit(
        "class A { virtual void f() {} virtual void g() {} }"
        "class B : A { override void g() {} virtual void h() {} virtual int P => 1; }");
    ClassDef& a = unit.Class("A");
    ClassDef& b = unit.Class("B");
    const int32_t first = ObjectClass().slotCount;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Method(a, "f").virtualSlot, first);
    EXPECT_EQ(Method(a, "g").virtualSlot, first + 1);
    EXPECT_EQ(Method(b, "g").virtualSlot, first + 1);
    EXPECT_EQ(Method(b, "h").virtualSlot, first + 2);
    EXPECT_EQ(b.fields[0]->virtualSlot, first + 3);
    EXPECT_EQ(b.slotCount, first + 5);
}

TEST(ClassHierarchy, AutoPropertyGetsBackingVariableAndAccessors) {
    DeclaredUnit unit("class C { int Count { get; set; } = 3; int Fixed { get; } }");
    ClassDef& c = unit.Class("C");
    ASSERT_EQ(c.memberVariables.size(), 2u);
    const VariableDef& backing = *c.memberVariables[0];
    EXPECT_EQ(NameOf(backing.symbol).rfind("_backing_Count_", 0), 0u);
    EXPECT_TRUE(backing.isBackingVariable);
    EXPECT_TRUE(backing.init);
    const FieldDef& count = *c.fields[0];
    EXPECT_FALSE(count.init);
    ASSERT_TRUE(count.getter && count.setter);
    EXPECT_EQ(NameOf(count.getter->symbol), "Count_get");
    EXPECT_EQ(count.getter->signature.ToString(false), "MemFuncPtr<C,int>");
    EXPECT_EQ(NameOf(count.setter->symbol), "Count_set");
    EXPECT_EQ(count.setter->signature.ToString(false), "MemFuncPtr<C,int,void>");
    EXPECT_EQ(NameOf(count.setter->params[1]->symbol), "newValue");
    EXPECT_FALSE(c.fields[1]->setter);
}

TEST(ClassHierarchy, FieldPassInfersVarOnce) {
    DeclaredUnit unit("class C { var x = 5; }");
    ClassDef& c = unit.Class("C");
    ASSERT_TRUE(c.memberVariables[0]->type);
    EXPECT_EQ(c.memberVariables[0]->type->kind, TypeKind::Int);

    auto bare = std::make_unique<VariableDef>(InternSymbol("y"), nullptr, -1);
    c.memberVariables.push_back(std::move(bare));
    DeclareFields(c, unit.context); // declared already: nothing happens
    EXPECT_TRUE(unit.Errors().empty());
    c.fieldsDeclared = 0;
    DeclareFields(c, unit.context);
    ASSERT_EQ(unit.Errors().size(), 1u);
    EXPECT_EQ(unit.Errors()[0].substr(0, 18), "var needs a value ");
}

} // namespace
