/*
 * Creates and destroys the native object behind ActionPartConfig and registers its constructor and
 * fields on the script class. A new object gets a table pointer into ConfigSlots, through which
 * its destructor and its type locator are reached, and the locator learns its class when the
 * members are added.
 */
#include "script/orvex/library/ActionPartConfigObject.h"

#include <new>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

// Gives up all the object owns: the group text, the eight embedded values and the three filter
// arrays.
void DestroyActionPartConfig(void* object, int32_t) {
    auto* config = static_cast<oq_ActionPartConfig*>(object);
    config->Group.Clear();
    CleanUpAPConfig(config->Link1);
    CleanUpAPConfig(config->Link2);
    CleanUpAPConfig(config->Integers);
    CleanUpAPConfig(config->Integer1);
    CleanUpAPConfig(config->Integer2);
    CleanUpAPConfig(config->Integer3);
    CleanUpAPConfig(config->Path);
    CleanUpAPConfig(config->String);
    // The filters are bare pointers outside the embedded values, so no CleanUpAPConfig call
    // reaches them.
    for (void** filter : {&config->Link1Filter, &config->Link2Filter, &config->Link3Filter}) {
        ReleaseScriptObject(*filter);
        *filter = nullptr;
    }
}

TypeLocator ConfigLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
// Objects point at the second entry, so their slot 0 is the destructor and the locator lies just
// before it, at index -1.
void* const ConfigSlots[2] = {&ConfigLocator, reinterpret_cast<void*>(&DestroyActionPartConfig)};

// Every flag and number 0, every text empty, every array absent.
oq_ActionPartConfig* NewActionPartConfig() {
    void* memory = ScriptObjectNew(sizeof(oq_ActionPartConfig));
    auto* config = new (memory) oq_ActionPartConfig{};
    config->table = ConfigSlots + 1;
    // This one reference belongs to whoever asked for the object.
    config->references = 1;
    return config;
}

// clang-format off
const NativeFieldRecord ConfigFields[] = {
    {"IsIf", TypeCode::Bool, 16}, {"Group", TypeCode::String, 24}, {"Link1", TypeCode::APConfigLink, 56},
    {"Integers", TypeCode::APConfigIntegers, 136}, {"Integer1", TypeCode::APConfigInteger, 184},
    {"Path", TypeCode::APConfigLinkP, 352}, {"String", TypeCode::APConfigLinkS, 392},
    {"Link1Filter", TypeCode::StringArray, 440}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void AddActionPartConfigMembers(ClassDef& cls) {
    // The address is kept for as long as the process runs, so cls must not move or go away while
    // objects of the class exist.
    ConfigLocator.cls = &cls;
    AddNativeConstructor(cls, NativeCode(&NewActionPartConfig), bpType(TypeKind::Class, false, cls.symbol), {});
    // The offsets follow from the struct sizes: Link1 at 56 plus two links of 40 gives Integers at
    // 136, 48 more gives Integer1 at 184, and three of 56 give Path at 352. Resizing a value
    // shifts everything behind it.
    DeclareNativeRecords(cls, nullptr, nullptr, ConfigFields);
}
