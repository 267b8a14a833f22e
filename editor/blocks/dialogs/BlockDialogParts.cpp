/*
 * Building pieces shared by the block dialogs: layout columns, the OK and Cancel row, a name box
 * that confirms on Enter, and lists with add and delete controls. Dialogs close with 1 for OK and
 * 0 for Cancel. Handlers made here hold the dialog by reference, so the controls must not outlive
 * it. ApplyToBlock is the way back from a dialog to its block.
 */
#include "editor/blocks/dialogs/BlockDialogParts.h"

#include <memory>

#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlockWriteGroup.h"
#include "editor/blocks/dialogs/BlockGetter.h"
#include "editor/controls/ControlIcons.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/bpType.h"

AlignSizer* ContentColumn(Dialog& dialog) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    dialog.SetContentSizer(column);
    return column;
}

// Empty parts are kept and spaces are not trimmed: "a,,b" gives "a", "" and "b". Empty text gives
// one empty part, never an empty list.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Undoes SplitAtCommas as long as no part itself holds a comma. An empty list and a single empty
// part both give empty text.
std::string JoinWithCommas(const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i ? "," : "") + parts[i];
    return joined;
}

bpType Unresolved(const bpType& type) {
    return type.SubstituteTemplateArgs({}, {});
}

TextBox* ConfirmingNameBox(Dialog& dialog, const std::string& text) {
    auto* box = new TextBox;
    box->SetSingleLine();
    box->SetText(text);
    // Only a release whose press the box saw: the Enter that opened the dialog (a pick in the
    // chooser) is still held when the dialog takes the focus.
    auto pressed = std::make_shared<bool>(false);
    box->Bind(kEventKeyDown, [pressed](Event* event) {
        if (IsEnterKey(event->key)) *pressed = true;
        return false;
    });
    // The flag lives in a shared pointer because both handlers need it after this function has
    // returned. An Enter release without a press seen here is left unhandled.
    box->Bind(kEventKeyUp, [&dialog, pressed](Event* event) {
        if (!IsEnterKey(event->key) || !*pressed) return false;
        dialog.Close(1);
        return true;
    });
    return box;
}

void AddOkCancelRow(Dialog& dialog, AlignSizer& column, std::function<void()> onOk) {
    // Without a callback of its own, OK just closes the dialog with 1. A given onOk replaces that,
    // so it has to close the dialog itself.
    if (!onOk) onOk = [&dialog] { dialog.Close(1); };
    auto* row = new AlignSizer;
    column.AddSizer(row);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back(std::move(onOk));
    row->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([&dialog] { dialog.Close(0); });
    row->Add(cancel);
}

Toolbar* DeleteToolbar(std::function<void()> onDelete) {
    auto* toolbar = new Toolbar(0, "toolbar");
    const int32_t button = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/delete"), "",
                                              GetLanguageText("DeleteObject"), 1, false);
    toolbar->GetButtonCallbacks(button).push_back(std::move(onDelete));
    return toolbar;
}

StringVecDataProvider* ReadOnlyRows() {
    auto* rows = new StringVecDataProvider;
    rows->editable = false;
    rows->reorderable = false;
    return rows;
}

// Stacks the caption, the entry with its Add button, the delete toolbar and the scrolled list. The
// rows start empty and read-only; the caller fills them through the returned pointers, and its
// onAdd and onDelete do the changing.
EditedList AddEditedList(AlignSizer& column, const std::string& caption, Component* entry,
                         std::function<void()> onAdd, std::function<void()> onDelete) {
    column.Add(new Label(caption));
    auto* addRow = new AlignSizer;
    column.AddSizer(addRow);
    addRow->Add(entry);
    auto* add = new Button("Add");
    add->clickCallbacks.push_back(std::move(onAdd));
    addRow->Add(add);
    column.Add(DeleteToolbar(std::move(onDelete)));
    EditedList edited;
    edited.rows = ReadOnlyRows();
    edited.list = new ListBox(edited.rows);
    column.Add(new ScrollPane(edited.list));
    return edited;
}

void FocusWithTextSelected(TextBox& box) {
    box.SetFocus();
    // Selects the whole text with the caret at its start, so that typing replaces the old text.
    // The box must have at least one caret.
    TextBox::Caret& caret = box.carets.front();
    caret.position = 0;
    caret.selectionStart = 0;
    caret.selectionEnd = box.GetText().size();
}

// The block is looked up at the moment of applying; if it is gone, change is not called and
// nothing is written.
void ApplyToBlock(const BlockGetter& getter, const std::function<void(BlockEditor&)>& change) {
    BlockEditor* block = getter();
    if (!block) return;
    // Opened before the change and destroyed only after WriteBackBlock returns, so the group spans
    // both the edits made by change and the final write.
    BlockWriteGroup group;
    change(*block);
    WriteBackBlock(*block);
}
