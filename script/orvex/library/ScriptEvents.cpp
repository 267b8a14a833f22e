/*
 * Declares the three script overloads of CreateEvent and passes their calls on to one installed
 * function. Each overload fills the arguments it lacks with zeros and ends in CreateScriptEvent,
 * which reads the installed creator at call time. The creator may therefore be set before or after
 * the declaration.
 */
#include "script/orvex/library/ScriptEvents.h"

#include <memory>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/NativeMembers.h"

namespace {

// Scripts pass their point struct by address, so these two integers must match its layout.
struct EventPoint {
    int32_t x;
    int32_t y;
};

ScriptEventCreator Creator = nullptr;

void CreateScriptEvent(int32_t kind, int32_t x, int32_t y, int32_t a, int32_t b) {
    // Without an installed creator the event is dropped silently.
    if (Creator) Creator(kind, x, y, a, b);
}

void CreateEventOfType(int32_t type) {
    CreateScriptEvent(type, 0, 0, 0, 0);
}
void CreateEventAt(int32_t type, const EventPoint* position) {
    CreateScriptEvent(type, position->x, position->y, 0, 0);
}
void CreateEventWith(int32_t type, const EventPoint* position, int32_t a, int32_t b) {
    CreateScriptEvent(type, position->x, position->y, a, b);
}

} // namespace

void SetScriptEventCreator(ScriptEventCreator creator) {
    Creator = creator;
}

void DeclareCreateEvent() {
    ClassDef** found = LibraryClassMap().Find(InternSymbol("GlobalFunctionList"));
    const int16_t name = InternSymbol("CreateEvent");
    // Does nothing when the function list is missing or already has a member of this name, so a
    // repeated call adds no second set.
    if (!found || !*found || (*found)->members.Find(name)) return;
    ClassDef& list = **found;
    const bpType type(TypeKind::Enum, false, InternSymbol("CreateEventType"));
    const bpType point(TypeKind::Struct, false, InternSymbol("point"));
    // Remembers where the new methods start: with 40 methods present, the overloads take the
    // indices 40 to 42.
    const size_t first = list.methods.size();
    AddNativeMethod(list, "CreateEvent", NativeCode(&CreateEventOfType), nullptr, VoidType, {type});
    AddNativeMethod(list, "CreateEvent", NativeCode(&CreateEventAt), nullptr, VoidType, {type, point});
    AddNativeMethod(list, "CreateEvent", NativeCode(&CreateEventWith), nullptr, VoidType,
                    {type, point, IntType, IntType});
    // The class is declared already: the overloads join its members as one set.
    list.ownedOverloads.push_back(std::make_unique<OverloadNode>());
    // The class owns the set through ownedOverloads, while the member table gets only this plain
    // pointer.
    OverloadNode* set = list.ownedOverloads.back().get();
    for (size_t i = first; i < list.methods.size(); ++i)
        set->AddFunction(list.methods[i].get());
    list.members.Set(name, set);
}
