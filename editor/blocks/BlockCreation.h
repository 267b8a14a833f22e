// Turning a picked chooser entry into a new block of the open container: the block object made
// by command, its canvas record, its configuration from the entry and, when the chooser was
// opened from a pin, the configuration that pin implies and the connection to it; then the
// dialog box that asks the author for the rest. Each action is one undo step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/model/TQelObjRef.h"

class BlockEditor;
class BlocksEditor;
struct BlockSelectResult;
struct bpType;

// The dialog boxes creation opens, installed by the blocks workspace; each gets the canvas and
// the new block's object, by which it finds the block again when it applies.
struct BlockCreationDialogs {
    std::function<void(BlocksEditor&, const TQelObjRef& block)> showClass;
    std::function<void(BlocksEditor&, const TQelObjRef& block)> showEnum;
    std::function<void(BlocksEditor&, const TQelObjRef& block, const std::string& className)> showFunction;
    std::function<void(BlocksEditor&, const TQelObjRef& block)> showVarField;
    // The text box dialog on a text; its close handler gets the OK flag and the text.
    std::function<void(BlocksEditor&, const TQelObjRef& block, const std::string& text,
                       std::function<void(bool ok, const std::string& text)> close)>
        showEdit;
};
BlockCreationDialogs& InstalledBlockCreationDialogs();

// A new block object of the container by "createObject", with its kind and position set
// directly, and its record appended to the canvas; null when no object was made.
BlockEditor* AddNewBlock(BlocksEditor& canvas, int32_t kind, int32_t x, int32_t y);
// "(" and the compact names of the type list (parameters, then the result) joined by ",", ")".
std::string BlockSignatureText(const bpType& signature);

// The chooser was opened by a click on empty canvas at (x, y), canvas units.
void CreateBlockAt(BlocksEditor& canvas, int32_t x, int32_t y, const BlockSelectResult& record);
// The chooser was opened by releasing a drag from pin `pin` of the source block at (x, y).
void CreateBlockFromPin(BlocksEditor& canvas, const TQelObjRef& source, int32_t pin, int32_t x, int32_t y,
                        const BlockSelectResult& record);
// Close handler of the state-name dialog: the confirmed text becomes the state block's name.
void FinishStateName(BlocksEditor& canvas, const TQelObjRef& block, bool ok, const std::string& text);
