/*
 * Applies the canvas's direct edits to existing blocks: the in-memory record is changed first,
 * then written back to the block object inside a BlockWriteGroup. The inline editor commits parse
 * their text where needed and all go through ChangeDefault. Deletion also keeps the canvas's block
 * list, index and current block in step with the objects.
 */
#include "editor/blocks/BlockEditActions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/BlocksEditor.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"

namespace {

// The default of the input, its display texts refreshed after the change, written back.
template <class Change> void ChangeDefault(BlockEditor& block, int32_t pin, Change change) {
    BlockInfo& record = block.record;
    if (pin < 0 || pin >= record.InputCount()) return;
    BlockDefault* entry = record.GetDefault(pin);
    if (!entry) return;
    change(entry->value);
    record.UpdateDefaultTexts(pin);
    // The group is opened after the checks above, so an invalid pin or an input without a default
    // writes nothing.
    BlockWriteGroup group;
    WriteBackBlock(block);
}

void RebuildIndex(BlocksEditor& canvas) {
    // The index maps an object id to a position in blocks. Erasing a block shifts all later
    // positions, so the map is made anew instead of having one entry removed.
    canvas.index.clear();
    for (size_t i = 0; i < canvas.blocks.size(); ++i) canvas.index[canvas.blocks[i]->object.GetId().id] = i;
}

} // namespace

void DisconnectPinAction(BlocksEditor&, BlockEditor& block, int32_t pin) {
    BlockWriteGroup group;
    DisconnectPin(block, pin, TQelObjRef(), true);
}

void RemoveLastInputAction(BlocksEditor& canvas, BlockEditor& block) {
    if (block.record.count <= 0) return;
    // The count drops before BuildPins so the pins match it, and the block is written back before
    // the canvas's connections are validated against them.
    --block.record.count;
    block.record.BuildPins();
    BlockWriteGroup group;
    WriteBackBlock(block);
    ValidateConnections(canvas);
}

void DeleteSelectedBlocks(BlocksEditor& canvas) {
    BlockWriteGroup group;
    for (size_t i = 0; i < canvas.blocks.size();) {
        BlockEditor& block = *canvas.blocks[i];
        if (!block.selected) {
            ++i;
            continue;
        }
        // Connections are cut while the object still exists, and its id text is needed for the
        // delete command that follows.
        DisconnectAll(block, false);
        ExecuteCommandString(wxString::Format(u"deleteObject('%s')", GetObjectIdText(block.object)), nullptr, 0,
                             wxString());
        // Cleared before the erase, which would leave currentBlock pointing at a removed record.
        if (canvas.currentBlock == &block) canvas.currentBlock = nullptr;
        // i stays put after an erase because the next block moves into this slot: with blocks 0,
        // 1, 2 and 1 selected, old block 2 is examined next at position 1.
        canvas.blocks.erase(canvas.blocks.begin() + std::ptrdiff_t(i));
        RebuildIndex(canvas);
    }
}

int32_t ParseBlockInt(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    int64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping just past 2147483648 keeps the 64-bit sum from overflowing, while that exact
        // value still gets through: "-2147483648" is kept exactly and "2147483648" is clamped to
        // 2147483647 below.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

float ParseBlockFloat(const std::string& text) {
    // Decimal digits only: from_chars would also read "inf" and "nan".
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Looks past the sign, so "-inf" and a lone "-" give 0 as well.
    if (start >= text.size() || !((text[start] >= '0' && text[start] <= '9') || text[start] == '.')) return 0;
    float value = 0;
    // from_chars reads the sign itself and ignores the locale, so the decimal separator is always
    // a point; "2.5e1x" gives 25.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed |
                                                                                             std::chars_format::scientific);
    if (error == std::errc::result_out_of_range)
        return start ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

void CommitEnumDefault(BlocksEditor&, BlockEditor& block, int32_t pin, int32_t value) {
    // Enum and int defaults share intValue.
    ChangeDefault(block, pin, [value](BlockValue& v) { v.intValue = value; });
}

void CommitIntDefault(BlocksEditor&, BlockEditor& block, int32_t pin, const std::string& text) {
    const int32_t value = ParseBlockInt(text);
    ChangeDefault(block, pin, [value](BlockValue& v) { v.intValue = value; });
}

void CommitFloatDefault(BlocksEditor&, BlockEditor& block, int32_t pin, const std::string& text) {
    const float value = ParseBlockFloat(text);
    ChangeDefault(block, pin, [value](BlockValue& v) { v.floatValue = value; });
}

void CommitStringDefault(BlocksEditor&, BlockEditor& block, int32_t pin, const std::string& text) {
    // Capturing by reference is enough, as ChangeDefault runs the change before it returns.
    ChangeDefault(block, pin, [&text](BlockValue& v) { v.text = text; });
}

void FinishCommentResize(BlocksEditor& canvas, const TQelObjRef& object) {
    // Looked up by object rather than held as a record, since the block may have left the canvas
    // during the resize.
    BlockEditor* block = canvas.Find(object);
    if (!block) return;
    BlockWriteGroup group;
    WriteBackBlock(*block);
}
