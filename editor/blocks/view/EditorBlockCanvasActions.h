// EditorBlockCanvasActions: what the editor's blocks canvas does at the gestures it reports:
// the "Add Block" chooser and the pin chooser with their creation, the block and member
// dialogs, the connection and row drops, the inline constant editors beside unconnected
// inputs, and the menu's and keys' edit actions.
#pragma once

#include "editor/blocks/canvas/BlockCanvasActions.h"

class BlocksCanvas;

class EditorBlockCanvasActions : public BlockCanvasActions {
public:
    explicit EditorBlockCanvasActions(BlocksCanvas& canvas);

    bool CanConnectDirectly(const BlockPin& output, const BlockPin& input) override;
    void OpenBlockChooser(BlocksEditor& graph, wxPoint at) override;
    void EditBlock(BlocksEditor& graph, BlockEditor& block, int32_t hitCode) override;
    void DropConnectionOnBlock(BlocksEditor& graph, BlockEditor& from, int32_t pin, BlockEditor& onto,
                               int32_t hitCode) override;
    void DropConnectionOnCanvas(BlocksEditor& graph, BlockEditor& from, int32_t pin, wxPoint at) override;
    void DropRow(BlocksEditor& graph, BlockEditor& from, int32_t row, wxPoint at) override;
    void ClickBlock(BlocksEditor& graph, BlockEditor& block, wxPoint offset) override;
    void DeleteSelected(BlocksEditor& graph) override;
    void DisconnectPin(BlocksEditor& graph, BlockEditor& block, int32_t pin) override;
    void RemoveLastInput(BlocksEditor& graph, BlockEditor& block) override;
    void FinishCommentResize(BlocksEditor& graph, BlockEditor& block) override;

private:
    // The inline editor of the unconnected input beside the canvas point, if there is one.
    void OpenInlineEditor(BlocksEditor& graph, wxPoint at);

    BlocksCanvas& canvas;
};
