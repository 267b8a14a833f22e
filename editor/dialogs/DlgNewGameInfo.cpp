// The new-game note's picture, text, check box and OK.
#include "editor/dialogs/DlgNewGameInfo.h"

#include "devtools/SkinFolders.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "platform/TIniFile.h"

// Stacks the picture beside the wrapped note, then the check box, then OK. Ticking the box does
// nothing by itself; Confirm reads it when OK is clicked.
DlgNewGameInfo::DlgNewGameInfo() : Dialog("") {
    SetTitle(GetLanguageText("TitleNewGameNote"));
    SetAutoHeight();
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* noteRow = new AlignSizer;
    column->AddSizer(noteRow);
    noteRow->Add(new Bitmap(GetSkinIconDirectory() + "tip50.png", ""));
    auto* note = new Label(GetLanguageText("MsgNewGameNote"));
    note->EnableWordWrap();
    noteRow->Add(note);
    hideBox = new CheckBox(GetLanguageText("MsgNewGameNoteOff"));
    column->Add(hideBox);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { Confirm(); });
    column->Add(ok);
}

DlgNewGameInfo::~DlgNewGameInfo() = default;

// The setting is stored in the negative, hence the inversion. Without editor settings hide stays
// false and the note is shown.
bool DlgNewGameInfo::ShouldShow() {
    bool hide = false;
    if (const TIniFile* settings = GetEditorSettings()) settings->ReadBool(u"General/HideNewGameInfo", hide);
    return !hide;
}

// An unticked box leaves the setting as it is rather than writing false. Without settings the
// choice is dropped, but the dialog still closes with 1.
void DlgNewGameInfo::Confirm() {
    if (hideBox->IsChecked())
        if (TIniFile* settings = GetEditorSettings()) settings->WriteBool(u"General/HideNewGameInfo", true);
    Close(1);
}
