// What the blocks canvas asks of the editor's block actions, dialogs and choosers: the canvas
// decides when (which click, which release, which key) and hands over where; the answers live
// with the actions. The default does nothing, so that a canvas without them still selects,
// moves, zooms and pans.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

struct BlockPin;
class BlockEditor;
class BlocksEditor;

class BlockCanvasActions {
public:
    virtual ~BlockCanvasActions() = default;
    // Whether the connection rules let the output pin feed the input pin directly; the
    // connection preview's hint word follows them. By default: the input's type accepts the
    // output's.
    virtual bool CanConnectDirectly(const BlockPin& output, const BlockPin& input);
    // A click on empty canvas: the "Add Block" chooser, whose pick creates a block at the
    // point (canvas units).
    virtual void OpenBlockChooser(BlocksEditor&, wxPoint) {}
    // A double click on a block at the hit code: the block's dialog.
    virtual void EditBlock(BlocksEditor&, BlockEditor&, int32_t /*hitCode*/) {}
    // A connection dragged from the block's pin and released on another block's pin (or body,
    // hit code -2 / -3), or on empty canvas at the point (canvas units).
    virtual void DropConnectionOnBlock(BlocksEditor&, BlockEditor& /*from*/, int32_t /*pin*/, BlockEditor& /*onto*/,
                                       int32_t /*hitCode*/) {}
    virtual void DropConnectionOnCanvas(BlocksEditor&, BlockEditor& /*from*/, int32_t /*pin*/, wxPoint) {}
    // A signature row dragged out of the block and released at the point (canvas units).
    virtual void DropRow(BlocksEditor&, BlockEditor& /*from*/, int32_t /*row*/, wxPoint) {}
    // A plain click on the block at the press offset: the inline constant editors.
    virtual void ClickBlock(BlocksEditor&, BlockEditor&, wxPoint /*offset*/) {}
    // The Delete key and the menu's "Delete", already confirmed.
    virtual void DeleteSelected(BlocksEditor&) {}
    // The menu's "Disconnect" on the pin, and "Remove Last Input" on the block.
    virtual void DisconnectPin(BlocksEditor&, BlockEditor&, int32_t /*pin*/) {}
    virtual void RemoveLastInput(BlocksEditor&, BlockEditor&) {}
    // A comment box's resize ended; its new rectangle is in the record.
    virtual void FinishCommentResize(BlocksEditor&, BlockEditor&) {}
};
