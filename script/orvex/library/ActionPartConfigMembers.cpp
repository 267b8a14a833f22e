/*
 * Builds Init, Assign and CleanUp for five configuration structs from one set of templates and
 * registers them, with the field offsets, on a ClassDef. The same code serves as the class's
 * release, assign and clone functions, so values copied by the runtime and values copied by script
 * calls follow one ownership rule: a value owns its text and, where it has an Options array, one
 * reference to it. The CleanUpAPConfig overloads offer the same cleanup to C++ code that holds
 * such values as members.
 */
#include "script/orvex/library/ActionPartConfigMembers.h"

#include <cstring>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// The string member and, where there is one, the Options array of each value.
ScriptString& TextOf(APConfigIntegersValue& v) {
    return v.PointLabel;
}
const ScriptString& TextOf(const APConfigIntegersValue& v) {
    return v.PointLabel;
}
// For APConfigIntegersValue the two plain overloads above win over this template, because its
// string is called PointLabel. The other four structs come here, const or not, since V is deduced
// with its const.
template <class V> auto& TextOf(V& v) {
    return v.Text;
}
template <class V> constexpr bool HasOptions = requires(V v) {
    v.Options;
};

// Registered as taking no parameters and returning the struct, so value is the place of the
// result. An Options pointer already there is overwritten without a release.
template <class V> void ConfigInit(V* value) {
    *value = {};
}
// Options is set to null after its release, so that a second cleanup or a later assignment does
// not release the same array again.
template <class V> void ConfigCleanUp(V* value) {
    TextOf(*value).Clear();
    if constexpr (HasOptions<V>) {
        ReleaseScriptObject(value->Options);
        value->Options = nullptr;
    }
}
// The string by value, everything else as it is; the new Options are retained before the old
// ones are released, so assigning a value to itself keeps its array.
template <class V> void ConfigAssign(V* a, const V* b) {
    if (a == b) return;
    // The memcpy below overwrites the string of a with the bytes of b's. It is kept aside here and
    // put back afterwards, so that Set writes into a's own string and the two values do not end up
    // sharing one.
    ScriptString text = TextOf(*a);
    void* options = nullptr;
    if constexpr (HasOptions<V>) {
        // The copied pointer is a second holder of b's array and needs its own reference. If a and
        // b already share an array with count 2, it goes to 3 here and back to 2 at the last line,
        // never touching 0.
        RetainScriptObject(b->Options);
        options = a->Options;
    }
    std::memcpy(static_cast<void*>(a), static_cast<const void*>(b), sizeof(V));
    TextOf(*a) = text;
    TextOf(*a).Set(TextOf(*b).View());
    if constexpr (HasOptions<V>) ReleaseScriptObject(options);
}
// The value functions of the class: release, and the copy into a value (empty or not), which is
// the assignment.
template <class V> void ReleaseConfig(void* value) {
    ConfigCleanUp(static_cast<V*>(value));
}
template <class V> void AssignConfig(void* destination, const void* source) {
    ConfigAssign(static_cast<V*>(destination), static_cast<const V*>(source));
}

// The tables are static in each instantiation and keep the code of the first call, which is enough
// because each struct is registered under a single type code.
template <class V> void AddConfigMembers(ClassDef& cls, int32_t code, const NativeFieldRecord* fields) {
    static const NativeParam none[] = {{nullptr, 0}};
    static const NativeParam pair[] = {{"a", code}, {"b", code}, {nullptr, 0}};
    static const NativeParam self[] = {{"a", code}, {nullptr, 0}};
    static const NativeMethodRecord methods[] = {
        {"Init", 1, NativeCode(&ConfigInit<V>), code, none, 0, nullptr},
        {"Assign", 1, NativeCode(&ConfigAssign<V>), TypeCode::Void, pair, 0, nullptr},
        {"CleanUp", 1, NativeCode(&ConfigCleanUp<V>), TypeCode::Void, self, 0, nullptr},
        {nullptr, 0, 0, 0, nullptr, 0, nullptr},
    };
    DeclareNativeRecords(cls, methods, nullptr, fields);
    cls.structRelease = &ReleaseConfig<V>;
    cls.structAssign = &AssignConfig<V>;
    // Clone runs the assignment, which reads and releases the destination's old Options. The
    // destination must therefore be zeroed or a live value; in raw memory a garbage pointer would
    // be released.
    cls.structClone = &AssignConfig<V>;
}

// clang-format off
const NativeFieldRecord LinkFields[] = {
    {"Text", TypeCode::String, 0}, {"Use", TypeCode::Bool, 32}, {"Control", TypeCode::Int, 36}, {nullptr, 0, 0}};
// UseInt3 takes byte 4, padding brings the string to 8, and its 32 bytes end where PointDialog
// starts, at 40.
const NativeFieldRecord IntegersFields[] = {
    {"Use", TypeCode::Int, 0}, {"UseInt3", TypeCode::Bool, 4}, {"PointLabel", TypeCode::String, 8},
    {"PointDialog", TypeCode::Int, 40}, {nullptr, 0, 0}};
const NativeFieldRecord IntegerFields[] = {
    {"Text", TypeCode::String, 0}, {"Control", TypeCode::Int, 32}, {"Min", TypeCode::Int, 36},
    {"Max", TypeCode::Int, 40}, {"Val", TypeCode::Int, 44}, {"Options", TypeCode::StringArray, 48},
    {nullptr, 0, 0}};
const NativeFieldRecord LinkPFields[] = {
    {"Text", TypeCode::String, 0}, {"Use", TypeCode::Bool, 32}, {"Filter", TypeCode::Int, 36}, {nullptr, 0, 0}};
// Use ends at 36, and the pointer's alignment moves Options on to 40.
const NativeFieldRecord LinkSFields[] = {
    {"Text", TypeCode::String, 0}, {"Use", TypeCode::Int, 32}, {"Options", TypeCode::StringArray, 40},
    {nullptr, 0, 0}};
// clang-format on

} // namespace

// These overloads are the way in from other files, as the template itself is local to this one.
void CleanUpAPConfig(APConfigLinkValue& value) {
    ConfigCleanUp(&value);
}
void CleanUpAPConfig(APConfigIntegersValue& value) {
    ConfigCleanUp(&value);
}
void CleanUpAPConfig(APConfigIntegerValue& value) {
    ConfigCleanUp(&value);
}
void CleanUpAPConfig(APConfigLinkPValue& value) {
    ConfigCleanUp(&value);
}
void CleanUpAPConfig(APConfigLinkSValue& value) {
    ConfigCleanUp(&value);
}

// Struct, type code and field table must belong together in each of these calls: the offsets are
// plain numbers, and a table of another struct would still compile.
void AddAPConfigLinkMembers(ClassDef& cls) {
    AddConfigMembers<APConfigLinkValue>(cls, TypeCode::APConfigLink, LinkFields);
}
void AddAPConfigIntegersMembers(ClassDef& cls) {
    AddConfigMembers<APConfigIntegersValue>(cls, TypeCode::APConfigIntegers, IntegersFields);
}
void AddAPConfigIntegerMembers(ClassDef& cls) {
    AddConfigMembers<APConfigIntegerValue>(cls, TypeCode::APConfigInteger, IntegerFields);
}
void AddAPConfigLinkPMembers(ClassDef& cls) {
    AddConfigMembers<APConfigLinkPValue>(cls, TypeCode::APConfigLinkP, LinkPFields);
}
void AddAPConfigLinkSMembers(ClassDef& cls) {
    AddConfigMembers<APConfigLinkSValue>(cls, TypeCode::APConfigLinkS, LinkSFields);
}
