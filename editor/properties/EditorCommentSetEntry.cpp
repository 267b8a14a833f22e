/*
 * Edits the command and the text of one comment set entry, and keeps the entry's name in step with
 * its text. Each text change reaches OnTextChanged, which renames the entry inside the undo group
 * opened for the text edit and then folds or closes that group.
 */
#include "editor/properties/EditorCommentSetEntry.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/NameTextCut.h"
#include "editor/properties/PageRows.h"
#include "editor/properties/TextEditFolding.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"
#include "script/commands/TCommand.h"

namespace {
constexpr size_t kEntryNameLimit = 40;
// The comment is spoken: full layout, the current language with the inline preview row.
constexpr int32_t kEntryTextLayout = 0;
constexpr int32_t kEntryTextMode = 1;
} // namespace

EditorCommentSetEntry::EditorCommentSetEntry() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* commandRow = new AlignSizer;
    column->AddSizer(commandRow, 0);
    commandRow->Add(MakePageLabel("Command"), 0);
    commandRow->Add(command = new QelLinkComboBox, 1);
    column->Add(text = new QelLangTextCtrlEx(kEntryTextLayout), 1);
    text->SetChangeCallback(&EditorCommentSetEntry::OnTextChanged);
    BindControl(command, XmlId::CommentSetEntryCommand);
    BindControl(text, XmlId::CommentSetEntryText);
    text->SetMode(kEntryTextMode);
}

void EditorCommentSetEntry::OnTextChanged(TQelObjRef entry) {
    // The rename below ends an open group, so without one there is nothing to join and the name
    // stays as it is.
    if (!IsTextEditGroupOpen()) return;
    const wxString name = CutNameText(TTextRef(entry.GetLink(XmlId::CommentSetEntryText)).GetText(), kEntryNameLimit);
    // Built before the rename, so the undo description quotes the entry's previous name.
    const wxString what = wxString::Format(u"%s \"%s\"", GetLanguageText(wxString(u"CommentSetEntry")),
                                           entry.GetName().ToWxString());
    const wxString description = wxString::Format(GetLanguageText(wxString(u"CmdCommentSetEntryModified%s%s")),
                                                  GetLanguageText(wxString(u"VCommentSetEntryText")), what);
    // The rename is marked as the last command of the group, and the 1 tells the fold how many
    // renames followed the text edit. If it was not executed, nothing has ended the group, so it
    // is closed explicitly.
    if (ExecSetName(entry, name, TCommand::kGroupLast, description))
        FoldTextEditGroup(1);
    else
        CloseOpenTextEditGroup();
}
