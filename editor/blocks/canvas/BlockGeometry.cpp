/*
 * Works out sizes, pin anchors, hits and colours from a block's record and compact label, without
 * drawing or changing anything. Most of it rests on one layout: a header of 5 or 32 units followed
 * by rows 30 units high, with inputs on the left and outputs on the right. Pin codes below 1000
 * are inputs, and outputs count from 1000.
 */
#include "editor/blocks/canvas/BlockGeometry.h"

#include <algorithm>
#include <iterator>

#include "editor/blocks/BlockEditor.h"
#include "script/orvex/compiler/bpType.h"

namespace {

// The colours of the type kinds 0 to 23 as 0xRRGGBB; later and negative kinds are black.
constexpr uint32_t kTypeKindColors[] = {
    0x000000, 0xFFCC00, 0xFFFFFF, 0xFFFFFF, 0x910000, 0x1CE2AD, 0x005BFC, 0xA3FF3D,
    0xDBE53D, 0x4FE22D, 0xEDA000, 0xED00C6, 0x1154BC, 0x8766C6, 0x21A08E, 0x000000,
    0xFFCC00, 0xFFCC00, 0xFFCC00, 0xEDA000, 0xEFBC87, 0x1154BC, 0x82E22D, 0xFFCC00,
};

// Enums and function declarations get the extra 30 units too, though HasAddInputButton gives them
// no button.
int32_t PlusHeight(int32_t kind) {
    switch (kind) {
    case BlockClass:
    case BlockStringJoin:
    case BlockMakeArray:
    case BlockSwitch:
    case BlockMakeMap:
    case BlockState:
    case BlockEnum:
    case BlockFunctionDeclaration:
        return 30;
    default:
        return 0;
    }
}

} // namespace

bool HasAddInputButton(int32_t kind) {
    return kind == BlockClass || kind == BlockStringJoin || kind == BlockMakeArray || kind == BlockSwitch ||
           kind == BlockMakeMap || kind == BlockState;
}

BlockSize GetBlockSize(const BlockEditor& block) {
    const BlockInfo& record = block.record;
    const int32_t names = int32_t(record.names.size());
    const int32_t plus = PlusHeight(record.kind);
    switch (record.kind) {
    case BlockComment:
        return record.width != 0 ? BlockSize{record.width, record.height} : BlockSize{300, 300};
    case BlockMethod:
        return {200, 30 * names + plus + 80};
    case BlockFunctionLiteral:
        return {200, 30 * names + plus + 90};
    case BlockLocalVariable:
        return {200, 110};
    case BlockForeach:
        return {200, 140};
    default:
        break;
    }
    const int32_t rows = std::max(record.InputCount(), record.OutputCount());
    const bool compact = block.compactLabel.has_value();
    // A string join with three inputs, no more outputs than that and no compact label is 30 + 90 +
    // 50 = 170 high.
    const int32_t height = plus + 30 * rows + (compact ? 20 : 50);
    if (!compact) return {200, height};
    return {block.compactLabel->empty() ? 100 : block.labelWidth, height};
}

int32_t BlockHeaderHeight(const BlockEditor& block) {
    return block.compactLabel ? 5 : 32;
}

wxPoint GetPinAnchor(const BlockEditor& block, int32_t pinCode) {
    // Without a compact label the anchor is half a row below the header, 32 + 15; output code 1001
    // of a 200-unit block then lies at (190, 77).
    const int32_t a = block.compactLabel ? 25 : 47;
    if (pinCode < 1000) return {10, 30 * pinCode + a};
    return {GetBlockSize(block).width - 10, 30 * (pinCode - 1000) + a};
}

int32_t HitTestBlock(const BlockEditor& block, int32_t px, int32_t py) {
    const int32_t header = BlockHeaderHeight(block);
    if (py <= header) return kHitBody;
    // The point is past the header here, so the row is never negative: 70 units down with a header
    // of 32 is row 1.
    const int32_t row = (py - header) / 30;
    const int32_t width = GetBlockSize(block).width;
    const BlockInfo& record = block.record;
    if (px <= 26 && row < record.InputCount()) return row;
    if (px >= width - 37 && row < record.OutputCount()) return 1000 + row;
    switch (record.kind) {
    case BlockForeach:
    case BlockLocalVariable:
        // Signature rows get codes of their own: row 2 gives 2001 here, while row 2 of a function
        // literal gives 2000.
        return row > 1 ? row + 1999 : kHitBody;
    case BlockMethod:
        return row <= 0 ? kHitBody : row + 1999;
    case BlockFunctionLiteral:
        return row > 1 ? row + 1998 : kHitBody;
    default:
        break;
    }
    if (HasAddInputButton(record.kind) && row >= record.InputCount()) {
        // The button is the 40 units around the middle; points to the right of it fall through to
        // the body.
        if (px <= width / 2 - 20) return kHitBody;
        if (px < width / 2 + 20) return kHitAddInput;
    }
    return kHitBody;
}

uint32_t PinTypeColorRgb(int32_t typeKind) {
    if (typeKind < 0 || typeKind >= int32_t(std::size(kTypeKindColors))) return 0;
    return kTypeKindColors[typeKind];
}

uint32_t PinTypeColorRgb(const bpType& type) {
    return PinTypeColorRgb(int32_t(type.kind));
}

uint32_t BlockPinColorRgb(const BlockEditor& block, int32_t pinCode) {
    const BlockInfo& record = block.record;
    const bool input = pinCode < 1000;
    const int32_t index = input ? pinCode : pinCode - 1000;
    if (index < 0 || index >= (input ? record.InputCount() : record.OutputCount())) return 0;
    return PinTypeColorRgb(record.GetPin(pinCode).type);
}

uint32_t BlockHeaderColorRgb(const BlockEditor& block) {
    uint32_t color = block.record.InputCount() > 0 ? BlockPinColorRgb(block, 0) : 0;
    if (block.record.kind == BlockState) color = 0x44FF00;
    // The title is drawn in white and would not show on a white header.
    return color == 0xFFFFFF ? 0x999999 : color;
}

uint32_t SwapRedBlue(uint32_t color) {
    // Alpha and green stay in place: 0x1CE2AD becomes 0xADE21C.
    return (color & 0xFF00FF00u) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF);
}
