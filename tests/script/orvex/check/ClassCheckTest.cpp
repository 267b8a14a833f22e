// Class checks: layout and static storage, abstract, virtual and override rules, interface
// tables, properties, local definitions and template instances.
#include <gtest/gtest.h>

#include <algorithm>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

// Drops the token positions, so tests compare texts in the order they were reported.
std::vector<std::string> Messages(const CheckedUnit& unit) {
    std::vector<std::string> texts;
    for (const Diagnostic& d : unit.context.diagnostics)
        texts.push_back(d.text);
    return texts;
}

// Searches the class's own variables and not those of its base; an unknown name throws.
VariableDef& Variable(ClassDef& cls, const char* name) {
    for (auto& v : cls.memberVariables)
        if (NameOf(v->symbol) == name) return *v;
    throw std::runtime_error(name);
}

TEST(ClassCheck, InstanceLayout) {
    CheckedUnit unit("class Other {} class A { int i; string s; Other o; } struct S { int x; int y; } "
                     "class Base { long a; long b; long c; } interface I { void m(); } class D : Base, I { "
                     "int z; void m() {} }");
    unit.CheckAll();
    // The streamed part is evaluated just when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Messages(unit).empty()) << Messages(unit).front();
    ClassDef& a = unit.Class("A");
    // Fields of a class start at 16, so i fills 16 to 20. The string takes 32 bytes from 24, the
    // reference o 8 bytes from 56, which makes 64.
    EXPECT_EQ(Variable(a, "i").slot, 16);
    EXPECT_EQ(Variable(a, "s").slot, 24); // the string moves to its 8-byte boundary
    EXPECT_EQ(Variable(a, "o").slot, 56);
    EXPECT_EQ(a.instanceSize, 64);
    // A struct has no such 16 bytes in front: two ints give 8.
    EXPECT_EQ(unit.Class("S").instanceSize, 8);
    EXPECT_EQ(unit.Class("S").structSize, 8);
    ClassDef& d = unit.Class("D");
    EXPECT_EQ(unit.Class("Base").instanceSize, 40);
    ASSERT_EQ(d.interfaceOffsets.size(), 1u);
    EXPECT_EQ(d.interfaceOffsets[0], 40);
    EXPECT_EQ(Variable(d, "z").slot, 48);
    ASSERT_EQ(d.interfaceTables.size(), 1u);
    ASSERT_EQ(d.interfaceTables[0].size(), 1u);
    // The table holds the implementing method of D, not the declaration in I.
    EXPECT_EQ(d.interfaceTables[0][0], &MethodOf(d, "m"));
}

// A field starts at a multiple of its alignment (1, 4 or 8; a struct's widest field's), so that
// strings, references and wide numbers never sit at odd addresses; a struct's size is a multiple of
// its alignment, so that arrays of it stay aligned.
TEST(ClassCheck, FieldsSitAtTheirNaturalAlignment) {
    CheckedUnit unit(
        "class C { bool flag; string text; int n; Other o; byte b; Small s; static bool k; static long l; } "
        "class Other {} struct Small { int x; bool y; } struct Wide { bool y; long z; Small s; }");
    unit.CheckAll();
    EXPECT_TRUE(Messages(unit).empty()) << Messages(unit).front();
    ClassDef& c = unit.Class("C");
    // The bool at 16 ends at 17, so text moves up to 24 and ends at 56; n ends at 60, so the
    // reference o moves to 64.
    EXPECT_EQ(Variable(c, "flag").slot, 16);
    EXPECT_EQ(Variable(c, "text").slot, 24);
    EXPECT_EQ(Variable(c, "n").slot, 56);
    EXPECT_EQ(Variable(c, "o").slot, 64);
    EXPECT_EQ(Variable(c, "b").slot, 72);
    // The byte b ends at 73. Small's widest field is an int, so s goes to the next multiple of 4
    // and not of 8.
    EXPECT_EQ(Variable(c, "s").slot, 76);
    // Statics are numbered from 0 in a storage of their own: k takes byte 0 and l moves to 8.
    EXPECT_EQ(Variable(c, "l").slot, 8);
    // x and y end at 5, which is rounded up to the alignment 4.
    EXPECT_EQ(unit.Class("Small").structSize, 8);
    EXPECT_EQ(Variable(unit.Class("Wide"), "z").slot, 8);
    EXPECT_EQ(Variable(unit.Class("Wide"), "s").slot, 16);
    // y at 0, z from 8 to 16 and s from 16 to 24: already a multiple of 8, so nothing is added.
    EXPECT_EQ(unit.Class("Wide").structSize, 24);
}

// Structs come after classes in a unit, yet a field of a struct type needs the struct's size:
// the struct is laid out first, also for statics and for a struct inside a struct.
TEST(ClassCheck, StructFieldsAreSizedAfterTheirStructIsLaidOut) {
    // Declared in the least helpful order: Holder needs P and Q, and Q needs P, yet P comes last.
    CheckedUnit unit("class Holder { P p; int after; static Q q; static int n; } struct Q { P p; long l; } "
                     "struct P { int a; int b; }");
    unit.CheckAll();
    EXPECT_TRUE(Messages(unit).empty()) << Messages(unit).front();
    ClassDef& holder = unit.Class("Holder");
    EXPECT_EQ(Variable(holder, "p").slot, 16);
    EXPECT_EQ(Variable(holder, "after").slot, 24);
    // p covers 16 to 24 and after ends at 28. Unlike a struct's size, a class's is not rounded up
    // to 32.
    EXPECT_EQ(holder.instanceSize, 28);
    EXPECT_EQ(unit.Class("Q").structSize, 16);
    EXPECT_EQ(Variable(unit.Class("Q"), "l").slot, 8);
    EXPECT_EQ(Variable(holder, "n").slot, 16);
    // q takes the first 16 bytes and n the 4 behind it.
    EXPECT_EQ(holder.staticSize, 20);
}

TEST(ClassCheck, AStructThatContainsItselfIsReported) {
    // Node closes a cycle by itself, while A and B need each other. That makes two cycles and so
    // two reports.
    CheckedUnit unit("struct Node { Node inner; int x; } struct A { B b; } struct B { int y; A a; }");
    unit.CheckAll();
    const std::vector<std::string> messages = Messages(unit);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "struct Node contains itself"), messages.end());
    // The cycle of two is reported once, at the struct where it closes.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.ends_with("contains itself"); }),
              2);
}

TEST(ClassCheck, StaticStorage) {
    CheckedUnit unit("class A { static int n; } class B { int m; }");
    unit.CheckAll();
    ClassDef& a = unit.Class("A");
    EXPECT_EQ(a.staticSize, 4);
    ASSERT_TRUE(a.staticStorage);
    ASSERT_TRUE(a.staticConstructor);
    ASSERT_TRUE(a.staticDestructor);
    EXPECT_EQ(a.staticConstructor->ownerClass, &a);
    // n is the first static and sits at offset 0, so its address is the start of the storage.
    EXPECT_EQ(Variable(a, "n").staticAddress, a.staticStorage.get());
    ClassDef& b = unit.Class("B");
    EXPECT_EQ(b.staticSize, 0);
    EXPECT_FALSE(b.staticStorage);
    EXPECT_FALSE(b.staticDestructor);
}

TEST(ClassCheck, CheckingTwiceLaysOutAndReportsOnce) {
    // The second CheckAll must change nothing: i stays at 16, the size stays 16 + 4 = 20, and the
    // message is not repeated.
    CheckedUnit unit("class A { int i; void f() { missing; } }");
    unit.CheckAll();
    unit.CheckAll();
    EXPECT_EQ(Variable(unit.Class("A"), "i").slot, 16);
    EXPECT_EQ(unit.Class("A").instanceSize, 20);
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"Can't resolve missing"});
}

TEST(ClassCheck, AbstractMembersMustBeOverridden) {
    // The same classes twice: with noSource set on D, the missing override is accepted silently.
    for (bool builtin : {false, true}) {
        CheckedUnit unit("class B { virtual void f() {} } class D : B { void g() {} }");
        // Set on the declared method before the check, which makes f abstract although it was
        // written with a body.
        MethodOf(unit.Class("B"), "f").modifier = ModifierAbstract;
        unit.Class("D").noSource = builtin ? 1 : 0;
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), builtin ? std::vector<std::string>{}
                                          : std::vector<std::string>{"needs to override f from B"});
    }
}

TEST(ClassCheck, OverrideRules) {
    const struct {
        const char* derived;
        std::vector<std::string> errors;
    } cases[] = {
        {"virtual void f() {}", {"cannot be virtual, superclass already has a virtual function"}},
        {"void f() {}", {"override is missing"}},
        {"override void f() {}", {}},
        {"override void g() {}", {"no function found to override"}},
    };
    // D declares a single method against a base with a virtual f and a plain g. Overriding g fails
    // because a function of that name exists but is not virtual.
    for (const auto& c : cases) {
        CheckedUnit unit(std::string("class B { virtual void f() {} void g() {} } class D : B { ") +
                         c.derived + " }");
        unit.CheckAll();
        EXPECT_EQ(Messages(unit), c.errors) << c.derived;
        FunctionDef& own = *unit.Class("D").methods[0];
        // A valid override takes over the slot of the base method, so that a call through B
        // reaches it.
        if (own.modifier == ModifierOverride && c.errors.empty()) {
            EXPECT_EQ(own.virtualSlot, MethodOf(unit.Class("B"), "f").virtualSlot);
        }
    }
}

TEST(ClassCheck, InterfaceMethodsMustBeImplemented) {
    // a is matched by name without the word override, so b alone is reported.
    CheckedUnit unit("interface I { void a(); void b(); } class C : I { void a() {} }");
    unit.CheckAll();
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"needs to override b from I"});
}

TEST(ClassCheck, Properties) {
    // P has a written getter and so no storage of its own for the 2; Q is an auto-property, and
    // its 3 is accepted.
    CheckedUnit unit("class C { int P { get => 1; } = 2; int Q { get; set; } = 3; }");
    unit.CheckAll();
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"non auto-property cannot have a default value"});
    for (auto& property : unit.Class("C").fields)
        EXPECT_EQ(property->isInstance, 1);
}

TEST(ClassCheck, LocalDefinitions) {
    // Each of f, g and h holds one error: a variable inferred from a void call, a struct to be
    // constructed, and a name defined twice.
    CheckedUnit unit("struct S { int x; } class C { void nothing() {} void f() { var x = nothing(); } "
                     "void g() { S s; } void h() { var n = 1; int n = 2; } }");
    // Without constructors the construction the definition asks for is reported.
    ClassDef& s = unit.Class("S");
    // The declared constructors are set aside after the declaration passes and put back after the
    // check, so the struct is whole again when the unit is destroyed.
    auto constructors = std::move(s.constructors);
    s.constructors = std::make_unique<OverloadNode>();
    unit.CheckAll();
    s.constructors = std::move(constructors);
    const auto messages = Messages(unit);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "type can't be infered");
    // A struct variable without value is constructed without arguments.
    EXPECT_EQ(messages[1].rfind("no overloaded constructor found", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], "n already defined");
}

TEST(ClassCheck, TemplateInstanceNames) {
    CheckedUnit unit("class List<T> { T item; T Get() { return item; } List() {} } class Map<K, V> { }");
    // A copy, so that marking it as a reference leaves the shared IntType as it is.
    bpType refInt = IntType;
    refInt.isRef = 1;
    auto list = InstantiateTemplate(unit.Class("List"), {IntType});
    EXPECT_EQ(NameOf(list->symbol), "List<int>");
    // Every member is copied with the arguments in place of the parameters, and belongs to the instance.
    ASSERT_EQ(list->methods.size(), 1u);
    EXPECT_EQ(list->methods[0]->returnType.kind, TypeKind::Int);
    EXPECT_EQ(list->methods[0]->ownerClass, list.get());
    ASSERT_EQ(list->memberVariables.size(), 1u);
    EXPECT_EQ(list->memberVariables[0]->type->kind, TypeKind::Int);
    ASSERT_TRUE(list->constructors);
    EXPECT_EQ(list->constructors->functions.size(), 1u);
    EXPECT_EQ(list->templateOrigin, &unit.Class("List"));
    // Instantiating copies the members but does not check them; that is left to whoever asked for
    // the instance.
    EXPECT_FALSE(list->isChecked);
    // The ref is part of the name, so List over int and over ref int are distinct classes.
    EXPECT_EQ(NameOf(InstantiateTemplate(unit.Class("List"), {refInt})->symbol), "List<ref int>");
    EXPECT_EQ(NameOf(InstantiateTemplate(unit.Class("Map"), {StringType, IntType})->symbol),
              "Map<string,int>");
    // The template itself is never checked.
    unit.CheckAll();
    // A checked class would have at least the 16 bytes in front of its fields; 0 shows that no
    // layout took place.
    EXPECT_EQ(unit.Class("List").instanceSize, 0);
}

} // namespace

namespace {

TEST(ClassCheck, ExtensionsCheckTheirMethods) {
    CheckedUnit unit("class C { } extension C { void f() { missing; } }");
    unit.context.mode = 1;
    ASSERT_EQ(unit.result.extensions.size(), 1u);
    ExtensionDef& extension = *unit.result.extensions[0];
    // Check returns true even though a body has an error, so the diagnostics have to be compared
    // as well.
    EXPECT_TRUE(extension.Check(unit.context));
    EXPECT_EQ(Messages(unit), std::vector<std::string>{"Can't resolve missing"});
    // A generic extension is only checked through its uses.
    extension.templateParamNames.push_back("T");
    // Cleared so that the method would be checked and reported again if the extension still
    // reached it. The count staying at 1 shows that the template parameter stops it.
    extension.methods[0]->isChecked = 0;
    EXPECT_TRUE(extension.Check(unit.context));
    EXPECT_EQ(Messages(unit).size(), 1u);
}

} // namespace
