// BlockGetter: finds the current canvas record of a block when a dialog applies. The canvas
// rebuilds its records on every load of its container, so a dialog keeps the block object and
// the canvas instead of a record, and asks again when the user confirms.
#pragma once

#include "data/model/TQelObjRef.h"

class BlockEditor;
class BlocksEditor;

class BlockGetter {
public:
    BlockGetter(const TQelObjRef& block, BlocksEditor& canvas) : block(block), canvas(&canvas) {}

    // None when the block is no longer on the canvas (removed, or its container reloaded
    // without it): an id the canvas does not hold never stands for another block.
    BlockEditor* operator()() const;

private:
    TQelObjRef block;
    BlocksEditor* canvas;
};
