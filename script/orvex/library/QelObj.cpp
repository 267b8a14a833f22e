/*
 * Gives scripts a wrapper for a project object and defines the members they can call on it.
 * CreateQelObj hands back the wrapper cached on the object or makes and caches one; empty handles
 * and the empty object get an uncached wrapper. The members read their handle through
 * QelObjHandle, which also accepts null. The method table in a wrapper fixes its class and is
 * chosen when the wrapper is made, so one cached before EnterTableObjectClass runs for its table
 * keeps the plain QelObj table.
 */
#include "script/orvex/library/QelObj.h"

#include <cstdio>
#include <new>

#include "data/model/TDataScriptHooks.h"
#include "data/model/TQuelvarineObject.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/BuiltinEnumerations.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObjLifetime.h"
#include "script/orvex/library/QelObjListeners.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The destructor releases the handle; the memory is freed by the script release.
void DestroyWrapper(void* object, int32_t) {
    static_cast<QelObjWrapper*>(object)->~QelObjWrapper();
}

// One method table per class a wrapper may carry: slot 0 the destructor, the locator before it.
struct WrapperTable {
    TypeLocator locator{};
    // The first element points at the locator inside the same struct, so a copied WrapperTable
    // would still refer to the original's locator. Tables are therefore made with new and shared
    // by pointer.
    void* slots[2] = {&locator, reinterpret_cast<void*>(&DestroyWrapper)};
    void* const* Table() const { return slots + 1; }
};

WrapperTable* const PlainTable = new WrapperTable;
// Indexed by table id plus one: the game (-1) is at 0 and table 43 at 44. Null means that no class
// has been entered for the table.
WrapperTable* TableClasses[kTableClassCount] = {};

QelObjWrapper* NewWrapper(const TQelObjRef& handle, void* const* table) {
    void* memory = AllocateScriptObject(sizeof(QelObjWrapper));
    if (!memory) return nullptr;
    return new (memory) QelObjWrapper{table, 1, handle};
}

// Installed as the data model's hook for giving up a wrapper slot. It drops just the slot's
// reference, so a wrapper that scripts still hold lives on.
void ReleaseWrapperSlot(void* wrapper) {
    ReleaseScriptObject(wrapper);
}

const QelObjWrapper* Wrapper(const void* object) {
    return static_cast<const QelObjWrapper*>(object);
}

// This and the following getters see a null self as the empty handle.
void NameOf(const void* self, ScriptString* result) {
    result->Set(QelObjHandle(self).GetName().CStr());
}
int32_t IdOf(const void* self) {
    return QelObjHandle(self).GetId().id;
}
// The game has the number -1 too, so this value alone does not tell an empty handle from the game.
int32_t TableIdOf(const void* self) {
    return QelObjHandle(self).IsSet() ? QelObjHandle(self).GetId().table : -1;
}
bool IsEmptyOf(const void* self) {
    return IsEmptyQelObj(self);
}
// When the parent handle is empty the script gets a wrapper of nothing, not null, and can ask it
// for IsEmpty.
void* ParentOf(const void* self) {
    return CreateQelObj(QelObjHandle(self).GetParent());
}
int32_t ParentFieldOf(const void* self) {
    return QelObjHandle(self).GetParentField();
}

// Only wrappers carry these tables; any other object is never equal to a wrapper.
bool IsWrapper(const void* object) {
    // Wrappers are recognised by the address of their method table, so a new kind of wrapper table
    // has to be reachable from PlainTable or TableClasses, or Eq would treat its objects as
    // foreign.
    void* const* table = *static_cast<void* const* const*>(object);
    if (table == PlainTable->Table()) return true;
    for (const WrapperTable* entry : TableClasses)
        if (entry && table == entry->Table()) return true;
    return false;
}

bool QelObjEq(const void* self, const void* other) {
    // `x == null` arrives here with x itself possibly null.
    if (!other) return !self;
    // Eq is declared for any object, and QelObjHandle casts without a check, so this test must
    // come before the handle of other is read.
    if (!IsWrapper(other)) return false;
    const TQelObjRef& a = QelObjHandle(self);
    const TQelObjRef& b = QelObjHandle(other);
    // Empty handles have no object to compare: two of them are equal, and an empty one differs
    // from a set one.
    if (!a.IsSet() || !b.IsSet()) return a.IsSet() == b.IsSet();
    return a == b;
}
bool QelObjNeq(const void* self, const void* other) {
    return !QelObjEq(self, other);
}

void QelObjToString(const void* self, ScriptString* result) {
    const TQelObjRef& handle = QelObjHandle(self);
    const int32_t table = handle.IsSet() ? handle.GetId().table : -1;
    const char* name = handle.GetName().CStr();
    // The first pass only measures, without the terminator, hence the + 1 in the second. The name
    // "door" with id 7 in table 2 gives "qelobj:door,7,2", so needed is 15 and the second pass may
    // write 16 bytes.
    const int needed = std::snprintf(nullptr, 0, "qelobj:%s,%d,%d", name, handle.GetId().id, table);
    result->Clear();
    if (needed <= 0) return;
    result->Resize(needed);
    std::snprintf(result->data, static_cast<size_t>(needed) + 1, "qelobj:%s,%d,%d", name, handle.GetId().id,
                  table);
}

} // namespace

void* CreateQelObj(const TQelObjRef& handle) {
    TQuelvarineObject* object = handle.Get();
    if (!object || object->IsEmpty()) return CreateUncachedQelObj(handle);
    if (void* cached = object->GetScriptWrapper()) {
        RetainScriptObject(cached);
        return cached;
    }
    QelObjWrapper* wrapper = NewWrapper(handle, TableObjectClass(object->GetId().table));
    if (!wrapper) return nullptr;
    // The slot keeps the first reference; the caller gets a second.
    object->SetScriptWrapper(wrapper);
    RetainScriptObject(wrapper);
    return wrapper;
}

void* CreateUncachedQelObj(const TQelObjRef& handle) {
    return NewWrapper(handle, PlainTable->Table());
}

// The reference points into the wrapper, or to one shared empty handle for null, so copy the
// handle if the wrapper may be released while it is in use.
const TQelObjRef& QelObjHandle(const void* wrapper) {
    static const TQelObjRef empty;
    return wrapper ? Wrapper(wrapper)->handle : empty;
}

bool IsEmptyQelObj(const void* wrapper) {
    const TQelObjRef& handle = QelObjHandle(wrapper);
    // IsSet comes first because the arrow needs an object behind the handle.
    return !handle.IsSet() || handle->IsEmpty();
}

ClassDef* DeclareQelObjClass(CheckContext& context) {
    // The static runs this body once, with the context of the first call; later calls just return
    // the class.
    static ClassDef* const declared = [&context] {
        // Starts from the installed hooks and changes only the entries for wrappers and listeners,
        // so the others stay in force.
        TDataScriptHooks::Functions hooks = TDataScriptHooks::GetInstalled();
        hooks.releaseScriptWrapper = &ReleaseWrapperSlot;
        SetScriptListenerHooks(hooks);
        TDataScriptHooks::Install(hooks);
        ClassDef* cls = NewLibraryClass("QelObj");
        // The object class must already be in the library map, as the result of Find is used
        // directly.
        cls->baseClass = *LibraryClassMap().Find(SymObject);
        const bpType self = ClassType(*cls);
        AddClassProperty(*cls, "Name", StringType, NativeAddress(&NameOf), nullptr);
        AddClassProperty(*cls, "Id", IntType, NativeAddress(&IdOf), nullptr);
        AddClassProperty(*cls, "TableId", IntType, NativeAddress(&TableIdOf), nullptr);
        AddClassProperty(*cls, "IsEmpty", BoolType, NativeAddress(&IsEmptyOf), nullptr);
        AddClassProperty(*cls, "Parent", self, NativeAddress(&ParentOf), nullptr);
        AddClassProperty(*cls, "ParentField", IntType, NativeAddress(&ParentFieldOf), nullptr);
        // Taking any object, they replace the identity test of object rather than overload it.
        const bpType anyObject(TypeKind::Class, false, SymObject);
        AddClassMethod(*cls, "Eq", NativeAddress(&QelObjEq), BoolType, {anyObject});
        AddClassMethod(*cls, "Neq", NativeAddress(&QelObjNeq), BoolType, {anyObject});
        AddClassMethod(*cls, "ToString", NativeAddress(&QelObjToString), StringType, {});
        // Create names a field: the enumeration exists before the table classes fill it.
        DeclareLibraryEnum("QelField");
        AddQelObjLifetimeMembers(*cls);
        AddQelObjListenerMembers(*cls);
        DeclareGameNatives("QelObj", *cls);
        PlainTable->locator.cls = cls;
        PublishLibraryClass(*cls, context);
        DeclareQelObjPtrClass(*cls, context);
        return cls;
    }();
    return declared;
}

void EnterTableObjectClass(int32_t tableId, const ClassDef& cls) {
    // Ids from -1 to 43 pass, since 43 + 1 = 44 is below 45; others are ignored, and
    // TableObjectClass answers them with the plain table.
    if (tableId < -1 || tableId + 1 >= kTableClassCount) return;
    WrapperTable*& table = TableClasses[tableId + 1];
    // A repeated call keeps the table and replaces only its class, so the pointers held by
    // existing wrappers stay valid.
    if (!table) table = new WrapperTable;
    table->locator.cls = &cls;
}

void* const* TableObjectClass(int32_t tableId) {
    if (tableId < -1 || tableId + 1 >= kTableClassCount || !TableClasses[tableId + 1])
        return PlainTable->Table();
    return TableClasses[tableId + 1]->Table();
}
