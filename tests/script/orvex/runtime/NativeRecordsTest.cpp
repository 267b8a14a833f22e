// The native type codes and the walk that turns member records into declarations: receivers
// taken from a first parameter of the class's own type, constructors from Init records (a void
// Init builds the value it is given first), interface methods and bound hook slots, read-only
// properties and addressed fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// Checks two steps that build on each other: NativeTypeOf turns a numeric code into a bpType, and
// DeclareNativeRecords uses such codes while filling a ClassDef from record arrays. The code tests
// compare the type's text and reference flag, and for a few codes its kind. The record tests build
// small arrays by hand, run the walk once per class, and then read the methods, constructors,
// fields and slots it left in that class. Small lookup and signature helpers keep those checks
// short.
TEST(NativeTypeCodes, NameEveryTypeTheRecordsUse) {
    struct Case {
        int32_t code;
        const char* text;
        bool isRef;
    } cases[] = {{0, "string", false},
                 {1, "char[]", false},
                 {4, "string", true},
                 {10, "wstring", false},
                 {26, "point", false},
                 {31, "point", true},
                 {42, "Func<Regex,void>", false},
                 {116, "Func<ActiveAction,ActionPart,bool>", false},
                 {121, "APConfigLinkS", false},
                 {122, "void", false},
                 {-1, "void", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(NativeTypeOf(c.code).ToString(true), c.text) << c.code;
        EXPECT_EQ(NativeTypeOf(c.code).isRef != 0, c.isRef) << c.code;
    }
    EXPECT_EQ(NativeTypeOf(26).kind, TypeKind::Struct);
    EXPECT_EQ(NativeTypeOf(59).kind, TypeKind::IntPtr);
    EXPECT_EQ(NativeTypeOf(52).kind, TypeKind::Enum);
}

// The names the value types' records use for their codes.
TEST(NativeTypeCodes, NamedCodesAreTheTablesEntries) {
    using namespace TypeCode;
    // Pairs such as Vec2 and RefVec2 share one text and differ only in the flag, so both columns
    // are needed to tell the entries apart. A constant that no longer matches its table entry
    // shows up here as a wrong name or flag.
    const struct {
        int32_t code;
        const char* text;
        bool isRef;
    } cases[] = {{String, "string", false},
                 {CharArray, "char[]", false},
                 {Void, "void", false},
                 {Bool, "bool", false},
                 {Int, "int", false},
                 {Range, "range", false},
                 {StringArray, "string[]", false},
                 {Float, "float", false},
                 {Double, "double", false},
                 {Vec2, "vec2", false},
                 {Vec3, "vec3", false},
                 {Vec4, "vec4", false},
                 {Mat3, "mat3", false},
                 {Mat4, "mat4", false},
                 {RefMat4, "mat4", true},
                 {RefVec2, "vec2", true},
                 {Point, "point", false},
                 {RefVec3, "vec3", true},
                 {RefVec4, "vec4", true},
                 {Path, "path", false},
                 {RefPath, "path", true},
                 {RefPoint, "point", true},
                 {Color, "Color", false},
                 {RefColor, "Color", true},
                 {IntArray, "int[]", false},
                 {Sprite, "sprite", false},
                 {RefSprite, "sprite", true},
                 {Rect, "rect", false},
                 {RefRect, "rect", true},
                 {Text, "text", false},
                 {RefText, "text", true},
                 {DateTime, "DateTime", false},
                 {RefDateTime, "DateTime", true},
                 {b2Body, "b2Body", false},
                 {b2Transform, "b2Transform", false},
                 {b2FixtureDef, "b2FixtureDef", false},
                 {b2BodyDef, "b2BodyDef", false},
                 {b2Filter, "b2Filter", false},
                 {userdata, "userdata", false},
                 {b2JointType, "b2JointType", false},
                 {b2JointDef, "b2JointDef", false},
                 {b2MouseJointDef, "b2MouseJointDef", false},
                 {APConfigLink, "APConfigLink", false},
                 {APConfigIntegers, "APConfigIntegers", false},
                 {APConfigInteger, "APConfigInteger", false},
                 {APConfigLinkP, "APConfigLinkP", false},
                 {APConfigLinkS, "APConfigLinkS", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(NativeTypeOf(c.code).ToString(true), c.text) << c.code;
        EXPECT_EQ(NativeTypeOf(c.code).isRef != 0, c.isRef) << c.code;
    }
}

// Returns the first method of that name, or null when there is none. The class keeps ownership, so
// the pointer is good only while the class holds the method. Constructors and interface methods
// are kept in other lists and are not searched.
const FunctionDef* RecordMethod(const ClassDef& cls, const char* name) {
    for (const auto& m : cls.methods)
        if (std::string(GetSymbolName(m->symbol)) == name) return m.get();
    return nullptr;
}

// Joins the signature's types with commas; the result type comes last, so a function without
// parameters that returns int gives just "int". References are not marked in the text, which is
// why callers check isRef separately.
std::string RecordSignature(const FunctionDef& f) {
    std::string text;
    for (const bpType& t : f.signature.typeArgs)
        text += (text.empty() ? "" : ",") + t.ToString(true);
    return text;
}

TEST(NativeRecords, BecomeMethodsConstructorsPropertiesAndFields) {
    ClassDef cls;
    // The symbol matches the type that code 26 names, so a first parameter with that code counts
    // as the class's own type.
    cls.symbol = InternSymbol("point");
    cls.isStruct = 1;
    // Add starts with code 26 and gets a receiver; FromAngle starts with code 13 and stays static.
    // In the void Init, f is the value being built and only text remains as an argument.
    const NativeParam pair[] = {{"a", 26}, {"b", 26}, {nullptr, 0}};
    const NativeParam angle[] = {{"angle", 13}, {nullptr, 0}};
    const NativeParam inPlace[] = {{"f", 26}, {"text", 0}, {nullptr, 0}};
    const char* const angleNames[] = {"angle"};
    // The arrays carry no length: an entry with a null name ends each of them, and the parameter
    // lists too. The addresses are plain numbers for comparison; the test calls none of them.
    const NativeMethodRecord methods[] = {
        {"Add", 1, 1234, 26, pair, 0, nullptr},     {"FromAngle", 1, 1235, 26, angle, 0, angleNames},
        {"Now", 0, 1236, 7, nullptr, 0, nullptr},   {"Init", 1, 1237, 3, inPlace, 0, nullptr},
        {"Init", 1, 1238, 26, nullptr, 0, nullptr}, {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
    // Only the first of the two pointers is set, and the property is expected to come out
    // read-only.
    const NativePropertyRecord properties[] = {{"Length", 0, 0, reinterpret_cast<void*>(1), nullptr, 13},
                                               {nullptr, 0, 0, nullptr, nullptr, 0}};
    const NativeFieldRecord fields[] = {{"x", 7, 0}, {"y", 7, 4}, {nullptr, 0, 0}};
    DeclareNativeRecords(cls, methods, properties, fields);

    const FunctionDef* add = RecordMethod(cls, "Add");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isStatic);
    EXPECT_EQ(add->params[0]->symbol, SymThis);
    // The record has two parameters and a result: a became the receiver, b stays, and the returned
    // point closes the list. The receiver is not added on top of a and b.
    EXPECT_EQ(RecordSignature(*add), "point,point,point");
    EXPECT_EQ(add->nativeAddress, 1234u);
    const FunctionDef* fromAngle = RecordMethod(cls, "FromAngle");
    ASSERT_NE(fromAngle, nullptr);
    EXPECT_TRUE(fromAngle->isStatic);
    EXPECT_EQ(std::string(GetSymbolName(fromAngle->params[0]->symbol)), "angle");
    const FunctionDef* now = RecordMethod(cls, "Now");
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->params.empty());
    EXPECT_EQ(RecordSignature(*now), "int");
    EXPECT_EQ(now->role, RoleNative);

    // Init records are gathered in a separate overload set. The size is asserted first because the
    // loop below reads the first parameter of each entry.
    ASSERT_NE(cls.constructors, nullptr);
    ASSERT_EQ(cls.constructors->functions.size(), 2u);
    // Both take the value first, by reference; the void one's own first parameter is that value.
    std::vector<std::string> constructors;
    for (const FunctionDef* f : cls.constructors->functions) {
        constructors.push_back(RecordSignature(*f));
        EXPECT_TRUE(f->params[0]->type.isRef);
        EXPECT_EQ(f->params[0]->symbol, SymThis);
    }
    // Sorting frees the check from the order in which the overloads were declared. The void Init
    // with f and text gives "point,string,void"; the one that returns a point and takes nothing
    // gives "point,void", its result having become the leading reference.
    std::sort(constructors.begin(), constructors.end());
    EXPECT_EQ(constructors, (std::vector<std::string>{"point,string,void", "point,void"}));

    // The property record lands in fields, while the field records land in memberVariables. A
    // variable's slot is the last number of its record, so y has 4 and not its index 1.
    ASSERT_EQ(cls.fields.size(), 1u);
    EXPECT_TRUE(cls.fields[0]->isReadOnly);
    ASSERT_EQ(cls.memberVariables.size(), 2u);
    EXPECT_EQ(cls.memberVariables[1]->slot, 4);
}

// Empty stand-alone functions whose addresses fill the hook table; the test never calls them.
void DefaultHookOne() {}
void DefaultHookTwo() {}

// The same three records are declared twice, with and without a base table. Start and Update carry
// a 1 in the sixth column, which marks them as hooks; Helper carries 0 and stays an ordinary
// method both times.
TEST(NativeRecords, HooksBindTheBaseTableInOrderOrMakeAnInterface) {
    const NativeParam self[] = {{"this", 104}, {"delta", 13}, {nullptr, 0}};
    const NativeMethodRecord hooks[] = {{"Start", 0, 1, 3, self, 1, nullptr},
                                        {"Helper", 0, 2, 3, self, 0, nullptr},
                                        {"Update", 0, 3, 3, self, 1, nullptr},
                                        {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
    // Entry 0 belongs to no hook: the first hook binds to entry 1. Hooks take entries in record
    // order and Helper uses none up, so Start gets 1 and Update gets 2. Reordering hook records
    // would therefore bind them to other entries.
    void* const table[] = {nullptr, reinterpret_cast<void*>(&DefaultHookOne),
                           reinterpret_cast<void*>(&DefaultHookTwo)};
    ClassDef bound;
    bound.symbol = InternSymbol("GameBehaviour");
    DeclareNativeRecords(bound, hooks, nullptr, nullptr, table);
    EXPECT_EQ(RecordMethod(bound, "Start")->virtualSlot, 1);
    EXPECT_EQ(RecordMethod(bound, "Update")->virtualSlot, 2);
    // A bound hook takes its address from the table, replacing the 3 written in its record.
    EXPECT_EQ(RecordMethod(bound, "Update")->nativeAddress, reinterpret_cast<uint64_t>(&DefaultHookTwo));
    // A slot of -1 means the method is not virtual.
    EXPECT_EQ(RecordMethod(bound, "Helper")->virtualSlot, -1);
    EXPECT_FALSE(bound.isInterface);

    ClassDef callbacks;
    callbacks.symbol = InternSymbol("b2QueryCallback");
    // Without a table the hooks have nothing to bind to, so the class becomes an interface: Start
    // and Update go to interfaceMethods and Helper alone remains in methods.
    DeclareNativeRecords(callbacks, hooks, nullptr, nullptr);
    EXPECT_TRUE(callbacks.isInterface);
    EXPECT_EQ(callbacks.interfaceMethods.size(), 2u);
    EXPECT_EQ(callbacks.methods.size(), 1u);
}

} // namespace
