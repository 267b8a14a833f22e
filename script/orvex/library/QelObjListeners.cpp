/*
 * Connects script listeners with the change events of the data model. Scripts add and remove
 * listeners on a QelObj, and the data model retains, releases and calls them through the hooks set
 * here. For a call, CallListener packs the arguments into a record and runs OnEvent under the
 * script guard. The object arrives as a QelObjPtr, a bare pointer for which GetObj fetches the
 * wrapper only when the script asks.
 */
#include "script/orvex/library/QelObjListeners.h"

#include <cstring>

#include "data/model/TQuelvarineObject.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// Holds no script reference, so keeping this value does not keep the object's wrapper alive.
struct QelObjPtrValue {
    TQuelvarineObject* object;
};
static_assert(sizeof(QelObjPtrValue) == 8);

constexpr int32_t kQelField = 102, kQelObjPtr = 103;

// A null self or a null pointer still goes through CreateQelObj, so the script gets a wrapper of
// nothing to test with IsEmpty.
void* GetObj(const QelObjPtrValue* self) {
    return CreateQelObj(TQelObjRef(self ? self->object : nullptr));
}

// Script listeners are script objects (an interface part of one); the data model only stores them.
void* ScriptObjectOf(TEventHandlerInterface* listener) {
    return reinterpret_cast<void*>(listener);
}

void QelObjAddListener(const void* self, void* listener) {
    // The cast only changes the pointer's type; the hooks below turn it back into a script object
    // before using it.
    if (listener) QelObjHandle(self).AddListener(reinterpret_cast<TEventHandlerInterface*>(listener), true);
}
void QelObjRemoveListener(const void* self, void* listener) {
    if (listener) QelObjHandle(self).RemoveListener(reinterpret_cast<TEventHandlerInterface*>(listener));
}

// The guard passes on a single pointer, so the listener and both arguments travel in one record.
struct ListenerCall {
    void* listener;
    int32_t field;
    QelObjPtrValue ptr;
};

int64_t CallOnEvent(void* argument) {
    auto& call = *static_cast<ListenerCall*>(argument);
    using OnEvent = void (*)(void*, int32_t, const QelObjPtrValue*);
    // OnEvent is entry 0 of the listener's table. It gets the address of ptr inside the record,
    // which lies on CallListener's stack and is gone once the call is over.
    reinterpret_cast<OnEvent>(ScriptMethodTable(call.listener)[0])(call.listener, call.field, &call.ptr);
    return 1;
}

void RetainListener(TEventHandlerInterface* listener) {
    RetainScriptObject(ScriptObjectOf(listener));
}
void ReleaseListener(TEventHandlerInterface* listener) {
    ReleaseScriptObject(ScriptObjectOf(listener));
}
// A failing OnEvent ends its own call; the other listeners still hear of the change.
void CallListener(TEventHandlerInterface* listener, int32_t field, TQuelvarineObject* object) {
    ListenerCall call{ScriptObjectOf(listener), field, {object}};
    RunUnderScriptGuard(&CallOnEvent, &call);
}

// The null entries end the parameter and method lists. A change to the parameters has to be made
// here, in OnEventNames and in the function type that CallOnEvent casts to.
const NativeParam OnEventParams[] = {{"field", kQelField}, {"ptr", kQelObjPtr}, {nullptr, 0}};
const char* const OnEventNames[] = {"field", "ptr"};
const NativeMethodRecord ListenerMethods[] = {
    {"OnEvent", 0, 0, TypeCode::Void, OnEventParams, 1, OnEventNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};

} // namespace

void AddQuelvarineListenerMembers(ClassDef& listener) {
    DeclareNativeRecords(listener, ListenerMethods, nullptr, nullptr);
}

void DeclareQelObjPtrClass(const ClassDef& qelObj, CheckContext& context) {
    ClassDef* cls = NewLibraryClass("QelObjPtr");
    cls->isStruct = 1;
    // The size comes from the C++ struct, so that scripts and CallOnEvent agree on its layout.
    cls->structSize = sizeof(QelObjPtrValue);
    // Bound now: a struct type without its class would be taken for a scalar.
    bpType self(TypeKind::Struct, false, cls->symbol);
    self.classDef = cls;
    AddNativeMethod(*cls, "GetObj", NativeCode(&GetObj), &self, ClassType(qelObj), {});
    PublishLibraryClass(*cls, context);
}

void AddQelObjListenerMembers(ClassDef& qelObj) {
    const bpType listener(TypeKind::Class, false, InternSymbol("QuelvarineListener"));
    AddClassMethod(qelObj, "AddListener", NativeAddress(&QelObjAddListener), VoidType, {listener});
    AddClassMethod(qelObj, "RemoveListener", NativeAddress(&QelObjRemoveListener), VoidType, {listener});
}

// Only fills in three entries of the caller's copy; they take effect when DeclareQelObjClass
// installs it.
void SetScriptListenerHooks(TDataScriptHooks::Functions& hooks) {
    hooks.retainScriptObject = &RetainListener;
    hooks.releaseScriptObject = &ReleaseListener;
    hooks.callScriptListener = &CallListener;
}
