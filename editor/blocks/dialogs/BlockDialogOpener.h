// The dialog a double click on a block opens, by the block's kind and where the click landed
// (the canvas's hit code): class, enum, comment, state name, variable name, function or event,
// field or variable. Each dialog reaches its block through a getter on the canvas when it applies.
#pragma once

#include <cstdint>

class BaseContainer;
class BlockEditor;
class BlocksEditor;

// Hit codes of the canvas that open a dialog: the header or body, and a variable-name row.
constexpr int32_t kHitHeader = -2;
constexpr int32_t kHitVariableName = 2001;

// Shows the block's dialog modal on the root; false when the kind has none for that spot.
bool OpenBlockDialog(BlocksEditor& canvas, BlockEditor& block, int32_t hitCode, BaseContainer* root);
