#include "editor/blocks/BlockSymbols.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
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

struct Symbols {
    SymbolMap<ClassDef*> classes;
    SymbolMap<EnumDef*> enums;
    std::vector<FunctionDef*> events;
    std::vector<FunctionDef*> globals;
    // Everything declared or read, owned here.
    CompileResult owned;
    // The names entered among the game's classes and enums, to be taken out again.
    std::vector<int16_t> enteredClasses;
    std::vector<int16_t> enteredEnums;
    // What the tables were built from: unchanged stored blocks and units give the same tables.
    std::optional<uint64_t> builtFrom;
};

// FNV-1a over what a rebuild reads: the project, the exclusions, and of every other container
// its stored unit and its blocks with their kinds and configurations. (A block's links change
// with its configuration, or when a linked block leaves its container's list.)
class SourceHash {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const TUtf8String& text) {
        Add(text.CStr(), text.GetSize());
        Add(text.GetSize());
    }
    template <class T> void Add(const T& number) { Add(&number, sizeof number); }
    uint64_t value = 14695981039346656037ull;
};

uint64_t SourcesOf(const TQuelvarine* project, const std::vector<TQelObjRef>& containers,
                   const TQelObjRef& excludedBlock, const TQelObjRef& excludedContainer) {
    SourceHash hash;
    hash.Add(project);
    hash.Add(excludedBlock.Get());
    hash.Add(excludedContainer.Get());
    for (const TQelObjRef& container : containers) {
        if (container.IsEmpty() || container == excludedContainer) continue;
        hash.Add(container.Get());
        hash.Add(container.GetUtf8String(XmlId::BlockContainerCode));
        std::vector<TQelObjRef> blocks;
        container.GetLinksSorted(XmlId::BlockContainerBlocks, blocks);
        for (const TQelObjRef& block : blocks) {
            hash.Add(block.Get());
            if (block.IsEmpty()) continue;
            hash.Add(block.GetInt(XmlId::BlockType));
            hash.Add(block.GetUtf8String(XmlId::BlockConfig));
        }
    }
    return hash.value;
}

Symbols& State() {
    static auto* const state = new Symbols;
    return *state;
}

// The event becomes a member of the class of its first parameter, with its static raiser.
bool AttachEvent(FunctionDef& event, Symbols& state) {
    if (event.params.empty() || event.params.front()->type.kind != TypeKind::Class) return false;
    ClassDef** owner = state.classes.Find(event.params.front()->type.symbol);
    if (!owner || !*owner) return false;
    for (const auto& method : (*owner)->methods)
        if (method->symbol == event.symbol) return false;
    auto raiser = std::make_unique<FunctionDef>(event.span);
    raiser->symbol = InternSymbol(std::string(GetSymbolName(event.symbol)) + "Raise");
    raiser->isStatic = 1;
    raiser->returnType = bpType(TypeKind::Void);
    for (size_t i = 1; i < event.params.size(); ++i)
        raiser->params.push_back(
            std::make_unique<bpParam>(event.params[i]->symbol, event.params[i]->type, event.params[i]->span));
    (*owner)->methods.push_back(std::move(raiser));
    return true;
}

uint64_t generation = 0;

void Release(Symbols& state) {
    ++generation;
    for (int16_t name : state.enteredClasses) {
        ClassDef** found = GlobalClasses().Find(name);
        ClassDef** own = state.classes.Find(name);
        if (found && own && *found == *own) GlobalClasses().Remove(name);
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
    const uint64_t sources = SourcesOf(project, containers, excludedBlock, excludedContainer);
    if (state.builtFrom == sources) return;
    Release(state);
    if (!project) return;
    state.builtFrom = sources;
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
            if (declared->nodeKind == NodeKind::ClassDef) {
                owned.classes.push_back(NodeAs<ClassDef>(std::move(declared)));
                blockClasses.emplace_back(owned.classes.back().get(), block);
            } else if (declared->nodeKind == NodeKind::FunctionDef) {
                events.push_back(NodeAs<FunctionDef>(std::move(declared)));
            } else if (declared->nodeKind == NodeKind::EnumDef) {
                owned.enums.push_back(NodeAs<EnumDef>(std::move(declared)));
            }
        }
        ReadStoredBlockUnit(container, owned);
    }
    // A later definition of a name replaces an earlier one: a container's compiled class the
    // declaration of its block.
    for (const auto& cls : owned.classes)
        if (cls) state.classes.Set(cls->symbol, cls.get());
    for (const auto& enumeration : owned.enums)
        if (enumeration) state.enums.Set(enumeration->symbol, enumeration.get());
    for (const auto& [cls, block] : blockClasses) DeclareClassMembers(block, *cls);
    for (auto& event : events) {
        if (!AttachEvent(*event, state)) continue;
        ClassDef* owner = *state.classes.Find(event->params.front()->type.symbol);
        state.events.push_back(event.get());
        owner->methods.push_back(std::move(event));
    }
    for (const auto& function : owned.functions)
        if (function) state.globals.push_back(function.get());
    // The declarations only: the bodies are checked by the compile of their own container.
    CheckContext context;
    RunDeclarationPasses(owned.classes, owned.enums, owned.extensions, context);
    for (auto& made : context.ownedClasses) {
        state.classes.Set(made->symbol, made.get());
        owned.classes.push_back(std::move(made));
    }
    context.ownedClasses.clear();
    state.classes.ForEach([&](int16_t name, ClassDef* cls) {
        if (GlobalClasses().Find(name)) return;
        GlobalClasses().Set(name, cls);
        state.enteredClasses.push_back(name);
    });
    state.enums.ForEach([&](int16_t name, EnumDef* enumeration) {
        if (GlobalEnums().Find(name)) return;
        GlobalEnums().Set(name, enumeration);
        state.enteredEnums.push_back(name);
    });
}
