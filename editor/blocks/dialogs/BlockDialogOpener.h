// The dialog a double click on a block opens, by the block's kind and where the click landed
// (the canvas's hit code): class, enum, comment, state name, variable name, function or event,
// field or variable. Each dialog reaches its block through a getter on the canvas when it applies.
#pragma once

#include <cstdint>

#include "editor/blocks/BlockPinCodes.h"

class BaseContainer;
class BlockEditor;
class BlocksEditor;

// The hit code of a variable-name row, which opens a dialog as the header or body (kHitBody) does.
constexpr int32_t kHitVariableName = kHitFirstRow + 1;

// Shows the block's dialog modal on the root; false when the kind has none for that spot.
bool OpenBlockDialog(BlocksEditor& canvas, BlockEditor& block, int32_t hitCode, BaseContainer* root);
