/*
 * Turns the precompiled text in block containers into linked code and takes it down again.
 * CompileGameScripts moves all units through each stage together (read, enter names, make event
 * methods, declare, check) and only then links them one by one. The process-wide unit list owns
 * the syntax trees, while the class map, the enum map and the action-part index hold plain
 * pointers into them. UnloadGameScripts must therefore drop those entries before it frees the
 * units.
 */
#include "script/orvex/library/GameScripts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/game/GameXmlIds.h"
#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/EventMethods.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

// One container's unit and the owner of its classes, enums and functions. Units live behind
// unique_ptr, so a pointer to one or to its result stays valid when the pointer moves from one
// vector to another.
struct GameUnit {
    CompileResult result;
    wxString container;
    bool actionPart = false; // the body of an action part
    // Set when code generation and linking succeeded; only such units go through
    // UnloadPluginScripts later.
    bool linked = false;
};

// Holds the units in link order, which the unloading reverses. The vector is allocated once and
// never destroyed, so no unit is torn down by static destruction at exit.
std::vector<std::unique_ptr<GameUnit>>& Units() {
    static auto* const units = new std::vector<std::unique_ptr<GameUnit>>;
    return *units;
}

// Maps a part id to its method. The pointers are borrowed from the units in Units().
std::map<int32_t, FunctionDef*>& ActionPartFunctions() {
    static auto* const functions = new std::map<int32_t, FunctionDef*>;
    return *functions;
}

// The class holding the body of one action part as its static function "__ap<id>".
std::unique_ptr<ClassDef> ActionPartClass(std::unique_ptr<INode> block, const TQelObjRef& part) {
    auto cls = std::make_unique<ClassDef>();
    cls->symbol = InternSymbol("__ActionPartsOQ");
    cls->noSource = 0; // made without a source position, yet compiled like a unit's class
    // The span is read here, before the block is moved into the function's body below.
    auto function = std::make_unique<FunctionDef>(block->span);
    function->symbol = InternSymbol("__ap" + std::to_string(part.GetId().id));
    function->isStatic = 1;
    function->returnType = part.GetInt(XmlId::ActionPartCommand) == ConditionPartCommand ? BoolType : VoidType;
    function->body = std::move(block);
    function->ownerClass = cls.get();
    cls->methods.push_back(std::move(function));
    return cls;
}

// Every named function of the unit knows its container, for the script debugger.
void MarkScriptObject(CompileResult& result, const TObjectId& container) {
    // Sets the container's table and id on each function node the walk meets; other nodes pass
    // through untouched.
    const auto mark = [&](INode*, INode* node) {
        if (node->nodeKind != NodeKind::FunctionDef) return;
        auto* function = static_cast<FunctionDef*>(node);
        function->scriptTable = container.table;
        function->scriptId = container.id;
    };
    for (auto& cls : result.classes)
        if (cls) cls->Walk(nullptr, mark);
    for (auto& function : result.functions)
        if (function) function->Walk(nullptr, mark);
}

// A unit read precompiled has its token table (line, column, length per token) as a record; its
// lines become the tokens that generated code takes its source lines from.
void AdoptTokenTable(CompileResult& result) {
    // Leaves a unit alone that already has tokens, or that does not have exactly one stream to
    // take them from.
    if (result.tokens || result.tokenStreams.size() != 1) return;
    const INode& record = *result.tokenStreams.front();
    if (record.nodeKind != NodeKind::TokenStreamNode) return;
    const std::vector<int32_t>& table = static_cast<const TokenStreamNode&>(record).tokens;
    auto tokens = std::make_shared<std::vector<SourceToken>>();
    // Steps through whole triples only: a table of 7 numbers gives two tokens and the last number
    // is ignored. The third number of each triple, the length, is not carried over.
    for (size_t i = 0; i + 2 < table.size(); i += 3)
        tokens->push_back(SourceToken{0, table[i], table[i + 1], {}});
    result.tokens = std::move(tokens);
}

// The unit of one container, or null (logged) when it holds none or does not read.
std::unique_ptr<GameUnit> ReadUnit(const TQelObjRef& container) {
    const std::string code = container.GetString(XmlId::BlockContainerCode).ToUtf8();
    // Text without the leading '#' is passed over silently; only failures after this point are
    // logged.
    if (code.empty() || code[0] != '#') return nullptr;
    auto unit = std::make_unique<GameUnit>();
    unit->container = container.GetName().ToWxString();
    // Starts with the decoding message because DecodePrecompiledText is not given the string;
    // ReadPrecompiledUnit can put its own reason there.
    std::string packed, error = "decompressing code failed";
    if (!DecodePrecompiledText(code, packed) || !ReadPrecompiledUnit(packed, unit->result, error)) {
        QEL_LOG(LOG_ERROR, u"%s: %s", unit->container, Utf8ToWxString(error));
        return nullptr;
    }
    // A loose block only makes sense as the body of the container's parent part. Without a parent
    // there is no id to name the function by, so the block is dropped and the rest of the unit is
    // kept.
    if (unit->result.block) {
        const TQelObjRef part = container.GetParent();
        if (part.IsEmpty())
            unit->result.block.reset();
        else {
            unit->result.classes.push_back(ActionPartClass(std::move(unit->result.block), part));
            unit->actionPart = true;
        }
    }
    // Comes after the action-part class is added, so that the walk over the classes reaches the
    // wrapped body as well.
    MarkScriptObject(unit->result, container.GetId());
    AdoptTokenTable(unit->result);
    return unit;
}

void EnterClasses(GameUnit& unit) {
    for (auto& cls : unit.result.classes)
        if (cls) GameClassMap().Set(cls->symbol, cls.get());
    for (auto& enumeration : unit.result.enums)
        if (enumeration) GlobalEnums().Set(enumeration->symbol, enumeration.get());
}

// Undoes EnterClasses, but removes a name only while it still points at this unit's own object.
// The test matters because names can be shared: each action-part unit has a class called
// __ActionPartsOQ, and dropping one must not remove another's entry.
void ForgetClasses(GameUnit& unit) {
    for (auto& cls : unit.result.classes) {
        ClassDef** found = cls ? GameClassMap().Find(cls->symbol) : nullptr;
        if (found && *found == cls.get()) GameClassMap().Remove(cls->symbol);
    }
    for (auto& enumeration : unit.result.enums) {
        EnumDef** found = enumeration ? GlobalEnums().Find(enumeration->symbol) : nullptr;
        if (found && *found == enumeration.get()) GlobalEnums().Remove(enumeration->symbol);
    }
}

// The context is the one the declaration passes ran with, so errors they left in it fail the unit
// too. Only diagnostics of kind 1 count as failures, and they count even when the log level keeps
// them from being printed.
bool CheckGameUnit(GameUnit& unit, CheckContext& context) {
    CheckDeclaredUnit(unit.result, context);
    bool failed = false;
    for (const Diagnostic& d : context.diagnostics) {
        if (d.kind != 1) continue;
        failed = true;
        if (GetLogLevel() >= 0) QEL_LOG(LOG_ERROR, u"%s: %s", unit.container, Utf8ToWxString(d.text));
    }
    return !failed;
}

void RecordActionParts(GameUnit& unit) {
    const int16_t actionParts = InternSymbol("__ActionPartsOQ");
    for (auto& cls : unit.result.classes) {
        if (!cls || cls->symbol != actionParts) continue;
        for (auto& method : cls->methods) {
            // The id is read back from the name ActionPartClass made: "__ap12" has the prefix at
            // position 0, and the text from position 4 on gives key 12. Methods without a codeItem
            // are left out, so a lookup finds compiled bodies only.
            const std::string name = GetSymbolName(method->symbol);
            if (method->codeItem && name.rfind("__ap", 0) == 0)
                ActionPartFunctions()[std::stoi(name.substr(4))] = method.get();
        }
    }
}

} // namespace

void CompileGameScripts(const std::vector<TQelObjRef>& containers) {
    if (containers.empty()) return;
    std::vector<std::unique_ptr<GameUnit>> read;
    for (const TQelObjRef& container : containers)
        if (auto unit = ReadUnit(container)) read.push_back(std::move(unit));
    // Every unit's classes are known and declared before any is checked, so units may name each
    // other's.
    for (auto& unit : read) EnterClasses(*unit);
    std::vector<EventMethodUnit> eventUnits;
    for (auto& unit : read) eventUnits.push_back({&unit->result, unit->container});
    MakeEventMethods(eventUnits);
    // One context per unit, at the same index as in read; the check below picks it up again by
    // that index.
    std::vector<std::unique_ptr<CheckContext>> contexts;
    for (auto& unit : read) {
        contexts.push_back(std::make_unique<CheckContext>());
        RunDeclarationPasses(unit->result.classes, unit->result.enums, unit->result.extensions, *contexts.back());
    }
    std::vector<bool> checked;
    for (size_t i = 0; i < read.size(); ++i) checked.push_back(CheckGameUnit(*read[i], *contexts[i]));
    // The classes' code is linked before the action-part bodies that call it.
    std::vector<size_t> order;
    // Collects indices in two passes, keeping the reading order within each. For units part,
    // class, part the order becomes 1, 0, 2.
    for (size_t pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < read.size(); ++i)
            if (read[i]->actionPart == (pass == 1)) order.push_back(i);
    for (size_t i : order) {
        GameUnit* unit = read[i].get();
        // A unit that failed its check is never handed to the generator.
        unit->linked = checked[i] && GenerateAndLinkUnit(unit->result);
        if (unit->linked)
            RecordActionParts(*unit);
        else {
            ForgetClasses(*unit);
            DetachUnit(unit->result);
        }
        // A failed unit is kept as well, with linked false. This empties read[i], which is
        // harmless as each index occurs once in order.
        Units().push_back(std::move(read[i]));
    }
}

// The function still belongs to its unit, so the pointer must not be used after UnloadGameScripts.
FunctionDef* FindActionPartFunction(int32_t partId) {
    const auto found = ActionPartFunctions().find(partId);
    return found == ActionPartFunctions().end() ? nullptr : found->second;
}

void UnloadGameScripts() {
    ActionPartFunctions().clear();
    std::vector<std::unique_ptr<GameUnit>>& units = Units();
    // Goes backwards through the link order, so the action-part bodies of a load are unloaded
    // before the classes they may call.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        if ((*it)->linked) UnloadPluginScripts((*it)->result);
        ForgetClasses(**it);
    }
    units.clear();
}

int32_t CompiledGameUnits() {
    return static_cast<int32_t>(std::count_if(Units().begin(), Units().end(),
                                              [](const auto& unit) { return unit->linked; }));
}
