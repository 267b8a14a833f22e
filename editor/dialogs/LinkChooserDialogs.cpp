/*
 * Installs OpenChooser as the link controls' factory, so that a request opens the plain or the
 * advanced chooser modally and a confirmed pick reaches the caller's callback.
 */
#include "editor/dialogs/LinkChooserDialogs.h"

#include "editor/controls/LinkChooser.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/dialogs/DlgChooseQelObj.h"
#include "editor/dialogs/DlgChooseQelObjAdv.h"
#include "gui/core/BaseContainer.h"

namespace {

bool OpenChooser(BaseContainer* root, const LinkChooserRequest& request, LinkChosen chosen) {
    if (!root) return false;
    // Rules win over a filter: with both set the advanced chooser opens and the filter is not
    // read.
    if (!request.rules && request.filter) {
        auto* dialog = new DlgChooseQelObj;
        dialog->SetFilter(request.filter, 1, TQelObjRef(), request.preselected);
        QelObjListCtrl* list = dialog->GetList();
        return dialog->ShowModal(root, [list, chosen = std::move(chosen)](int32_t result) {
            TQelObjRef object;
            if (result == 1 && list->GetSelectedObject(object)) chosen(object);
        });
    }
    auto* dialog = new DlgChooseQelObjAdv(root);
    if (request.rules) dialog->SetRules(request.rules);
    dialog->ShowModal(root, [dialog, chosen = std::move(chosen)](int32_t result) {
        const TQelObjRef object = dialog->GetSelectedObject();
        if (result == 1 && !object.IsEmpty()) chosen(object);
    });
    bool ready = false;
    if (request.rules) {
        // Caller rules stand in for the owner, so an empty reference is passed; the preselection
        // waits until Init has succeeded.
        ready = dialog->Init(request.fieldId, TQelObjRef());
        if (ready) dialog->SelectObject(request.preselected);
    } else {
        ready = request.linkList ? dialog->InitForLinkList(request.fieldId, request.owner)
                                 : dialog->Init(request.fieldId, request.owner);
    }
    // A result of 0 fails the callback's test for 1, so a chooser that could not be set up yields
    // no pick.
    if (!ready) dialog->Close(0);
    return ready;
}

} // namespace

void InstallLinkChooserDialogs() {
    SetLinkChooserFactory(OpenChooser);
}
