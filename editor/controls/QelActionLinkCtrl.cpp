// The action link control reads the link on every draw, so its text follows the created or
// deleted action without notifications.
#include "editor/controls/QelActionLinkCtrl.h"

#include "devtools/SkinFolders.h"
#include "editor/controls/ControlIcons.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

namespace {

// Holds the one opener that all these controls share. Being a local static, it is built on first
// use, so it can be installed at any point during start-up.
ActionDialogOpener& InstalledOpener() {
    static ActionDialogOpener opener;
    return opener;
}

} // namespace

QelActionLinkCtrl::QelActionLinkCtrl()
    : QelPanelCtrlBase("qelactionlinkctrl"), textBox(new TextBox),
      viewButton(new Bitmap(GetSkinIconDirectory() + "toolbar/choose_action.png", "")),
      deleteButton(new Bitmap(ControlIconPath("toolbar/clear"), "")) {
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(textBox, 0);
    textBox->SetSingleLine();
    textBox->SetReadOnly();
    row->Add(viewButton, 1);
    viewButton->SetTooltip(GetLanguageText("ViewActionLink"));
    viewButton->clickCallbacks.push_back([this] { ViewAction(); });
    row->Add(deleteButton, 2);
    deleteButton->SetTooltip(GetLanguageText("ClearActionLink"));
    deleteButton->clickCallbacks.push_back([this] { DeleteAction(); });
    // The button's state is asked from CanDelete through this condition, so creating or deleting
    // an action needs no call to update it.
    deleteButton->enableCondition = {[this] { return CanDelete(); }, true};
}

void QelActionLinkCtrl::SetActionDialogOpener(ActionDialogOpener opener) {
    InstalledOpener() = std::move(opener);
}

// An unbound control and a field id of -1 both give an empty handle, so callers need only test the
// result.
TQelObjRef QelActionLinkCtrl::LinkedAction() const {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty() || fieldId == -1) return TQelObjRef();
    return object.GetLink(fieldId);
}

bool QelActionLinkCtrl::CanDelete() const {
    return QelControl::enabled && !LinkedAction().IsEmpty();
}

void QelActionLinkCtrl::UpdateText() {
    textBox->SetText(LinkedAction().IsEmpty() ? GetLanguageText("#EmptyLink") : description);
}

void QelActionLinkCtrl::Draw() {
    // Has to precede the container's draw, or the text box would show the link's earlier state for
    // this frame.
    UpdateText();
    Container::Draw();
}

void QelActionLinkCtrl::ViewAction() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty() || fieldId == -1) return;
    // An empty field first gets its action through a createObject command that names the owner's
    // id and the field, prefixed with V. The command fills the link itself.
    if (LinkedAction().IsEmpty()) {
        wxString field;
        ExecuteCommandString(wxString::Format(u"createObject(eActions,'%s',V%s)", GetObjectIdText(object),
                                              FieldNameById(field, fieldId)),
                             nullptr, TCommand::kNoMark, wxString());
    }
    // Read again because the command may just have set the link. If it is still empty, creation
    // did not succeed and no dialog opens.
    const TQelObjRef action = LinkedAction();
    BaseContainer* root = GetRoot();
    if (action.IsEmpty() || !root || !InstalledOpener()) return;
    InstalledOpener()(root, action, GetLanguageTextForKey(description));
}

void QelActionLinkCtrl::DeleteAction() {
    const TQelObjRef action = LinkedAction();
    BaseContainer* root = GetRoot();
    if (action.IsEmpty() || !root) return;
    auto* dialog =
        new MessageDialog(GetLanguageText("#DlgDeleteAction"), GetLanguageText("#DlgDeleteActionTitle"), true);
    // The action is captured by value, so the answer applies to the one linked when the question
    // was asked, even if the field has changed since.
    dialog->ShowModalDefaultSize(root, [this, action](int32_t result) { OnDeleteConfirmed(action, result); });
}

// Only result 1 deletes. The writing flag is set just around the command, so whatever the command
// triggers meanwhile runs with it raised. The change callback comes after it is lowered and
// receives the bound object, not the deleted action.
void QelActionLinkCtrl::OnDeleteConfirmed(const TQelObjRef& action, int32_t result) {
    if (result != 1) return;
    writing = true;
    ExecuteCommandString(wxString::Format(u"deleteObject('%s')", GetObjectIdText(action)), nullptr,
                         TCommand::kNoMark, wxString());
    writing = false;
    if (changeCallback) changeCallback(GetObject());
}
