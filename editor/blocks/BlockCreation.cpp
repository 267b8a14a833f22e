/*
 * Makes a block from a picked chooser entry in a fixed order: the object by command, the class and
 * function texts from the entry, the pins, then the connection to the pin the drag began at, the
 * write-back and last the dialog. CreateBlockAt and CreateBlockFromPin each hold one
 * BlockWriteGroup over that whole path, so object, texts and connection undo together. Pins are
 * built before anything is connected, because connections name pins by number. The dialogs sit in
 * one shared table whose slots may be empty, and an empty slot means the block simply stays as
 * configured.
 */
#include "editor/blocks/BlockCreation.h"

#include <algorithm>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockPinCodes.h"
#include "editor/blocks/BlockSelectResult.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/BlocksEditor.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Bit of BlockInfo::count that marks an override; the declaration generator tests the same bit
// when it emits a property.
constexpr int32_t OverrideBit = 2;

std::string Name(int16_t symbol) {
    return GetSymbolName(symbol);
}

// "class" and "func" from the picked entry.
void Configure(BlockInfo& block, const BlockSelectResult& record) {
    // Without a class there is nothing to name, so both texts stay as the new record has them;
    // enum or state entries without a class pass through here unchanged.
    if (!record.classDef) return;
    const std::string cls = Name(record.classDef->symbol);
    block.classText = cls;
    if (record.function) {
        const std::string name = Name(record.function->symbol);
        const std::string signature = BlockSignatureText(record.function->signature);
        // A constructor is stored under the fixed name ".ctor", a member read under its bare name,
        // and any other function with its signature, which tells overloads apart: types A and B
        // with result R give "name(A,B,R)".
        if (record.isConstructor)
            block.funcText = ".ctor" + signature;
        else if (record.kind == BlockMemberRead || record.kind == BlockStaticMemberRead)
            block.funcText = name;
        else
            block.funcText = name + signature;
    } else if (record.declaredFunction) {
        block.funcText = Name(record.declaredFunction->symbol) + BlockSignatureText(record.declaredFunction->signature);
    } else if (record.variable) {
        block.funcText = Name(record.variable->symbol);
    } else if (record.field) {
        block.funcText = Name(record.field->symbol);
    } else if (record.kind == BlockVariableRead) {
        // Reached only when the entry names a class but no member of it: for a class Foo the block
        // reads the class itself, with class text "Class<Foo>" and function text "Foo".
        block.classText = "Class<" + cls + ">";
        block.funcText = cls;
    }
}

const bpType& BlockCreationPinType(const BlockInfo& block, int32_t pin) {
    return block.GetPin(pin).type;
}

// The result type of the function the return block ends, searched back along execution inputs.
void ConfigureReturn(BlocksEditor& canvas, const BlockEditor& source, BlockInfo& block) {
    // Starts with the source itself, so a loop in the execution flow cannot lead the search round
    // for ever.
    std::vector<const BlockEditor*> visited{&source};
    const BlockEditor* at = &source;
    while (at) {
        const BlockInfo& r = at->record;
        // The nearest enclosing method or function literal decides. Its type arguments list the
        // parameters and then the result, so the last one is what the return block must take; with
        // no type arguments the class text is kept and just the pins are rebuilt.
        if (r.kind == BlockMethod || r.kind == BlockFunctionLiteral) {
            if (!r.classType.typeArgs.empty()) block.classText = r.classType.typeArgs.back().DisplayName(false);
            block.BuildPins();
            return;
        }
        // A block whose first input is not an execution pin has nothing before it to follow, so
        // the search ends and the return block keeps its texts.
        if (r.inputs.empty() || r.inputs[0].type.kind != PinFlow) return;
        const BlockEditor* next = nullptr;
        // Several blocks may lead into one execution input. Each unvisited peer is marked as
        // visited but just the last one is followed, so this is a single path back and not a full
        // search.
        for (const BlockConnection& connection : r.inputConnections) {
            if (connection.pin != 0) continue;
            const BlockEditor* peer = canvas.Find(connection.other);
            if (!peer || std::find(visited.begin(), visited.end(), peer) != visited.end()) continue;
            visited.push_back(peer);
            next = peer;
        }
        at = next;
    }
}

// The new block's input that takes the source output.
int32_t ChooseInput(const BlockSelectResult& record, const BlockInfo& block, const bpType& source) {
    // Prefers the signature over the built pins when the entry carries a function and the block is
    // not a method. The index returned is then a position in the type list, whose last entry is
    // the result.
    std::vector<const bpType*> candidates;
    const bpType* signature = nullptr;
    if (record.function && record.kind != BlockMethod)
        signature = &record.function->signature;
    else if (record.declaredFunction && record.kind != BlockMethod)
        signature = &record.declaredFunction->signature;
    if (signature)
        for (const bpType& type : signature->typeArgs) candidates.push_back(&type);
    else
        for (const BlockPin& pin : block.inputs) candidates.push_back(&pin.type);
    // With nothing to compare, input 0 is tried; AutoConnect still checks that the block has it.
    if (candidates.empty()) return 0;
    // The last candidate is left out of the comparison because it is the fallback below. With pins
    // as candidates, the last pin is taken even if its type does not match; with a signature of
    // two parameters and a result, no match gives 2, which AutoConnect drops if the block has just
    // two inputs.
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        const bpType& c = *candidates[i];
        if (c.Equals(source) || c.kind == TypeKind::Any ||
            (c.classDef && source.classDef && CheckContext::IsSubclassOf(c.classDef, source.classDef)))
            return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(candidates.size() - 1);
}

// A drag from an input pin always goes to output 0 of the new block, code 1000; a drag from an
// output looks for a fitting input. The result of ConnectPins is ignored, so a refused connection
// leaves the new block in place, unconnected.
void AutoConnect(BlockEditor& source, int32_t pin, BlockEditor& made, const BlockSelectResult& record) {
    if (pin < OutputPinBase) {
        ConnectPins(source, pin, made, OutputPinBase);
        return;
    }
    const int32_t input = ChooseInput(record, made.record, BlockCreationPinType(source.record, pin));
    if (input < made.record.InputCount()) ConnectPins(source, pin, made, input);
}

// An "Override " or "Implement " entry: the function's name, its signature on the source's
// class and its parameter names.
void ConfigureOverride(BlockEditor& made, const BlockEditor& source, const BlockSelectResult& record) {
    BlockInfo& block = made.record;
    block.funcText = record.name;
    bpType type = record.functionType;
    // The first type argument is the type of "this". It is replaced by the source block's class,
    // since the entry's function belongs to the class or interface that declared it.
    if (!type.typeArgs.empty()) type.typeArgs[0] = bpType(TypeKind::Class, false, InternSymbol(source.record.classText));
    block.classText = type.DisplayName(false);
    if (record.function)
        for (const auto& param : record.function->params) block.names.push_back(Name(param->symbol));
    else if (record.declaredFunction)
        for (const auto& param : record.declaredFunction->params) block.names.push_back(Name(param->symbol));
    // Fills up missing names so that each parameter has one; the last type argument is the result
    // and gets none. Three type arguments and no known names give "this" and "arg1".
    const size_t parameters = type.typeArgs.empty() ? 0 : type.typeArgs.size() - 1;
    while (block.names.size() < parameters)
        block.names.push_back(block.names.empty() ? "this" : "arg" + std::to_string(block.names.size()));
    if (record.function) block.count |= OverrideBit;
    block.BuildPins();
    WriteBackBlock(made);
    made.Refresh();
}

// The class text of the block joined to the new block's input 0, or "object".
std::string InputClassOrObject(BlocksEditor& canvas, const BlockEditor& made, bool& isField) {
    // isField is written only when a peer is found on input 0, so the caller has to set it
    // beforehand.
    for (const BlockConnection& connection : made.record.inputConnections)
        if (connection.pin == 0)
            if (const BlockEditor* peer = canvas.Find(connection.other)) {
                isField = peer->record.kind == BlockField;
                return peer->record.classText;
            }
    return "object";
}

// Opens at most one dialog, chosen by kind. A null source means the chooser was opened on empty
// canvas; the state-name dialog opens only for a drag from a pin.
void OpenDialog(BlocksEditor& canvas, BlockEditor& made, const BlockSelectResult& record, const BlockEditor* source) {
    BlockCreationDialogs& dialogs = InstalledBlockCreationDialogs();
    const TQelObjRef object = made.object;
    BlocksEditor* editor = &canvas;
    switch (record.kind) {
    case BlockClass:
        if (dialogs.showClass) dialogs.showClass(canvas, object);
        break;
    case BlockEnum:
        if (dialogs.showEnum) dialogs.showEnum(canvas, object);
        break;
    case BlockFunctionDeclaration:
        if (!source && dialogs.showFunction) dialogs.showFunction(canvas, object, "ObjectBehaviour");
        break;
    case BlockMethod: {
        // An entry with a name is an override or implementation whose signature is already known,
        // so there is nothing to ask.
        if (!record.name.empty() || !dialogs.showFunction) break;
        if (source) {
            dialogs.showFunction(canvas, object, source->record.classText);
            break;
        }
        bool isField = false;
        const std::string cls = InputClassOrObject(canvas, made, isField);
        // No function dialog opens when the block joined to input 0 is a field.
        if (!isField) dialogs.showFunction(canvas, object, cls);
        break;
    }
    case BlockField:
    case BlockVariable:
        if (dialogs.showVarField) dialogs.showVarField(canvas, object);
        break;
    case BlockState:
        // The handler keeps the object handle and not the block pointer, because the canvas may
        // have reloaded its records by the time the dialog closes. The canvas itself must outlive
        // the dialog.
        if (source && dialogs.showEdit)
            dialogs.showEdit(canvas, object, made.record.funcText, [editor, object](bool ok, const std::string& text) {
                FinishStateName(*editor, object, ok, text);
            });
        break;
    default: break;
    }
}

} // namespace

BlockCreationDialogs& InstalledBlockCreationDialogs() {
    static BlockCreationDialogs dialogs;
    return dialogs;
}

BlockEditor* AddNewBlock(BlocksEditor& canvas, int32_t kind, int32_t x, int32_t y) {
    // The command can fail, give no result or give an empty handle; each case ends here, before
    // the canvas is touched.
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(wxString::Format(u"createObject(eBlocks,'%s',VBlockContainerBlocks)",
                                               GetObjectIdText(canvas.container)),
                              &result, 0, wxString()) ||
        !result || result->GetObject().IsEmpty())
        return nullptr;
    const TQelObjRef object = result->GetObject();
    object.SetInt(XmlId::BlockType, kind, TQuelvarineObject::kNotifyIfDifferent);
    object.SetPoint(XmlId::BlockPosition, wxPoint(x, y), TQuelvarineObject::kNotifyIfDifferent);
    auto block = std::make_unique<BlockEditor>(object, canvas.blockFont);
    block->owner = &canvas;
    // The index entry is the position the block is about to take, so it has to be set before the
    // push. Blocks are held by pointer, which keeps a source block found earlier valid when the
    // list grows.
    canvas.index[object.GetId().id] = canvas.blocks.size();
    canvas.blocks.push_back(std::move(block));
    return canvas.blocks.back().get();
}

std::string BlockSignatureText(const bpType& signature) {
    std::string text = "(";
    for (size_t i = 0; i < signature.typeArgs.size(); ++i) {
        if (i) text += ",";
        text += signature.typeArgs[i].ToString(true);
    }
    return text + ")";
}

void CreateBlockAt(BlocksEditor& canvas, int32_t x, int32_t y, const BlockSelectResult& record) {
    BlockWriteGroup group;
    BlockEditor* made = AddNewBlock(canvas, record.kind, x, y);
    if (!made) return;
    Configure(made->record, record);
    made->record.BuildPins();
    WriteBackBlock(*made);
    made->Refresh();
    OpenDialog(canvas, *made, record, nullptr);
}

void CreateBlockFromPin(BlocksEditor& canvas, const TQelObjRef& sourceObject, int32_t pin, int32_t x, int32_t y,
                        const BlockSelectResult& record) {
    BlockWriteGroup group;
    BlockEditor* source = canvas.Find(sourceObject);
    if (!source || !BlockHasPin(source->record, pin)) return;
    BlockEditor* made = AddNewBlock(canvas, record.kind, x, y);
    if (!made) return;
    // The source's record outlives the creation: the canvas only reloads once the group closes.
    BlockInfo& block = made->record;
    Configure(block, record);
    block.BuildPins();
    const bpType sourceType = BlockCreationPinType(source->record, pin);
    // Both special cases change the block's texts and rebuild its pins, so they come before
    // AutoConnect, which picks an input from those pins.
    if (record.kind == BlockReturn) ConfigureReturn(canvas, *source, block);
    if (record.kind == BlockFunctionLiteral) {
        block.classText = sourceType.DisplayName(false);
        // A function literal takes the whole type of the pin it was dragged from. Its parameters
        // are the type arguments without the last: three arguments give "arg0" and "arg1".
        for (size_t i = 0; i + 1 < sourceType.typeArgs.size(); ++i) block.names.push_back("arg" + std::to_string(i));
        block.BuildPins();
    }
    AutoConnect(*source, pin, *made, record);
    WriteBackBlock(*made);
    made->Refresh();
    // Runs after the connection is made and writes the block back a second time, within the same
    // undo step.
    if (record.kind == BlockMethod && !record.name.empty()) {
        ConfigureOverride(*made, *source, record);
        return;
    }
    OpenDialog(canvas, *made, record, source);
}

void FinishStateName(BlocksEditor& canvas, const TQelObjRef& object, bool ok, const std::string& text) {
    // Cancelling keeps the block with its present name, and a block that has gone since the dialog
    // opened is ignored. The write group here is a new one, because the group that created the
    // block belongs to another call.
    if (!ok) return;
    BlockEditor* block = canvas.Find(object);
    if (!block) return;
    block->record.funcText = text;
    BlockWriteGroup group;
    WriteBackBlock(*block);
}
