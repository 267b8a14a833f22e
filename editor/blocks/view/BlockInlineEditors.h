// The inline editors of one unconnected input's constant on the blocks canvas: a one-line box
// for int, float and string inputs (Enter or a click elsewhere commits, Escape cancels) and a
// choice box for enumeration inputs, opened at once (a choice commits). Each commit is one
// undo step of the block's edit actions; a block that left the canvas meanwhile takes none.
#pragma once

struct InlineEditorRequest;
class BlocksCanvas;
class BlocksEditor;

void OpenBlockInlineEditor(BlocksCanvas& canvas, BlocksEditor& graph, const InlineEditorRequest& request);
