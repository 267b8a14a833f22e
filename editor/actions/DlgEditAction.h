// DlgEditAction: an action page in a modal dialog, so that an action reached from a field, an
// action part or a property page is edited in place. The page keeps its own stored sizes
// (context "Dialog") and does not offer to open itself again.
#pragma once

#include <string>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/Dialog.h"

class BaseContainer;
class EditorActionProperties;

class DlgEditAction : public Dialog {
public:
    DlgEditAction();

    // Owned by the dialog's content.
    EditorActionProperties* page;
};

// A new action dialog over 90 % of the root, modal, titled when a title is given, on the action.
DlgEditAction* ShowActionDialog(BaseContainer* root, const TQelObjRef& action, const std::string& title);
// The action link controls open their actions in this dialog.
void InstallActionLinkDialog();
