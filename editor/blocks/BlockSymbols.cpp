/*
 * Keeps one process-wide set of symbol tables for what the game's block containers declare, and
 * mirrors the names missing from the game's class and enum maps into those maps. A rebuild first
 * tests whether its earlier result still holds; if not, it releases everything, declares the
 * blocks, reads the stored units, attaches members and events, and runs the declaration passes.
 * The tables hold raw pointers to nodes owned by the same state, so each release advances a
 * generation counter that holders of such pointers must compare. The order of the steps matters,
 * since later ones look names up in tables filled by earlier ones.
 */
#include "editor/blocks/BlockSymbols.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/ProjectChangeCount.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "editor/blocks/BlockDeclarations.h"
#include "editor/blocks/BlockNodes.h"
#include "editor/blocks/StoredBlockUnit.h"
#include "editor/objects/FieldHelpers.h"
#include "platform/MessageLog.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/CompileResult.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

// The pointers serve only as identities to compare with the next request and are not followed.
struct BuiltFrom {
    const TQuelvarine* project = nullptr;
    const TQuelvarineObject* excludedBlock = nullptr;
    const TQuelvarineObject* excludedContainer = nullptr;
    uint64_t count = 0; // the project change count the tables are known to be current at
};

// The maps and lists borrow their pointers: owned, or a class inside it, holds the nodes, so the
// tables must be emptied before owned is replaced.
struct Symbols {
    SymbolMap<ClassDef*> classes;
    SymbolMap<EnumDef*> enums;
    std::vector<FunctionDef*> events;
    std::vector<FunctionDef*> globals;
    // Everything declared or read, owned here.
    CompileResult owned;
    // The names entered among the game's classes and enums, to be taken out again.
    std::vector<int16_t> enteredClasses;
    // Only names this state added itself are listed, so a release leaves the other entries of the
    // shared maps alone.
    std::vector<int16_t> enteredEnums;
    // What the tables were built from; they stay right while none of it changes.
    std::optional<BuiltFrom> builtFrom;
};

// A rebuild reads the game object's container list, and of every other container its stored
// unit, its block list and its blocks' kinds and configurations (a block's links change with
// its configuration). The tables are current at `count` while the project and the exclusions
// are the same and none of these objects changed after it.
bool ChangedSince(uint64_t count, TQuelvarine& project, const std::vector<TQelObjRef>& containers,
                  const TQelObjRef& excludedContainer) {
    const TQelObjRef game = project.GetGameObject();
    // Without a game object nothing can be shown to be current, so the answer is that it changed.
    if (!game.IsSet() || game->GetChangeStamp() > count) return true;
    for (const TQelObjRef& container : containers)
        if (container.IsSet() && container != excludedContainer && container->GetChangeStamp() > count) return true;
    const TTable* blocks = project.GetTable(TableId::Blocks);
    const TObjectId excluded = excludedContainer.IsSet() ? excludedContainer.GetId() : TObjectId();
    TQuelvarineObject* block = nullptr;
    // Walks the whole block table, not only the linked blocks, and ignores those whose parent is
    // the excluded container, so editing the open container does not force a rebuild.
    for (int32_t i = 0; blocks && blocks->GetObjectAt(i, block); ++i)
        if (block->GetChangeStamp() > count && !(excludedContainer.IsSet() && block->GetParentId() == excluded))
            return true;
    return false;
}

Symbols& State() {
    // Allocated once and never deleted, so no destructor runs on the nodes at program exit.
    static auto* const state = new Symbols;
    return *state;
}

// The event becomes a member of the class of its first parameter, with its static raiser.
bool AttachEvent(FunctionDef& event, Symbols& state) {
    if (event.params.empty() || event.params.front()->type.kind != TypeKind::Class) return false;
    ClassDef** owner = state.classes.Find(event.params.front()->type.symbol);
    if (!owner || !*owner) return false;
    // A class that already has a method of this name refuses the event; this also rejects a second
    // event of the same name, since the first is by then among the methods.
    for (const auto& method : (*owner)->methods)
        if (method->symbol == event.symbol) return false;
    auto raiser = std::make_unique<FunctionDef>(event.span);
    // An event Hit gets a static method HitRaise that returns void.
    raiser->symbol = InternSymbol(std::string(GetSymbolName(event.symbol)) + "Raise");
    raiser->isStatic = 1;
    raiser->returnType = bpType(TypeKind::Void);
    // Starts at 1 because parameter 0 is the owning object, which the static raiser does not take:
    // (Door, int, float) becomes (int, float).
    for (size_t i = 1; i < event.params.size(); ++i)
        raiser->params.push_back(
            std::make_unique<bpParam>(event.params[i]->symbol, event.params[i]->type, event.params[i]->span));
    (*owner)->methods.push_back(std::move(raiser));
    return true;
}

uint64_t generation = 0;

void Release(Symbols& state) {
    // Advanced on each release, even of empty tables, so records made before it count as stale.
    ++generation;
    for (int16_t name : state.enteredClasses) {
        ClassDef** found = GameClassMap().Find(name);
        ClassDef** own = state.classes.Find(name);
        // Removes the entry only if it still points to this state's class; one that has since been
        // replaced by another definition stays. This needs state.classes, so it has to run before
        // the maps are cleared.
        if (found && own && *found == *own) GameClassMap().Remove(name);
    }
    for (int16_t name : state.enteredEnums) {
        EnumDef** found = GlobalEnums().Find(name);
        EnumDef** own = state.enums.Find(name);
        if (found && own && *found == *own) GlobalEnums().Remove(name);
    }
    state.enteredClasses.clear();
    state.enteredEnums.clear();
    state.builtFrom.reset();
    state.classes.Clear();
    state.enums.Clear();
    state.events.clear();
    state.globals.clear();
    DetachUnit(state.owned);
    // Assigning an empty result frees the nodes; by now no table or list of this state points to
    // them.
    state.owned = CompileResult();
}

} // namespace

SymbolMap<ClassDef*>& BlockClassTable() {
    return State().classes;
}

SymbolMap<EnumDef*>& BlockEnumTable() {
    return State().enums;
}

const std::vector<FunctionDef*>& BlockEventFunctions() {
    return State().events;
}

const std::vector<FunctionDef*>& BlockGlobalFunctions() {
    return State().globals;
}

// Holders of table pointers store this number when they take them and compare it before use.
uint64_t BlockSymbolsGeneration() {
    return generation;
}

void ReleaseBlockSymbols() {
    Release(State());
}

void RebuildBlockSymbols(const TQelObjRef& excludedBlock, const TQelObjRef& excludedContainer) {
    Symbols& state = State();
    TQuelvarine* project = GetEditorGame();
    std::vector<TQelObjRef> containers;
    if (project) project->GetGameObject().GetLinksSorted(XmlId::GameBlockContainers, containers);
    std::optional<BuiltFrom>& built = state.builtFrom;
    // The exclusions are compared too, because a table built without one container is wrong for a
    // request that leaves out another.
    if (built && built->project == project && built->excludedBlock == excludedBlock.Get() &&
        built->excludedContainer == excludedContainer.Get() &&
        !ChangedSince(built->count, *project, containers, excludedContainer)) {
        // Nothing relevant changed up to now, so the mark moves forward: built at 40 and found
        // unchanged at 55, only a stamp above 55 counts next time. Changes in the excluded
        // container passed over this way are not lost, since a request with another exclusion
        // fails the comparison above.
        built->count = GetProjectChangeCount();
        return;
    }
    // Comes before the project test, so that without a game the tables end up empty.
    Release(state);
    if (!project) return;
    // Must follow the release, which resets this record. The count is taken before anything is
    // read, so a stamp above it that appears during the build triggers the next rebuild.
    built = BuiltFrom{project, excludedBlock.Get(), excludedContainer.Get(), GetProjectChangeCount()};
    std::vector<std::pair<ClassDef*, TQelObjRef>> blockClasses;
    std::vector<std::unique_ptr<FunctionDef>> events;
    CompileResult& owned = state.owned;
    for (const TQelObjRef& container : containers) {
        if (container.IsEmpty() || container == excludedContainer) continue;
        std::vector<TQelObjRef> blocks;
        container.GetLinksSorted(XmlId::BlockContainerBlocks, blocks);
        for (const TQelObjRef& block : blocks) {
            if (block.IsEmpty() || block == excludedBlock || !IsDeclarationBlockKind(block.GetInt(XmlId::BlockType))) continue;
            std::unique_ptr<INode> declared = DeclareBlock(block);
            if (!declared) continue;
            // The node kind is tested first because NodeAs casts without checking.
            if (declared->nodeKind == NodeKind::ClassDef) {
                owned.classes.push_back(NodeAs<ClassDef>(std::move(declared)));
                // The raw pointer stays valid while owned.classes grows, since the vector moves
                // the unique pointers and not the classes.
                blockClasses.emplace_back(owned.classes.back().get(), block);
            } else if (declared->nodeKind == NodeKind::FunctionDef) {
                events.push_back(NodeAs<FunctionDef>(std::move(declared)));
            } else if (declared->nodeKind == NodeKind::EnumDef) {
                owned.enums.push_back(NodeAs<EnumDef>(std::move(declared)));
            }
        }
        // Read after the container's own blocks, so that its compiled classes come later in the
        // list than the declarations they replace. The replaced declarations remain owned.
        ReadStoredBlockUnit(container, owned);
    }
    // A later definition of a name replaces an earlier one: a container's compiled class the
    // declaration of its block.
    for (const auto& cls : owned.classes)
        if (cls) state.classes.Set(cls->symbol, cls.get());
    for (const auto& enumeration : owned.enums)
        if (enumeration) state.enums.Set(enumeration->symbol, enumeration.get());
    // Runs over the classes made from blocks, including those whose table entry a compiled class
    // has taken over.
    for (const auto& [cls, block] : blockClasses) DeclareClassMembers(block, *cls);
    for (auto& event : events) {
        // A refused event stays in the local list and is destroyed with it at the end of the
        // rebuild.
        if (!AttachEvent(*event, state)) continue;
        // The lookup cannot fail here, because AttachEvent has just found this owner under the
        // same symbol.
        ClassDef* owner = *state.classes.Find(event->params.front()->type.symbol);
        // The pointer has to be stored before the move on the next line, which leaves the local
        // entry null.
        state.events.push_back(event.get());
        owner->methods.push_back(std::move(event));
    }
    for (const auto& function : owned.functions)
        if (function) state.globals.push_back(function.get());
    // The declarations only: the bodies are checked by the compile of their own container.
    CheckContext context;
    RunDeclarationPasses(owned.classes, owned.enums, owned.extensions, context);
    // Classes the passes create belong to the local context, so they move into owned to outlive
    // it; the table entry is set first, while the pointer is still there.
    for (auto& made : context.ownedClasses) {
        state.classes.Set(made->symbol, made.get());
        owned.classes.push_back(std::move(made));
    }
    context.ownedClasses.clear();
    state.classes.ForEach([&](int16_t name, ClassDef* cls) {
        // A name the game already holds keeps its definition there, and the block's own class is
        // then reachable only through the block table.
        if (GameClassMap().Find(name)) return;
        GameClassMap().Set(name, cls);
        state.enteredClasses.push_back(name);
    });
    state.enums.ForEach([&](int16_t name, EnumDef* enumeration) {
        // The same rule as for classes: only names entered here are recorded for removal on
        // release.
        if (GlobalEnums().Find(name)) return;
        GlobalEnums().Set(name, enumeration);
        state.enteredEnums.push_back(name);
    });
}
