/*
 * Applies canvas gestures to the block graph. A gesture that makes a block first fills in the
 * record's texts, then calls BuildPins to derive the pins from them, and only then connects,
 * because ConnectPins refuses a pin the record does not have. Pin codes count inputs from 0 and
 * outputs from OutputPinBase. A BlockWriteGroup spans the writes of a gesture so that they undo
 * together. Screen layout comes in through the callbacks of BlockCanvasGeometry, which may be
 * unset.
 */
#include "editor/blocks/BlockConnectionGestures.h"

#include <algorithm>

#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockCreation.h"
#include "editor/blocks/BlockPinCodes.h"
#include "editor/blocks/BlockSelectOverlay.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/BlocksEditor.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

constexpr int32_t StaticBit = 1;   // of a field block's count
// How far left of the midpoint between the two pins a conversion block is placed.
constexpr int32_t ConversionOffset = 50;
constexpr int32_t InlineStrip = 50; // units left of a block that open its inputs' editors
// Canvas units; row 0 of the inputs starts one such row below the block's top.
constexpr int32_t PinRowHeight = 30;

// Codes 0 to 1999 name pins. A drop at any other code counts as a drop on the block's body.
bool IsPinCode(int32_t code) {
    return code >= 0 && code < 2000;
}

// The class's symbol name when the type is resolved to a class, otherwise the type's display text.
std::string TypeClassName(const bpType& type) {
    return type.classDef ? std::string(GetSymbolName(type.classDef->symbol)) : type.DisplayName(true);
}

// In canvas coordinates; without a pinAnchor callback it is the block's own position.
wxPoint Anchor(const BlockCanvasGeometry& geometry, const BlockEditor& block, int32_t pin) {
    const wxPoint relative = geometry.pinAnchor ? geometry.pinAnchor(block, pin) : wxPoint(0, 0);
    return wxPoint(block.x + relative.x, block.y + relative.y);
}

// A call block of kind 14 with the function that turns O's value into I's, between the two.
void InsertConversion(BlocksEditor& canvas, const BlockCanvasGeometry& geometry, BlockEditor& out, int32_t outPin,
                      BlockEditor& in, int32_t inPin, const FunctionDef& function) {
    // Anchors at (200, 80) and (400, 120) put the block at x = 300 - 50 = 250, y = 100. The sums
    // are made in double, so large coordinates cannot overflow an int.
    const wxPoint a = Anchor(geometry, out, outPin), b = Anchor(geometry, in, inPin);
    const int32_t x = static_cast<int32_t>((double(a.x) + double(b.x)) / 2.0) - ConversionOffset;
    const int32_t y = static_cast<int32_t>((double(a.y) + double(b.y)) / 2.0);
    BlockWriteGroup group;
    BlockEditor* made = AddNewBlock(canvas, BlockCall, x, y);
    if (!made) return;
    const std::string name = GetSymbolName(function.symbol);
    // FindConversionFunction answers either a constructor of the input's class or a ToString of
    // the output's class. The block therefore names the input's class for a constructor and the
    // output's class for a method.
    const bool constructor = function.role == RoleConstructor || name == "Init";
    made->record.classText = TypeClassName((constructor ? in : out).record.GetPin(constructor ? inPin : outPin).type);
    made->record.funcText = (constructor ? std::string(".ctor") : name) + BlockSignatureText(function.signature);
    made->record.BuildPins();
    // Without an output the value could not pass on to the input, so neither connection is made.
    if (made->record.OutputCount() == 0) return;
    // Input 0 takes the source value in both forms, as the constructor's argument or as the object
    // the method is called on.
    ConnectPins(out, outPin, *made, 0);
    ConnectPins(*made, OutputPinBase, in, inPin);
    WriteBackBlock(*made);
    made->Refresh();
}

// An execution connection dropped on a value call: its statement form, with execution pins in
// front, every input moved up by one and its value outputs let go.
void SwitchToStatement(BlocksEditor& canvas, BlockEditor& current, int32_t currentPin, BlockEditor& target) {
    const int32_t kind = target.record.kind == BlockCall        ? BlockCallStatement
                         : target.record.kind == BlockCallValue ? BlockCallValueStatement
                                                                : -1;
    // Blocks of other kinds have no statement form here, and the drop changes nothing.
    if (kind < 0) return;
    // The kind change belongs to the same undo step: undone alone it would leave a block whose
    // stored pins no longer fit its kind.
    BlockWriteGroup group;
    ExecuteCommandString(wxString::Format(u"setValue(VBlockType,%d,'%s')", kind, GetObjectIdText(target.object)),
                         nullptr, 0, wxString());
    // The command stored the kind on the object; the record in memory is brought in line here, and
    // its pins are rebuilt for the new kind.
    BlockInfo& record = target.record;
    record.kind = kind;
    record.BuildPins();
    // The execution input takes index 0, so a constant held for input 0 now belongs to input 1.
    for (const auto& entry : record.defaults) ++entry->pin;
    for (BlockConnection& connection : record.inputConnections) {
        if (BlockEditor* peer = canvas.Find(connection.other)) {
            for (BlockConnection& mirror : peer->record.outputConnections)
                if (mirror.other == target.object && mirror.otherPin == connection.pin && mirror.pin == connection.otherPin)
                    ++mirror.otherPin;
            WriteBackBlock(*peer);
        }
        ++connection.pin;
    }
    // The list is emptied before the peers are visited, so only their side is left to remove; the
    // false keeps DisconnectPin from coming back to this block.
    const std::vector<BlockConnection> outputs = std::move(record.outputConnections);
    record.outputConnections.clear();
    for (const BlockConnection& connection : outputs)
        if (BlockEditor* peer = canvas.Find(connection.other))
            if (peer != &target) DisconnectPin(*peer, connection.otherPin, target.object, false);
    WriteBackBlock(target);
    // A drag that began at an output enters the target's execution input 0; one that began at an
    // input is fed by the target's first output.
    ConnectPins(current, currentPin, target, IsOutputPinCode(currentPin) ? 0 : OutputPinBase);
}

// The getter or setter of the field block whose member link was dragged.
void MakeAccessor(BlocksEditor& canvas, BlockEditor& field, int32_t pin, int32_t x, int32_t y) {
    const BlockInfo& f = field.record;
    // Either mark makes the field static: the bit in the count or the word among the names.
    const bool isStatic = (f.count & StaticBit) != 0 || std::find(f.names.begin(), f.names.end(), "Static") != f.names.end();
    // Stands as the receiver's type when no class block is connected to the field's input 0.
    std::string owner = "object";
    for (const BlockConnection& connection : f.inputConnections)
        if (connection.pin == 0) {
            const BlockEditor* peer = canvas.Find(connection.other);
            if (peer && peer->record.kind == BlockClass) owner = peer->record.classText;
            break;
        }
    BlockWriteGroup group;
    BlockEditor* made = AddNewBlock(canvas, BlockMethod, x, y);
    if (!made) return;
    BlockInfo& block = made->record;
    // The type arguments list the receiver, then the parameter, then the result. For an int field
    // of class Door the getter is a member function pointer over Door, int and the setter over
    // Door, int, void; a static field uses a plain function pointer and leaves Door out.
    const bpType ownerType(TypeKind::Class, false, InternSymbol(owner));
    bpType signature(isStatic ? TypeKind::FuncPtr : TypeKind::MemFuncPtr);
    if (!isStatic) signature.typeArgs.push_back(ownerType);
    // The field's first output is the link to its getter, the second the link to its setter. The
    // names cover the parameters only, so a static getter has none.
    if (pin == OutputPinBase) {
        block.funcText = "get";
        signature.typeArgs.push_back(f.classType);
        if (!isStatic) block.names = {"this"};
    } else if (pin == OutputPinBase + 1) {
        block.funcText = "set";
        signature.typeArgs.push_back(f.classType);
        signature.typeArgs.emplace_back(TypeKind::Void);
        block.names = isStatic ? std::vector<std::string>{"newValue"} : std::vector<std::string>{"this", "newValue"};
    }
    // The signature is stored as text, from which BuildPins makes the pins that the connection
    // below needs.
    if (!block.funcText.empty()) block.classText = signature.ToString(false);
    block.BuildPins();
    ConnectPins(field, pin, *made, 0);
    WriteBackBlock(*made);
    made->Refresh();
}

// Without a height callback the answer is 0, and only a click level with the block's top edge can
// match.
int32_t Height(const BlockCanvasGeometry& geometry, const BlockEditor& block) {
    return geometry.height ? geometry.height(block) : 0;
}

} // namespace

// Exact matches, related classes and Any are tried first, and a conversion function is looked up
// only when they fail. On Direct the conversion pointer is not written, so a caller that reads it
// afterwards must have set it beforehand.
ConnectionRule ConnectionRuleFor(const BlockPin& output, const BlockPin& input, FunctionDef** conversion) {
    const bpType& o = output.type;
    const bpType& i = input.type;
    // Any accepts only kinds numbered above 3; lower kinds meet it only if the types are equal or
    // a conversion exists.
    const auto typed = [](TypeKind kind) { return static_cast<int32_t>(kind) > 3; };
    if (o.Equals(i) || (o.classDef && i.classDef && CheckContext::IsSubclassOf(i.classDef, o.classDef)) ||
        (o.kind == TypeKind::Any && typed(i.kind)) || (i.kind == TypeKind::Any && typed(o.kind)))
        return ConnectionRule::Direct;
    FunctionDef* function = FindConversionFunction(output, input);
    if (conversion) *conversion = function;
    return function ? ConnectionRule::Conversion : ConnectionRule::None;
}

void DropConnectionOnBlock(BlocksEditor& canvas, const BlockCanvasGeometry& geometry, BlockEditor& current,
                           int32_t currentPin, BlockEditor& target, int32_t hit) {
    // A block cannot be connected to itself, and the dragged pin must still exist in the record.
    if (&current == &target || !BlockHasPin(current.record, currentPin)) return;
    if (IsPinCode(hit)) {
        // One end has to be an input and the other an output.
        if (IsOutputPinCode(hit) == IsOutputPinCode(currentPin) || !BlockHasPin(target.record, hit)) return;
        const bool fromOutput = IsOutputPinCode(currentPin);
        // The rule runs from output to input, while a drag may start at either end. A drag from an
        // input onto an output makes the target the source.
        BlockEditor& out = fromOutput ? current : target;
        BlockEditor& in = fromOutput ? target : current;
        const int32_t outPin = fromOutput ? currentPin : hit, inPin = fromOutput ? hit : currentPin;
        FunctionDef* conversion = nullptr;
        switch (ConnectionRuleFor(out.record.GetPin(outPin), in.record.GetPin(inPin), &conversion)) {
        case ConnectionRule::Direct: {
            BlockWriteGroup group;
            ConnectPins(current, currentPin, target, hit);
            break;
        }
        case ConnectionRule::Conversion: InsertConversion(canvas, geometry, out, outPin, in, inPin, *conversion); break;
        case ConnectionRule::None: break;
        }
        // A drop on a pin ends here even when the types do not fit; it never falls through to the
        // statement switch.
        return;
    }
    // On the body, only an execution connection has an effect.
    if (current.record.GetPin(currentPin).type.kind == PinFlow) SwitchToStatement(canvas, current, currentPin, target);
}

bool DropConnectionOnEmptyCanvas(BlocksEditor& canvas, BlockEditor& current, int32_t currentPin, int32_t x, int32_t y) {
    if (!BlockHasPin(current.record, currentPin)) return false;
    if (current.record.kind == BlockField && IsOutputPinCode(currentPin)) {
        MakeAccessor(canvas, current, currentPin, x, y);
        return false;
    }
    // OpenPinChooser hands this class text to the chooser, so it is renewed from the owning class
    // before the chooser opens.
    if (current.record.kind == BlockState) {
        current.record.classText = FindOwnerClassName(canvas, current);
        current.record.BuildPins();
        BlockWriteGroup group;
        WriteBackBlock(current);
    }
    return true;
}

namespace {

// The bases that the class block of the block's class lists on the canvas, parsed as the
// generator parses them ("interface" lists none).
TypeList ListedBases(const BlocksEditor& canvas, const BlockEditor& block) {
    // A class block answers for itself; for other blocks the first class block on the canvas with
    // the same class text does.
    const BlockEditor* cls = block.record.kind == BlockClass ? &block : nullptr;
    for (const auto& other : canvas.blocks)
        if (!cls && other->record.kind == BlockClass && other->record.classText == block.record.classText)
            cls = other.get();
    if (!cls || cls->record.funcText == "interface") return {};
    return ParseTypeListText(cls->record.funcText);
}

} // namespace

BlockSelectOverlay* OpenPinChooser(BaseContainer& root, BlocksEditor& canvas, BlockEditor& current, int32_t currentPin,
                                   int32_t x, int32_t y) {
    if (!BlockHasPin(current.record, currentPin)) return nullptr;
    auto* chooser = new BlockSelectOverlay(IsOutputPinCode(currentPin), current.record.GetPin(currentPin).type,
                                           current.record.classText, current.record.kind == BlockState,
                                           ListedBases(canvas, current));
    // The chooser is not modal, so the graph can change before a pick. The handler keeps the
    // object reference and not the block's address; the canvas is kept by address and must outlive
    // the chooser.
    const TQelObjRef source = current.object;
    BlocksEditor* editor = &canvas;
    chooser->AddResultHandler([editor, source, currentPin, x, y](const BlockSelectResult& record) {
        CreateBlockFromPin(*editor, source, currentPin, x, y, record);
    });
    chooser->Show(&root);
    chooser->GetFilterBox().SetFocus();
    return chooser;
}

void DropSignatureRow(BlocksEditor& canvas, const std::string& rowType, const std::string& rowName, int32_t x, int32_t y) {
    // A row lacking its type or its name makes no block.
    if (rowType.empty() || rowName.empty()) return;
    BlockWriteGroup group;
    BlockEditor* made = AddNewBlock(canvas, BlockVariableRead, x, y);
    if (!made) return;
    made->record.classText = rowType;
    made->record.funcText = rowName;
    made->record.BuildPins();
    WriteBackBlock(*made);
}

std::optional<InlineEditorRequest> ClickBesideInput(BlocksEditor& canvas, const BlockCanvasGeometry& geometry,
                                                    int32_t x, int32_t y, float uiScale) {
    for (const auto& owned : canvas.blocks) {
        BlockEditor& block = *owned;
        // For a block at x = 300 the strip runs from 250 to 300, both included. The first block in
        // canvas order that offers an editor wins.
        if (x < block.x - InlineStrip || x > block.x || y < block.y || y > block.y + Height(geometry, block)) continue;
        // The x offset passed on is zero or negative, as the click lies on or left of the block's
        // edge.
        const int32_t hit = geometry.hitTest ? geometry.hitTest(block, x - block.x, y - block.y) : -1;
        BlockInfo& record = block.record;
        // An input whose constant was never set has none stored yet: its editor makes it.
        if (hit < 0 || hit >= record.InputCount() || record.IsInputConnected(hit) || !record.HasEditableDefault(hit))
            continue;
        const TypeKind kind = record.GetInput(hit).type.kind;
        if (kind == TypeKind::Bool) {
            // Flipped in place; the texts shown for the constant are renewed before the record is
            // written back.
            BlockDefault* entry = record.GetDefault(hit);
            entry->value.boolValue = !entry->value.boolValue;
            record.UpdateDefaultTexts(hit);
            BlockWriteGroup group;
            WriteBackBlock(block);
            return std::nullopt;
        }
        const float width = kind == TypeKind::Int      ? 70.0f
                            : kind == TypeKind::Float  ? 100.0f
                            : kind == TypeKind::String ? 250.0f
                            : kind == TypeKind::Enum   ? 200.0f * uiScale
                                                       : 0.0f;
        // Other kinds have no inline editor, and the search goes on, since the strip of another
        // block may lie under the same point.
        if (width == 0) continue;
        InlineEditorRequest request;
        request.block = &block;
        request.pin = hit;
        request.kind = kind;
        request.width = width;
        // Zoom applies before scroll, which is in screen units. With x = 300, zoom 2 and scroll
        // 100 the editor's right edge is at 500, the block's left edge on screen.
        request.right = float(block.x) * canvas.zoom - float(canvas.scroll.x);
        // Input 1 of a block at y = 40 starts at 40 + 30 * 2 = 100 canvas units.
        request.top = float(block.y + PinRowHeight * (hit + 1)) * canvas.zoom - float(canvas.scroll.y);
        request.rowHeight = float(PinRowHeight) * canvas.zoom;
        return request;
    }
    return std::nullopt;
}
