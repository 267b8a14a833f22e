/*
 * Generates the syntax trees of one block container, stores them as its unit text and then checks
 * them. The trees are owned by a single CompileResult, while a CheckContext made for the run maps
 * names to them by raw pointer. The context is filled during generation, so each declaration block
 * is generated with the classes made before it already known. Messages from the name test, the
 * generator and the checks all end up in one table shared by the whole process, keyed by block
 * object id.
 */
#include "editor/blocks/BlockCompile.h"

#include <memory>
#include <utility>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/blocks/BlockCodeGenerator.h"
#include "editor/blocks/BlockDeclarations.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/blocks/StoredBlockUnit.h"
#include "editor/objects/LinkNotifiers.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/UnitWriter.h"
#include "script/orvex/creator/CompileResult.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

constexpr const char* NameCollides = "name collides";

// A made-up marker may stand anywhere in the name: "Map<int>" is left out because it contains "<".
// Only the last name is compared as a whole.
bool IsStoredClass(const ClassDef& cls) {
    const std::string name = GetSymbolName(cls.symbol);
    for (const char* made : {"ScopeNode", "oqStateMachine", "<", "[]"})
        if (name.find(made) != std::string::npos) return false;
    return name != "__ActionPartsOQ";
}

// Another definition of the name, from another block, in the other containers' table or among
// this container's own.
template <class Def>
bool Collides(const Def& made, const SymbolMap<Def*>& others, const std::vector<std::unique_ptr<Def>>& local) {
    // Two definitions made from one block share span.first, the block's object id, and so do not
    // collide with each other.
    if (others.Find(made.symbol)) return true;
    for (const auto& def : local)
        if (def.get() != &made && def->symbol == made.symbol && def->span.first != made.span.first) return true;
    return false;
}

// Classes come first, then enums, then functions. If the writer reports an error the answer is an
// empty string, not the bytes written so far.
std::string UnitBytes(const CompileResult& result) {
    UnitWriter writer;
    writer.Header();
    for (const auto& cls : result.classes)
        if (IsStoredClass(*cls)) writer.Node(cls.get());
    for (const auto& enumeration : result.enums) writer.Node(enumeration.get());
    for (const auto& function : result.functions) writer.Node(function.get());
    if (!writer.error.empty()) return std::string();
    return writer.bytes;
}

} // namespace

// Made at the first call and never destroyed, so the reference stays valid until the process ends.
BlockMessages& BlockErrorTable() {
    static auto* const table = new BlockMessages;
    return *table;
}

void CompileBlockContainer(BlocksEditor& canvas, const std::vector<TQelObjRef>& declarations) {
    BlockMessages& errors = BlockErrorTable();
    errors.clear();
    CheckContext context;
    // The other containers' classes are known to this one's code.
    BlockClassTable().ForEach([&](int16_t name, ClassDef* cls) { context.classes.Set(name, cls); });
    BlockCodeGenerator generator(canvas);
    CompileResult result;
    for (const TQelObjRef& object : declarations) {
        const BlockEditor* block = canvas.Find(object);
        if (!block) continue;
        if (block->record.kind == BlockFunctionDeclaration) {
            std::unique_ptr<INode> event = DeclareBlock(object);
            // A node of another kind stays in the unique_ptr and is destroyed here; a FunctionDef
            // passes to the result.
            if (event && event->nodeKind == NodeKind::FunctionDef)
                result.functions.emplace_back(static_cast<FunctionDef*>(event.release()));
            continue;
        }
        // The generator gets the context's own class table, so classes it registers are the ones
        // the checks look up.
        std::unique_ptr<INode> made = generator.Generate(*block, nullptr, nullptr, nullptr, &context.classes);
        if (made && made->nodeKind == NodeKind::ClassDef) {
            result.classes.emplace_back(static_cast<ClassDef*>(made.release()));
            const ClassDef& cls = *result.classes.back();
            // The class is already in the list, which is why Collides skips the definition itself.
            // The list holds only what was made so far, so of two blocks with one name the later
            // one gets the message.
            if (Collides(cls, BlockClassTable(), result.classes)) errors[cls.span.first].push_back(NameCollides);
            // The context keeps a plain pointer. Growth of the result's vector moves the owning
            // pointers, not the nodes, so it stays valid.
            context.classes.Set(cls.symbol, result.classes.back().get());
        } else if (made && made->nodeKind == NodeKind::EnumDef) {
            result.enums.emplace_back(static_cast<EnumDef*>(made.release()));
            const EnumDef& enumeration = *result.enums.back();
            if (Collides(enumeration, BlockEnumTable(), result.enums))
                errors[enumeration.span.first].push_back(NameCollides);
            context.enums.Set(enumeration.symbol, result.enums.back().get());
        }
    }
    // Added before the unit is written and the passes run, so both see these classes, but after
    // the loop, so they take no part in the name test.
    for (auto& cls : generator.madeClasses) result.classes.push_back(std::move(cls));
    generator.madeClasses.clear();
    // Stored as generated: the checks below rewrite the trees.
    const std::string unit = PackBlockUnit(UnitBytes(result));

    RunDeclarationPasses(result.classes, result.enums, result.extensions, context);
    CheckDeclaredUnit(result, context);
    for (const auto& [block, text] : generator.messages) errors[block].push_back(text);
    // Other kinds of diagnostic are dropped. The first token is a block's object id, as the nodes
    // carry it as their first source position.
    for (const Diagnostic& diagnostic : context.diagnostics)
        if (diagnostic.kind == 1) errors[diagnostic.firstToken].push_back(diagnostic.text);

    const TQelObjRef& container = canvas.container;
    const std::string stored = container.GetString(XmlId::BlockContainerCode).ToUtf8();
    // A container without blocks whose unit was compiled from source elsewhere (the unit tool
    // writes such) keeps it: its compile would store the bare header in its place.
    const bool keepsSourceUnit = canvas.blocks.empty() && IsSourceUnitText(stored);
    // Messages do not hold back the store. An unchanged text is not written again, so compiling
    // the same graph twice notifies nobody the second time.
    if (!unit.empty() && !keepsSourceUnit && stored != unit) {
        container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(unit), TQuelvarineObject::kNotifyIfDifferent);
        QelObjectChanged(container, XmlId::BlockContainerCode, nullptr);
    }
    DetachUnit(result);
}
