// The action dialog: the page above a row with its close button.
#include "editor/actions/DlgEditAction.h"

#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"

namespace {

constexpr float kActionDialogShare = 0.9f;

} // namespace

// The page is created before the body runs, since the layout and the hidden icon both need it.
DlgEditAction::DlgEditAction() : Dialog(""), page(new EditorActionProperties("Dialog")) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(page);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* close = new Button(GetLanguageText("Close"));
    close->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(close);
    page->GetPartPage().GetActionIcon().Hide();
}

DlgEditAction* ShowActionDialog(BaseContainer* root, const TQelObjRef& action, const std::string& title) {
    auto* dialog = new DlgEditAction;
    if (!title.empty()) dialog->SetTitle(title);
    const auto [width, height] = root->GetSize();
    // A root of 1000 by 800 gives a dialog of 900 by 720.
    dialog->SetRect({0, 0, float(width) * kActionDialogShare, float(height) * kActionDialogShare});
    dialog->ShowModal(root, nullptr);
    // The action is set only after ShowModal, so the dialog must still exist when that call
    // returns; the caller gets the same pointer.
    dialog->page->SetObject(action);
    return dialog;
}

// The link control reaches the dialog only through this opener, so it has to be installed before a
// control opens an action. The lambda captures nothing and ignores the returned dialog, so it can
// be called at any later time.
void InstallActionLinkDialog() {
    QelActionLinkCtrl::SetActionDialogOpener(
        [](BaseContainer* root, const TQelObjRef& action, const std::string& title) {
            ShowActionDialog(root, action, title);
        });
}
