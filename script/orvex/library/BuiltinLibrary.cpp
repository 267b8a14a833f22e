/*
 * Runs the declaration steps of the built-in library in a fixed order, then points the global game
 * at the given project's game object. Enumerations and class rows come before the classes that
 * build on them, the rows are published once those exist, and the library units are loaded after
 * that. GameCell is the state kept between calls: registration swaps its wrapper and
 * ReleaseBuiltinLibraryProject empties it.
 */
#include "script/orvex/library/BuiltinLibrary.h"

#include <cstdint>

#include "data/model/TQuelvarine.h"
#include "files/TStopWatch.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/library/BuiltinEnumerations.h"
#include "script/orvex/library/ClassDescriptors.h"
#include "script/orvex/library/BehaviourBases.h"
#include "script/orvex/library/LibraryUnits.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/QelServices.h"
#include "script/orvex/library/ScriptEvents.h"
#include "script/orvex/library/TableClasses.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/stdlib/StandardLibraryUnits.h"

namespace {

// The cell that generated code reads for the global game.
void* GameCell = nullptr;

// The type and the global are created on the first call and kept for the whole run. The global
// holds the address of GameCell, not a wrapper, so for a later project only the cell has to
// change.
void SetGameGlobal(const TQelObjRef& gameObject) {
    static bpType* const type = new bpType(TypeKind::Class, false, InternSymbol("Game"));
    static BuiltinGlobal* const global = new BuiltinGlobal{type, &GameCell, 0};
    void* const previous = GameCell;
    GameCell = CreateQelObj(gameObject);
    // Released only after the cell holds the new wrapper, so game does not point at a released
    // object in between.
    ReleaseScriptObject(previous);
    GlobalSymbolMap().Set(InternSymbol("game"), global);
}

void AddStandardLibraryUnits() {
    // The initialiser of a local static runs on the first call only, so opening a second project
    // does not add the units again.
    static const bool added = [] {
        for (const char* unit : StandardLibraryUnits())
            AddLibraryUnit(unit);
        return true;
    }();
    static_cast<void>(added);
}

} // namespace

int32_t RegisterBuiltinLibrary(TQuelvarine& project) {
    TStopWatch watch;
    RegisterOrvexLibrary();
    DeclareBuiltinEnumerations();
    CheckContext context;
    context.libraryMode = 1;
    DeclareEaseEnumeration();
    DeclareClassDescriptors(context);
    // After the rows: members that the program adds to QelObj name their value types.
    ClassDef* qelObj = DeclareQelObjClass(context);
    DeclareTextHookLists(context);
    DeclareTableClasses(project, *qelObj, context);
    DeclareGameServices(context);
    DeclareCreateEvent();
    PublishClassDescriptors(context);
    SetQelProject(&project);
    SetGameGlobal(project.GetGameObject());
    AddStandardLibraryUnits();
    LoadLibraryUnits();
    DeclareBehaviourBases();
    for (const Diagnostic& diagnostic : context.diagnostics)
        QEL_LOG(LOG_ERROR, u"orvex library: %s", Utf8ToWxString(diagnostic.text));
    QEL_LOG(LOG_DEBUG, u"orvex library registered in %d ms", watch.Time());
    return static_cast<int32_t>(context.diagnostics.size());
}

void ReleaseBuiltinLibraryProject() {
    SetQelProject(nullptr);
    // The cell is emptied before the release, so a read of game while the wrapper goes away finds
    // null.
    void* const previous = GameCell;
    GameCell = nullptr;
    ReleaseScriptObject(previous);
}
