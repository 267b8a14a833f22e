// Type resolution: tables, kinds, template instances made once, function-type classes, and the
// messages of failed resolutions.
#include <gtest/gtest.h>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

namespace {

// A type known only by name, with no definition attached. The kind starts out as Class whatever
// the name stands for, and ResolveType corrects it.
bpType Named(const char* name, TypeList args = {}) {
    bpType type(TypeKind::Class, false, InternSymbol(name));
    type.typeArgs = std::move(args);
    return type;
}

TEST(TypeResolution, TemplateInstanceIsMadeOnce) {
    DeclaredUnit unit("class List<T> { T item; T Get(int i) { return item; } } class C { List<int> a; List<int> b; }");
    ClassDef& c = unit.Class("C");
    // The passes have already resolved the types of both fields, so the test only looks at the
    // outcome.
    ClassDef* instance = c.memberVariables[0]->type->classDef;
    ASSERT_TRUE(instance);
    EXPECT_EQ(NameOf(instance->symbol), "List<int>");
    EXPECT_EQ(c.memberVariables[1]->type->classDef, instance);
    // The instance is entered in the unit's class table under its printed name, which is how the
    // second List<int> finds it.
    EXPECT_EQ(&unit.Class("List<int>"), instance);
    EXPECT_EQ(instance->templateOrigin, &unit.Class("List"));
    EXPECT_EQ(instance->baseClass, &ObjectClass());
    // T has been replaced by int in the copied variable.
    EXPECT_EQ(instance->memberVariables[0]->type->kind, TypeKind::Int);
    // Two uses, one instance: the context owns a single made class.
    EXPECT_EQ(unit.context.ownedClasses.size(), 1u);

    // The instance holds copies of the generic's functions; a lookup finds the same one each time.
    const int16_t get = InternSymbol("Get");
    INode* made = FindMember(instance, get, &unit.context);
    ASSERT_TRUE(made && made->nodeKind == NodeKind::FunctionDef);
    // The receiver is the instance itself, then come the parameter i and the result, where T has
    // become int.
    EXPECT_EQ(static_cast<FunctionDef*>(made)->signature.ToString(false), "MemFuncPtr<List<int>,int,int>");
    EXPECT_EQ(FindMember(instance, get, &unit.context), made);
    // Still one method after two lookups, so the second one made no further copy.
    EXPECT_EQ(instance->methods.size(), 1u);
    EXPECT_TRUE(unit.Errors().empty());
}

// Unlike List<int>, which sits in its unit, a function type is kept in the library map. The symbol
// is made from the type arguments, so both fields lead to the same class.
TEST(TypeResolution, FuncClassIsSharedAndDerivesFromObject) {
    DeclaredUnit unit("class C { Func<int,bool> f; Func<int,bool> g; }");
    ClassDef& c = unit.Class("C");
    ClassDef* func = c.memberVariables[0]->type->classDef;
    ASSERT_TRUE(func);
    EXPECT_EQ(NameOf(func->symbol), "Func<int,bool>");
    EXPECT_EQ(c.memberVariables[1]->type->classDef, func);
    EXPECT_EQ(*LibraryClassMap().Find(func->symbol), func);
    EXPECT_EQ(func->baseClass, &ObjectClass());
}

TEST(TypeResolution, KindsFollowTheDeclaration) {
    DeclaredUnit unit("enum E { A } struct S { int x; } class C {}");
    // The first three start as Class and must end as what the name was declared to be. The last
    // two have no name to look up and keep their kind.
    const struct {
        bpType type;
        TypeKind kind;
    } cases[] = {
        {Named("E"), TypeKind::Enum},
        {Named("S"), TypeKind::Struct},
        {Named("C"), TypeKind::Class},
        {bpType(TypeKind::Enum), TypeKind::Enum},
        {bpType(TypeKind::Int), TypeKind::Int},
    };
    for (const auto& c : cases) {
        // ResolveType writes into its argument, so it works on a copy and the row stays as it was
        // for the message.
        bpType type = c.type;
        EXPECT_TRUE(ResolveType(type, unit.context, nullptr)) << c.type.ToString(false);
        EXPECT_EQ(type.kind, c.kind) << c.type.ToString(false);
    }
    bpType e = Named("E");
    ResolveType(e, unit.context, nullptr);
    // The resolved type points to the unit's own enum definition.
    EXPECT_EQ(e.enumDef, unit.result.enums[0].get());
    EXPECT_TRUE(unit.Errors().empty());
}

TEST(TypeResolution, FailuresReportAtTheNode) {
    DeclaredUnit unit("class Pair<A, B> {} class C {}");
    // This class is not involved in the types below. It only lends its span as the place to report
    // at.
    ClassDef& node = unit.Class("C");
    bpType twoElements(TypeKind::Array);
    // Two type arguments, where InitWithElement would give one.
    twoElements.typeArgs = {bpType(TypeKind::Int), bpType(TypeKind::Int)};
    // The last row differs from the others: the message is reported, but ResolveType still returns
    // true.
    const struct {
        bpType type;
        bool result;
        const char* error;
    } cases[] = {
        {Named("Nowhere"), false, "can't resolve Nowhere"},
        {Named("Pair", {bpType(TypeKind::Int)}), false, "template arguments count mismatch"},
        {Named("Nowhere", {bpType(TypeKind::Int)}), false, "can't resolve Nowhere<int>"},
        {bpType::InitWithElement(TypeKind::Int, bpType(TypeKind::Int)), false, "type cannot be templated"},
        {twoElements, false, "array requires one type"},
        {bpType::InitWithElement(TypeKind::Array, bpType(TypeKind::Int)), true, "can't build array with type"},
    };
    for (const auto& c : cases) {
        unit.context.diagnostics.clear();
        bpType type = c.type;
        EXPECT_EQ(ResolveType(type, unit.context, &node), c.result) << c.error;
        // An assertion, because the lines below read the first diagnostic and need it to exist.
        ASSERT_EQ(unit.context.diagnostics.size(), 1u) << c.error;
        EXPECT_EQ(unit.context.diagnostics[0].text, c.error);
        EXPECT_EQ(unit.context.diagnostics[0].firstToken, node.span.first);
        EXPECT_EQ(unit.context.diagnostics[0].lastToken, node.span.last);
    }
}

} // namespace
