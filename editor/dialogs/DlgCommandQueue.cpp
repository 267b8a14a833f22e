// The command queue dialog's tree, its colours and its buttons.
#include "editor/dialogs/DlgCommandQueue.h"

#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Packed with red in the lowest byte, as tree items take them. Rows that stand done keep the
// skin's text colour: black would not be seen on the dark skins.
constexpr int32_t kQueueRowDone = -1;
constexpr int32_t kQueueRowGrey = 0x808080;
// With red lowest, the highest of the three bytes is blue: 0xff0000 is pure blue, and 0xff8080 is
// full blue with red and green at 128.
constexpr int32_t kQueueGroupBlue = 0xff0000;
constexpr int32_t kQueueGroupPaleBlue = 0xff8080;

} // namespace

DlgCommandQueue::DlgCommandQueue() : Dialog(GetLanguageText("TitleCommandQueue")), queue(GetCommandQueue()) {
    // Both flags must be read before the tree is filled, since they decide which rows are built
    // and what those rows say. Without settings the fields keep their initial values.
    if (const TIniFile* settings = GetEditorSettings()) {
        settings->ReadBool(u"General/Debug", debug);
        settings->ReadBool(u"General/DebugShowCommandString", showCommandStrings);
    }
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);

    auto* titleRow = new AlignSizer;
    column->AddSizer(titleRow);
    auto* title = new Label(GetLanguageText("LabelCmdList"));
    title->SetTooltip(GetLanguageText("LabelCmdListTip"));
    titleRow->Add(title);

    tree = new TreeView;
    column->Add(new ScrollPane(tree));

    auto* detailRow = new AlignSizer;
    column->AddSizer(detailRow);
    auto* details = new GridSizer;
    detailRow->AddSizer(details);
    auto* descriptionLabel = new Label(GetLanguageText("LabelCommandLabel"));
    auto* commandStringLabel = new Label(GetLanguageText("LabelCommandString"));
    descriptionValue = new Label("-");
    commandStringValue = new Label("-");
    details->AddCell(descriptionLabel, 0, 0, 0);
    details->AddCell(descriptionValue, 0, 1, 0);
    details->AddCell(commandStringLabel, 1, 0, 0);
    details->AddCell(commandStringValue, 1, 1, 0);
    // The detail labels are created in either case and only hidden outside debug mode, so their
    // pointers are valid throughout.
    for (Label* label : {descriptionLabel, descriptionValue, commandStringLabel, commandStringValue})
        label->Show(debug);

    auto* buttonRow = new AlignSizer;
    column->AddSizer(buttonRow);
    buttonRow->Add(new Label(GetLanguageText("LabelUndoRedoCmd")));
    buttonRow->Add(new EmptySpace(8, 1));
    undoButton = new Button(GetLanguageText("LabelUndoCmd"));
    undoButton->clickCallbacks.push_back([this] { Undo(); });
    buttonRow->Add(undoButton);
    redoButton = new Button(GetLanguageText("LabelRedoCmd"));
    redoButton->clickCallbacks.push_back([this] { Redo(); });
    buttonRow->Add(redoButton);
    auto* close = new Button(GetLanguageText("Close"));
    close->clickCallbacks.push_back([this] { Close(1); });
    column->Add(close);

    tree->OnSelectionChanged.push_back([this] { ShowSelectedRow(); });
    // The order matters: the items must exist before ColourRows can walk them.
    FillTree();
    UpdateButtons();
    ColourRows();
}

DlgCommandQueue::~DlgCommandQueue() = default;

void DlgCommandQueue::FillTree() {
    // The old items go before rows is replaced, because their userData points into it.
    TreeItem* root = tree->ResetRoot();
    if (!queue) return;
    rows = BuildCommandQueueRows(*queue, debug, showCommandStrings);
    // The loops take references because each item keeps the address of its row or child row.
    // Anything that later adds to, removes from or reassigns rows must fill the tree again, or
    // ColourRows reads through dangling pointers.
    for (CommandQueueRow& row : rows) {
        TreeItem* item = tree->AddItem(root, row.text, -1, &row);
        for (CommandQueueRow& child : row.children)
            tree->AddItem(item, child.text, -1, &child);
    }
}

void DlgCommandQueue::UpdateButtons() {
    // An index of -1 means that no command is left to undo.
    undoButton->SetEnabled(queue && queue->GetCurrentIndex() != -1);
    // A difference of 1 means the current command is the last. With 5 commands, index 4 gives 5 -
    // 4 = 1 and nothing to redo, while index 2 gives 3 and enables the button. An empty queue
    // gives 0 - (-1) = 1 and is disabled too.
    redoButton->SetEnabled(queue && queue->Count() - queue->GetCurrentIndex() != 1);
}

void DlgCommandQueue::ColourRows() {
    const int32_t current = queue ? queue->GetCurrentIndex() : -1;
    for (TreeItem* item : tree->GetRootItem()->children) {
        const auto& row = *static_cast<const CommandQueueRow*>(item->userData);
        // Whether a row is undone follows from the queue's current index alone, so the same items
        // can be coloured again after each step.
        const bool undone = IsCommandQueueRowUndone(row, current);
        // Blue marks rows with children, and only in debug mode; otherwise such a row is coloured
        // like a single command.
        if (debug && !row.children.empty())
            item->textColor = undone ? kQueueGroupPaleBlue : kQueueGroupBlue;
        else
            item->textColor = undone ? kQueueRowGrey : kQueueRowDone;
        // Children are judged one by one, not by their group's state.
        for (TreeItem* child : item->children)
            child->textColor =
                IsCommandQueueRowUndone(*static_cast<const CommandQueueRow*>(child->userData), current)
                    ? kQueueRowGrey
                    : kQueueRowDone;
    }
}

void DlgCommandQueue::ShowSelectedRow() {
    TreeItem* item = tree->GetSelection();
    // Outside debug mode the labels are hidden and need no text. With no selection, or an item
    // without a row, the last texts stay.
    if (!debug || !item || !item->userData) return;
    const auto& row = *static_cast<const CommandQueueRow*>(item->userData);
    descriptionValue->SetText(row.description.ToUtf8());
    commandStringValue->SetText(row.commandString.ToUtf8());
}

void DlgCommandQueue::Undo() {
    // The tree is not filled again: the rows stay as they were read when the dialog was built, and
    // only the buttons and colours follow the queue's new position. Redo works the same way.
    EditorUndo();
    UpdateButtons();
    ColourRows();
}

void DlgCommandQueue::Redo() {
    EditorRedo();
    UpdateButtons();
    ColourRows();
}
