// The geometry of a block on the canvas, in canvas units: its size, where the curves attach
// to its pins, what a point of it hits, and the colours of script types on pins, curves and
// headers.
#pragma once

#include <cstdint>

#include "editor/blocks/BlockPinCodes.h"
#include "platform/wxPoint.h"

class BlockEditor;
struct bpType;

struct BlockSize {
    int32_t width = 0;
    int32_t height = 0;
};

BlockSize GetBlockSize(const BlockEditor& block);
// 5 with a compact label, else 32.
int32_t BlockHeaderHeight(const BlockEditor& block);
// Relative to the block's top-left corner.
wxPoint GetPinAnchor(const BlockEditor& block, int32_t pinCode);
// The hit code of a point given relative to the block's top-left corner.
int32_t HitTestBlock(const BlockEditor& block, int32_t px, int32_t py);
// Kinds that draw the "+" button that adds an input.
bool HasAddInputButton(int32_t kind);

// The colour of a type kind as 0xRRGGBB.
uint32_t PinTypeColorRgb(int32_t typeKind);
uint32_t PinTypeColorRgb(const bpType& type);
// The colour of a pin's type as 0xRRGGBB; black for a pin the block does not have.
uint32_t BlockPinColorRgb(const BlockEditor& block, int32_t pinCode);
// The title bar's colour as 0xRRGGBB: the first input's colour (black without inputs), bright
// green for state blocks, grey in place of white.
uint32_t BlockHeaderColorRgb(const BlockEditor& block);
// 0xRRGGBB to the renderer's packing with red in the low byte, and back (the same swap).
uint32_t SwapRedBlue(uint32_t color);
