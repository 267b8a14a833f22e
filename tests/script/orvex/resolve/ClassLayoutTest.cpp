// Instance sizes, method-table slots, type records and the cast search, checked against the
// cast of a mirror C++ hierarchy.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

namespace {

TEST(ClassLayout, InstanceSizes) {
    DeclaredUnit unit(
        "interface I {} interface J {}"
        "class Flags { bool b; int i; string s; }"
        "class Flags2 : I, J { bool b; int i; string s; }"
        "class Mixed { int i; string s; Flags f; static int n; }"
        "class Base { int x; } class Derived : Base, I { bool b; }"
        "struct One { int x; }");
    const struct {
        const char* name;
        int32_t plain, withInterfaces;
    } cases[] = {
        {"Flags", 56, 56}, {"Flags2", 56, 72}, {"Mixed", 64, 64}, {"Base", 24, 24}, {"Derived", 32, 40}, {"One", 8, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstanceSize(unit.Class(c.name), false), c.plain) << c.name;
        EXPECT_EQ(InstanceSize(unit.Class(c.name), true), c.withInterfaces) << c.name;
    }
}

TEST(ClassLayout, VirtualTableSlots) {
    DeclaredUnit unit(
        "class A { virtual void f() {} virtual void g() {} void plain() {} }"
        "class B : A { override void f() {} virtual void h() {} virtual int P => 1; virtual int Q { get; set; } }");
    ClassDef& a = unit.Class("A");
    ClassDef& b = unit.Class("B");
    std::vector<FunctionDef*> table;
    BuildVirtualTable(b, table);
    const FieldDef& p = *b.fields[0];
    const FieldDef& q = *b.fields[1];
    const std::vector<FunctionDef*> expected = {
        b.destructor.get(), &Method(b, "f"), &Method(a, "g"),    &Method(b, "h"),
        p.getter.get(),     nullptr,         q.getter.get(),     q.setter.get(),
    };
    EXPECT_EQ(table, expected);
    EXPECT_EQ(Method(b, "f").virtualSlot, Method(a, "f").virtualSlot);
    EXPECT_EQ(p.virtualSlot, 4);
    EXPECT_EQ(q.virtualSlot, 6);
    EXPECT_EQ(b.slotCount, 8);
}

std::vector<std::string> BaseNames(const ClassDef& cls) {
    std::vector<std::string> names;
    const HierarchyRecord& h = *cls.hierarchyRecord;
    for (uint32_t i = 0; i < h.baseCount; ++i) {
        const BaseRecord& r = (*h.baseArrayCell)[i];
        names.push_back(std::string(r.type->name) + "/" + std::to_string(r.containedBases) + "/" +
                        std::to_string(r.memberDisplacement) + "/" + std::to_string(r.tableDisplacement));
    }
    return names;
}

TEST(ClassLayout, TypeRecordsOnce) {
    DeclaredUnit unit("interface I {} interface J {} class A { int x; } class B : A, I, J { bool b; }");
    ClassDef& b = unit.Class("B");
    BuildTypeRecords(b);
    EXPECT_EQ(b.interfaceOffsets, (std::vector<int32_t>{32, 40}));
    EXPECT_EQ(b.hierarchyRecord->attributes, 1u);
    EXPECT_EQ(BaseNames(b), (std::vector<std::string>{"B/1/0/-1", "A/1/0/-1", "object/1/0/-1", "I/0/32/-1",
                                                      "J/0/40/-1"}));
    ASSERT_EQ(b.typeLocators.size(), 3u);
    EXPECT_EQ(b.typeLocators[2]->number, 2u);
    EXPECT_EQ(b.typeLocators[2]->offset, 40);
    EXPECT_EQ(b.typeLocators[0]->type, b.runtimeClass);
    const size_t records = b.ownedRecords.size();
    BuildTypeRecords(b);
    EXPECT_EQ(b.ownedRecords.size(), records);
    BuildTypeRecords(unit.Class("A"));
    EXPECT_TRUE(b.typeLocators.size() == 3u && unit.Class("A").typeLocators.size() == 1u);
}

// The mirror hierarchy: interfaces as polymorphic bases.
struct MObject {
    virtual ~MObject() = default;
};
struct MI {
    virtual ~MI() = default;
};
struct MA : MObject {};
struct MB : MA, MI {};
struct MOther : MObject {};

TEST(ClassLayout, CastSearchAgreesWithTheLanguageCast) {
    DeclaredUnit unit("interface I {} class A { int x; } class B : A, I { } class Other {}");
    ClassDef& b = unit.Class("B");
    BuildTypeRecords(b);
    BuildTypeRecords(unit.Class("Other"));
    MB mirror;
    MObject* asObject = &mirror;
    const struct {
        const char* target;
        bool found;
    } cases[] = {
        {"B", dynamic_cast<MB*>(asObject) != nullptr},
        {"A", dynamic_cast<MA*>(asObject) != nullptr},
        {"object", dynamic_cast<MObject*>(asObject) != nullptr},
        {"I", dynamic_cast<MI*>(asObject) != nullptr},
        {"Other", dynamic_cast<MOther*>(asObject) != nullptr},
    };
    const RuntimeClassRecord* source = ObjectClass().runtimeClass;
    for (const auto& c : cases) {
        ClassDef& target = std::string(c.target) == "object" ? ObjectClass() : unit.Class(c.target);
        const BaseRecord* found = FindCastTarget(&mirror, b.typeLocators[0], source, 0, target.runtimeClass);
        EXPECT_EQ(found != nullptr, c.found) << c.target;
        if (found) {
            EXPECT_EQ(found->memberDisplacement, std::string(c.target) == "I" ? b.interfaceOffsets[0] : 0);
        }
    }
    // Names compare as well as records: a copy of the target's descriptor finds the same base.
    alignas(RuntimeClassRecord) char copy[sizeof(RuntimeClassRecord) + 8] = {};
    std::strcpy(reinterpret_cast<RuntimeClassRecord*>(copy)->name, "A");
    const BaseRecord* found =
        FindCastTarget(&mirror, b.typeLocators[0], source, 0, reinterpret_cast<RuntimeClassRecord*>(copy));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, unit.Class("A").runtimeClass);
}

// X is a shared virtual base reached through two copies of A: X to A has two answers.
struct MX {
    virtual ~MX() = default;
};
struct MAv : virtual MX {};
struct MLeft : MAv {};
struct MRight : MAv {};
struct MD : MLeft, MRight {};

TEST(ClassLayout, AmbiguousCastFindsNothing) {
    MD mirror;
    MX* x = &mirror;
    ASSERT_EQ(dynamic_cast<MAv*>(x), nullptr);

    auto descriptor = [](const char* name) {
        auto* r = static_cast<RuntimeClassRecord*>(operator new(sizeof(RuntimeClassRecord) + 8));
        *r = RuntimeClassRecord{nullptr, 0, {0}};
        std::snprintf(r->name, 9, "%s", name);
        return std::unique_ptr<RuntimeClassRecord, void (*)(void*)>(r, [](void* p) { operator delete(p); });
    };
    auto d = descriptor("D"), a = descriptor("A"), xr = descriptor("X"), a2 = descriptor("A");
    BaseRecord bases[] = {
        {d.get(), 4, 0, -1, 0, 0, nullptr},   {a.get(), 1, 0, -1, 0, 0, nullptr},
        {xr.get(), 0, 16, -1, 0, 0, nullptr}, {a2.get(), 1, 8, -1, 0, 0, nullptr},
        {xr.get(), 0, 16, -1, 0, 0, nullptr},
    };
    BaseRecord* cell = bases;
    HierarchyRecord hierarchy{0, 1, 5, &cell};
    TypeLocator locator{0, 0, 0, d.get(), &hierarchy, 0, nullptr};
    EXPECT_EQ(FindCastTarget(&mirror, &locator, xr.get(), 16, a.get()), nullptr);
    // With one copy of A the same search succeeds.
    hierarchy.baseCount = 3;
    EXPECT_EQ(FindCastTarget(&mirror, &locator, xr.get(), 16, a.get()), &bases[1]);
}

} // namespace

namespace {

TEST(ClassLayout, GenerateOrderAndTablesOnce) {
    DeclaredUnit unit("class C { C(int a) {} static int n; virtual void f() {} void g() {} int P { get; set; } }");
    ClassDef& c = unit.Class("C");
    std::vector<std::string> order;
    auto compile = [&](FunctionDef& f) { order.push_back(f.role == RoleFunction ? NameOf(f.symbol) : std::to_string(f.role)); };
    GenerateClass(c, compile);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "3", "f", "g", "P_get", "P_set"}));
    ASSERT_EQ(c.runtimeTables.size(), 1u);
    EXPECT_EQ(c.runtimeClass->table, c.runtimeTables[0].get() + 1);
    GenerateClass(c, compile);
    EXPECT_EQ(order.size(), 8u);
}

// The built-in library's table of a native class: locator word, destructor, two methods.
void* nativeTable[] = {nullptr, nullptr, reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)};
NativeMemberRecord* NativeRecord() { return new NativeMemberRecord{nativeTable + 1}; }

TEST(ClassLayout, NativeClassTakesItsTable) {
    struct {
        RuntimeClassRecord record;
        char rest[16];
    } descriptor{{nullptr, 0, {'N'}}, {0}};
    TypeLocator locator{};
    locator.type = &descriptor.record;
    nativeTable[0] = &locator;
    ClassDef native;
    native.symbol = InternSymbol("NativeThing");
    native.nativeMemberTable = NativeRecord;
    for (const char* name : {"first", "second"}) {
        native.methods.push_back(std::make_unique<FunctionDef>(InternSymbol(name), VoidType));
        native.methods.back()->role = RoleNative;
    }
    CheckContext context;
    ResolveClassHierarchy(native, context);
    EXPECT_EQ(native.typeLocators, std::vector<TypeLocator*>{&locator});
    EXPECT_EQ(native.methods[0]->nativeAddress, 0x1000u);
    EXPECT_EQ(native.methods[1]->nativeAddress, 0x2000u);
    EXPECT_EQ(native.methods[1]->virtualSlot, 2);
    EXPECT_EQ(native.slotCount, 3);
    EXPECT_EQ(native.members.GetCount(), 2u);
    EXPECT_EQ(native.runtimeClass, &descriptor.record);
    EXPECT_TRUE(native.hierarchyRecord);
    // Its own table carries the native locator in the header word.
    ASSERT_EQ(native.runtimeTables.size(), 1u);
    EXPECT_EQ(native.runtimeTables[0][0], &locator);
}

} // namespace
