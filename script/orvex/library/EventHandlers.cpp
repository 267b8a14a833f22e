/*
 * Implements the script handler types as a pointer to a shared, counted list of functions,
 * together with the two process-wide handlers. Adding a function retains it, and removing it or
 * dropping the last holder of the list releases it. Calls walk a retained copy of the list, so
 * scripts can change a handler while it runs. DeclareEventHandlers has to come before
 * AddQelHandlerProperties, which looks the published classes up by name.
 */
#include "script/orvex/library/EventHandlers.h"

#include <cstring>
#include <vector>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// Shared by the copies of a handler value; each function holds one reference.
struct HandlerList {
    // Number of HandlerValues that point here; a new list starts at 1 for its maker.
    int64_t holders;
    std::vector<void*> functions;
};
struct HandlerValue {
    HandlerList* list;
};
static_assert(sizeof(HandlerValue) == 8);

HandlerList* Hold(HandlerList* list) {
    if (list) ++list->holders;
    return list;
}
void Drop(HandlerList* list) {
    if (!list || --list->holders > 0) return;
    // The functions are moved out and the list deleted before any release, so code that runs
    // during a release never meets a half-emptied list.
    const std::vector<void*> functions = std::move(list->functions);
    delete list;
    for (void* function : functions)
        ReleaseScriptObject(function);
}

void ReleaseHandler(void* value) {
    auto* handler = static_cast<HandlerValue*>(value);
    Drop(handler->list);
    handler->list = nullptr;
}
// Serves as both assign and clone, so the destination must already hold null or a valid list:
// whatever it holds is dropped.
void AssignHandler(void* destination, const void* source) {
    auto* to = static_cast<HandlerValue*>(destination);
    HandlerList* const previous = to->list;
    // The new list is held before the old one is dropped. Assigning a handler to itself with a
    // single holder would otherwise delete the list in between.
    to->list = Hold(static_cast<const HandlerValue*>(source)->list);
    Drop(previous);
}

// An empty handler; its list is made by the first +=.
void InitHandler(HandlerValue* result) {
    result->list = nullptr;
}

// The same handler entry: the same closure class and the same bound target (the word after
// the count, when the class has one).
bool SameEntry(const void* a, const void* b) {
    if (a == b) return true;
    const void* const locator = ScriptMethodTable(a)[-1];
    if (locator != ScriptMethodTable(b)[-1]) return false;
    const ClassDef* cls = locator ? static_cast<const TypeLocator*>(locator)->cls : nullptr;
    // An instance of 16 bytes or less has no room for a target word at offset 16, so the class
    // alone decides.
    if (!cls || cls->instanceSize <= 16) return true;
    uint64_t targetA, targetB;
    std::memcpy(&targetA, static_cast<const char*>(a) + 16, sizeof targetA);
    std::memcpy(&targetB, static_cast<const char*>(b) + 16, sizeof targetB);
    return targetA == targetB;
}

void AddFunction(HandlerValue* self, void* function) {
    if (!self || !function) return;
    // Copies taken while the handler was still empty do not share this list, since they copied a
    // null pointer.
    if (!self->list) self->list = new HandlerList{1, {}};
    RetainScriptObject(function);
    self->list->functions.push_back(function);
}
// Removes every matching entry, not just the first: after h += f twice, a single h -= f removes
// both.
void RemoveFunction(HandlerValue* self, void* function) {
    if (!self || !self->list || !function) return;
    std::vector<void*>& functions = self->list->functions;
    for (auto entry = functions.begin(); entry != functions.end();) {
        if (!SameEntry(*entry, function)) {
            ++entry;
            continue;
        }
        void* const removed = *entry;
        entry = functions.erase(entry);
        ReleaseScriptObject(removed);
    }
}

// Over a copy, each function held for its call: a function may edit the list it is called from.
template <class... A> void CallAll(const HandlerValue* self, A... arguments) {
    if (!self || !self->list) return;
    const std::vector<void*> walk = self->list->functions;
    // All are retained before the first call. A function removed by an earlier one is still called
    // in this walk, and one added meanwhile waits for the next.
    for (void* function : walk)
        RetainScriptObject(function);
    for (void* function : walk) {
        // Slot 1 of the method table is the function's call entry; it takes the closure itself as
        // its first argument.
        reinterpret_cast<void (*)(void*, A...)>(ScriptMethodTable(function)[1])(function, arguments...);
        ReleaseScriptObject(function);
    }
}
void Call0(const HandlerValue* self) {
    CallAll(self);
}
void Call1(const HandlerValue* self, int32_t a) {
    CallAll(self, a);
}
void Call2(const HandlerValue* self, int32_t a, int32_t b) {
    CallAll(self, a, b);
}

// The process-wide handlers, each with its list from the start so that copies share it.
HandlerValue& MainLoopHandler() {
    // The static handler is itself one holder, so scripts that read and release copies never bring
    // the count to 0.
    static HandlerValue handler{new HandlerList{1, {}}};
    return handler;
}
HandlerValue& IIEventHandler() {
    static HandlerValue handler{new HandlerList{1, {}}};
    return handler;
}
// Returns a copy that shares the list, which is how Qel.MainLoop += f on the returned value
// reaches the process-wide handler.
void ReadMainLoop(HandlerValue* result) {
    result->list = Hold(MainLoopHandler().list);
}
void ReadIIEvent(HandlerValue* result) {
    result->list = Hold(IIEventHandler().list);
}

struct HandlerKind {
    const char* name;
    std::vector<bpType> callParams;
    void* call;
};

void DeclareHandlerClass(const HandlerKind& kind, CheckContext& context) {
    ClassDef* cls = NewLibraryClass(kind.name);
    cls->isStruct = 1;
    cls->structSize = sizeof(HandlerValue);
    cls->structRelease = &ReleaseHandler;
    cls->structAssign = &AssignHandler;
    cls->structClone = &AssignHandler;
    // Bound now: a struct type without its class would be taken for a scalar.
    bpType self(TypeKind::Struct, false, cls->symbol);
    self.classDef = cls;
    bpType function(TypeKind::Func);
    function.typeArgs.assign(kind.callParams.begin(), kind.callParams.end());
    // A function type lists its parameters first and its return type last.
    function.typeArgs.push_back(VoidType);
    AddNativeConstructor(*cls, NativeCode(&InitHandler), self, {});
    AddNativeMethod(*cls, "Call", reinterpret_cast<uint64_t>(kind.call), &self, VoidType, kind.callParams);
    AddNativeMethod(*cls, "AddAssign", NativeCode(&AddFunction), &self, VoidType, {function});
    AddNativeMethod(*cls, "SubAssign", NativeCode(&RemoveFunction), &self, VoidType, {function});
    // Published last, when the class has its struct callbacks and all members.
    PublishLibraryClass(*cls, context);
}

int64_t CallMainLoopFunction(void* function) {
    reinterpret_cast<void (*)(void*)>(ScriptMethodTable(function)[1])(function);
    return 1;
}

} // namespace

void DeclareEventHandlers(CheckContext& context) {
    // Makes a repeated call do nothing once EventHandler is published.
    if (LibraryClassMap().Find(InternSymbol("EventHandler"))) return;
    const HandlerKind kinds[] = {
        {"EventHandler", {}, NativeAddress(&Call0)},
        {"IEventHandler", {IntType}, NativeAddress(&Call1)},
        {"IIEventHandler", {IntType, IntType}, NativeAddress(&Call2)},
    };
    for (const HandlerKind& kind : kinds)
        DeclareHandlerClass(kind, context);
}

void AddQelHandlerProperties(ClassDef& qel) {
    const struct {
        const char* name;
        void* getter;
        const char* type;
    } properties[] = {{"MainLoop", NativeAddress(&ReadMainLoop), "EventHandler"},
                      {"IIEvent", NativeAddress(&ReadIIEvent), "IIEventHandler"}};
    for (const auto& property : properties) {
        AddNativeProperty(qel, property.name, TypeKind::Struct, property.getter, true);
        // The property was added as a plain struct; its field is the newest one, and gets the
        // handler's full type and class here.
        bpType& type = qel.fields.back()->type;
        type = bpType(TypeKind::Struct, false, InternSymbol(property.type));
        type.classDef = *LibraryClassMap().Find(type.symbol);
    }
}

void CallMainLoopHandler() {
    const std::vector<void*> walk = MainLoopHandler().list->functions;
    for (void* function : walk)
        RetainScriptObject(function);
    for (void* function : walk) {
        // The guard is set per function, unlike in CallAll, where all functions run under whatever
        // guard the caller has.
        RunUnderScriptGuard(&CallMainLoopFunction, function);
        ReleaseScriptObject(function);
    }
}

void ClearQelHandlers() {
    for (HandlerValue* handler : {&MainLoopHandler(), &IIEventHandler()}) {
        // The lists themselves stay, so copies still held elsewhere remain connected. Each is
        // emptied before its functions are released.
        const std::vector<void*> functions = std::move(handler->list->functions);
        handler->list->functions.clear();
        for (void* function : functions)
            ReleaseScriptObject(function);
    }
}
