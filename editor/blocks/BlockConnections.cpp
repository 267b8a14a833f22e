/*
 * Makes, removes and checks the connections between blocks. Each connection is held twice, in the
 * source's output list and in the target's input list, and each entry names its own pin, the peer
 * object and the peer's pin. Callers pass outputs as codes from OutputPinBase up, but the lists
 * store plain indexes from 0, so the offset is taken off on entry and added again when a peer's
 * output is addressed. Edits change both lists and write both blocks back inside one
 * BlockWriteGroup. Connecting can also retype a block whose pin is still Any.
 */
#include "editor/blocks/BlockConnections.h"

#include <algorithm>
#include <vector>

#include "editor/blocks/BlockPinCodes.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/BlocksEditor.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/resolve/MemberLookup.h"

namespace {

bool IsFlow(const BlockPin& pin) {
    return pin.type.kind == PinFlow;
}

// Erases the connections on the pin to the peer (any peer when empty); the erased ones.
std::vector<BlockConnection> Erase(std::vector<BlockConnection>& list, int32_t pin, const TQelObjRef& peer) {
    // The copies let the caller find the peers once the entries are gone.
    std::vector<BlockConnection> erased;
    for (auto it = list.begin(); it != list.end();) {
        if (it->pin == pin && (peer.IsEmpty() || it->other == peer)) {
            erased.push_back(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return erased;
}

// The peer's mirror of a connection it no longer has, removed and written back.
void DropMirror(BlocksEditor* canvas, const BlockConnection& connection, const BlockEditor& self, bool mirrorIsOutput) {
    BlockEditor* peer = canvas ? canvas->Find(connection.other) : nullptr;
    if (!peer) return;
    // Limited to entries that point back at this block, so the peer's connections to others on the
    // same pin remain.
    Erase(mirrorIsOutput ? peer->record.outputConnections : peer->record.inputConnections, connection.otherPin,
          self.object);
    WriteBackBlock(*peer);
}

// The parameters of a function without the receiver.
size_t ParameterCount(const FunctionDef& function) {
    // A method declared with only its receiver counts as 0, which is how a plain ToString
    // qualifies as a conversion.
    size_t count = function.params.size();
    if (count && function.params.front()->symbol == SymThis) --count;
    return count;
}

// Index 0 is the first parameter after the receiver. The index must be below ParameterCount.
const bpType& ParameterType(const FunctionDef& function, size_t index) {
    const bool receiver = !function.params.empty() && function.params.front()->symbol == SymThis;
    return function.params[index + (receiver ? 1 : 0)]->type;
}

} // namespace

bool ConnectPins(BlockEditor& a, int32_t pinA, BlockEditor& b, int32_t pinB) {
    BlockEditor* source = &a;
    BlockEditor* target = &b;
    // The ends may come in either order; after this the source holds the output. Given two inputs,
    // nothing is swapped, d turns negative and the call answers false.
    if (pinB >= OutputPinBase) {
        std::swap(source, target);
        std::swap(pinA, pinB);
    }
    const int32_t d = pinA - OutputPinBase, e = pinB;
    if (source == target || d < 0 || d >= source->record.OutputCount() || e < 0 || e >= target->record.InputCount())
        return false;
    BlockWriteGroup group;
    BlocksEditor* canvas = source->owner;
    // An execution output leads to one place, so a new connection replaces the old one, while a
    // value output may feed many inputs.
    if (IsFlow(source->record.outputs[size_t(d)]))
        for (const BlockConnection& old : Erase(source->record.outputConnections, d, TQelObjRef()))
            DropMirror(canvas, old, *source, false);
    // The reverse holds for inputs: a value input has one source, while an execution input can be
    // reached from several places.
    if (!IsFlow(target->record.inputs[size_t(e)]))
        for (const BlockConnection& old : Erase(target->record.inputConnections, e, TQelObjRef()))
            DropMirror(target->owner, old, *target, true);
    // Copies, because BuildPins below rebuilds the pins they are read from. Both retyping steps
    // thus judge the types as they were before the connection.
    const bpType sourceType = source->record.outputs[size_t(d)].type;
    const bpType targetType = target->record.inputs[size_t(e)].type;
    BlockInfo& from = source->record;
    // An untyped source of these kinds takes the type of the input it feeds: a cast dropped on an
    // int input becomes a cast to int.
    if (sourceType.kind == TypeKind::Any &&
        (from.kind == BlockCast || from.kind == BlockMakeArray || from.kind == BlockFunctionLiteral ||
         from.kind == BlockMakeMap || from.kind == BlockTernary)) {
        from.classText = targetType.ToString(false);
        from.BuildPins();
    }
    BlockInfo& to = target->record;
    // An untyped input takes the type of its source. Most of the kinds keep it in classText, the
    // value calls in funcText, and an array block wraps it as the element type. Kinds not listed
    // stay as they are.
    if (targetType.kind == TypeKind::Any) {
        bool changed = true;
        switch (to.kind) {
        case BlockField:
        case BlockVariable:
        case BlockLocalVariable:
        case BlockAssign:
        case BlockFunctionLiteral:
        case BlockForeach:
        case BlockSwitch:
        case BlockTernary: to.classText = sourceType.ToString(false); break;
        case BlockMakeArray: to.classText = bpType::InitWithElement(TypeKind::Array, sourceType).ToString(false); break;
        case BlockCallValue:
        case BlockCallValueStatement: to.funcText = sourceType.ToString(false); break;
        case BlockMakeMap: {
            // A block without text starts as Map, and missing type arguments are filled with Any
            // so that either one can be set alone.
            bpType map = to.classText.empty() ? bpType(TypeKind::Class, false, InternSymbol("Map"))
                                              : ParseTypeText(to.classText).value_or(bpType(TypeKind::Any));
            while (map.typeArgs.size() < 2) map.typeArgs.emplace_back(TypeKind::Any);
            // Even inputs set the first type argument, odd inputs the second: a string on input 3
            // changes only the second.
            map.typeArgs[e % 2 == 1 ? 1 : 0] = sourceType;
            to.classText = map.ToString(false);
            break;
        }
        default: changed = false; break;
        }
        if (changed) to.BuildPins();
    }
    // Both entries are added together, since ValidateConnections drops one that lacks its
    // counterpart.
    from.outputConnections.push_back(BlockConnection{d, target->object, e, 0});
    to.inputConnections.push_back(BlockConnection{e, source->object, d, 0});
    WriteBackBlock(*source);
    WriteBackBlock(*target);
    return true;
}

// An empty peer clears every connection on the pin. With alsoPeer false only this block's side
// changes, for callers that handle the other side themselves.
void DisconnectPin(BlockEditor& block, int32_t pin, const TQelObjRef& peer, bool alsoPeer) {
    BlockWriteGroup group;
    const bool output = pin >= OutputPinBase;
    std::vector<BlockConnection>& list = output ? block.record.outputConnections : block.record.inputConnections;
    const int32_t own = output ? pin - OutputPinBase : pin;
    const std::vector<BlockConnection> erased = Erase(list, own, peer);
    // The peer's pin is on the opposite side, so it gets the output offset when this pin is an
    // input. The nested call passes false, which ends the recursion after one step.
    if (alsoPeer)
        for (const BlockConnection& connection : erased)
            if (BlockEditor* other = block.owner ? block.owner->Find(connection.other) : nullptr)
                if (other != &block)
                    DisconnectPin(*other, output ? connection.otherPin : OutputPinBase + connection.otherPin,
                                  block.object, false);
    WriteBackBlock(block);
}

void DisconnectAll(BlockEditor& block, bool clearDefaults) {
    BlockWriteGroup group;
    // Both lists are taken over and emptied first, so each peer only has its own side to remove
    // and this block is written once, at the end.
    const std::vector<BlockConnection> outputs = std::move(block.record.outputConnections);
    const std::vector<BlockConnection> inputs = std::move(block.record.inputConnections);
    block.record.outputConnections.clear();
    block.record.inputConnections.clear();
    for (const BlockConnection& connection : outputs)
        if (BlockEditor* peer = block.owner ? block.owner->Find(connection.other) : nullptr)
            if (peer != &block) DisconnectPin(*peer, connection.otherPin, block.object, false);
    for (const BlockConnection& connection : inputs)
        if (BlockEditor* peer = block.owner ? block.owner->Find(connection.other) : nullptr)
            if (peer != &block) DisconnectPin(*peer, OutputPinBase + connection.otherPin, block.object, false);
    if (clearDefaults) block.record.defaults.clear();
    WriteBackBlock(block);
}

void DisconnectSelected(BlocksEditor& canvas) {
    BlockWriteGroup group;
    // The blocks' constants go too. When two selected blocks are connected to each other, the
    // second finds its side already removed.
    for (BlockEditor* block : canvas.Selected()) DisconnectAll(*block, true);
}

// Keeps an entry only if its peer is on the canvas and is another block, both pins are in range,
// the peer lists it as well and it is no repeat. Call it once pins are built, since the ranges
// come from the pin counts.
void ValidateConnections(BlocksEditor& canvas) {
    bool erased = false;
    for (const auto& block : canvas.blocks) {
        for (const bool inputs : {true, false}) {
            std::vector<BlockConnection>& list = inputs ? block->record.inputConnections : block->record.outputConnections;
            const int32_t own = inputs ? block->record.InputCount() : block->record.OutputCount();
            std::vector<BlockConnection> kept;
            for (const BlockConnection& connection : list) {
                const BlockEditor* peer = canvas.Find(connection.other);
                // Reads the peer without testing it, so it has to stay behind the peer test in the
                // condition below.
                const auto mirrored = [&] {
                    const auto& mirrors = inputs ? peer->record.outputConnections : peer->record.inputConnections;
                    return std::any_of(mirrors.begin(), mirrors.end(), [&](const BlockConnection& m) {
                        return m.other == block->object && m.otherPin == connection.pin;
                    });
                };
                // Compared with the entries already kept, so the first of several equal ones
                // survives.
                const auto repeated = std::any_of(kept.begin(), kept.end(), [&](const BlockConnection& k) {
                    return k.pin == connection.pin && k.other == connection.other && k.otherPin == connection.otherPin;
                });
                const bool valid = peer && peer != block.get() && connection.pin >= 0 && connection.pin < own &&
                                   connection.otherPin >= 0 &&
                                   connection.otherPin < (inputs ? peer->record.OutputCount() : peer->record.InputCount()) &&
                                   mirrored() && !repeated;
                if (valid)
                    kept.push_back(connection);
                else
                    erased = true;
            }
            list = std::move(kept);
        }
    }
    // An intact graph is not written back at all.
    if (!erased) return;
    // Behind an undo the objects hold what a step wrote before: writing now would drop every step
    // that Redo could bring back. The canvas shows and compiles the graph cleaned, and the next
    // load without steps ahead writes it.
    if (const TCommandQueue* queue = GetCommandQueue(); queue && queue->GetCurrentIndex() + 1 < queue->Count()) return;
    // Reached without a queue or with no step ahead: of 6 commands, index 5 gives 6 < 6 and goes
    // on, while index 4 has returned above. Every block is then written, changed or not.
    BlockWriteGroup group;
    for (const auto& block : canvas.blocks) WriteBackBlock(*block);
}

// Tries the source's ToString for a string input, otherwise a constructor of the input's class.
// The answer is null when neither fits, and ConnectionRuleFor then refuses the connection.
FunctionDef* FindConversionFunction(const BlockPin& source, const BlockPin& target) {
    if (target.type.isRef) return nullptr;
    if (target.type.kind == TypeKind::String && source.type.classDef) {
        INode* member = FindMember(source.type.classDef, InternSymbol("ToString"), nullptr);
        if (member && member->nodeKind == NodeKind::FunctionDef) {
            auto* function = static_cast<FunctionDef*>(member);
            if (ParameterCount(*function) == 0) return function;
        } else if (member && member->nodeKind == NodeKind::OverloadNode) {
            // Among overloads the first one without parameters is taken.
            for (FunctionDef* function : static_cast<OverloadNode*>(member)->functions)
                if (ParameterCount(*function) == 0) return function;
        }
        // A class value going to a string ends here; constructors are not considered for it.
        return nullptr;
    }
    const ClassDef* cls = target.type.classDef;
    if (!cls || !cls->constructors) return nullptr;
    // The constructor must take exactly one parameter, the receiver not counted, and of exactly
    // the source's type: one taking a float does not serve an int.
    for (FunctionDef* function : cls->constructors->functions)
        if (ParameterCount(*function) == 1 && ParameterType(*function, 0).Equals(source.type)) return function;
    return nullptr;
}
