// The direct edits of existing blocks that the canvas offers besides the dialog boxes: the
// "Disconnect", "Remove Last Input" and "Delete" entries of the block menu, the commits of the
// inline editors of an unconnected input's constant, and the end of a comment box resize.
// Each is one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"

class BlockEditor;
class BlocksEditor;

// Every connection of the pin, on both sides.
void DisconnectPinAction(BlocksEditor& canvas, BlockEditor& block, int32_t pin);
// One variable input fewer; the connections that went to it are dropped.
void RemoveLastInputAction(BlocksEditor& canvas, BlockEditor& block);
// Every selected block: its connections on both sides, its object and its record.
void DeleteSelectedBlocks(BlocksEditor& canvas);

// The inline editors' commits on input pin `pin`; an input without a default is left alone.
// The enum value is the one attached to the chosen item of the choice box.
void CommitEnumDefault(BlocksEditor& canvas, BlockEditor& block, int32_t pin, int32_t value);
// An optional "-" and then digits; an empty text or a lone "-" is 0, reading stops at anything
// else, and a number beyond the int range is clamped to it.
void CommitIntDefault(BlocksEditor& canvas, BlockEditor& block, int32_t pin, const std::string& text);
// The longest leading decimal number; 0 when the text does not start with one.
void CommitFloatDefault(BlocksEditor& canvas, BlockEditor& block, int32_t pin, const std::string& text);
void CommitStringDefault(BlocksEditor& canvas, BlockEditor& block, int32_t pin, const std::string& text);
// The comment block's new size, set on its record by the resize, written back; nothing when
// the block is gone.
void FinishCommentResize(BlocksEditor& canvas, const TQelObjRef& block);

int32_t ParseBlockInt(const std::string& text);
float ParseBlockFloat(const std::string& text);
