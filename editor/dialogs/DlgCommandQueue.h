// The command queue dialog: the undo history as a tree, newest first, with Undo and Redo
// buttons that follow the queue; in debug mode a group shows its commands and a selected row
// its description and command string.
#pragma once

#include <vector>

#include "editor/dialogs/CommandQueueRows.h"
#include "gui/widgets/Dialog.h"

class Button;
class Label;
class TCommandQueue;
class TreeView;
struct TreeItem;

class DlgCommandQueue : public Dialog {
public:
    // Shows the command set's queue.
    DlgCommandQueue();
    ~DlgCommandQueue() override;

    void Undo();
    void Redo();
    TreeView* GetTree() const { return tree; }
    Button* GetUndoButton() const { return undoButton; }
    Button* GetRedoButton() const { return redoButton; }

private:
    void FillTree();
    void UpdateButtons();
    void ColourRows();
    void ShowSelectedRow();

    TCommandQueue* queue;
    bool debug = false;
    bool showCommandStrings = false;
    std::vector<CommandQueueRow> rows;
    TreeView* tree = nullptr;
    Label* descriptionValue = nullptr;
    Label* commandStringValue = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
};
