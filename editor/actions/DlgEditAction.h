// DlgEditAction: an action page in a modal dialog, so that an action reached from a field, an
// action part or a property page is edited in place. The page keeps its own stored sizes
// (context "Dialog") and does not offer to open itself again.
#pragma once

#include "gui/widgets/Dialog.h"

class EditorActionProperties;

class DlgEditAction : public Dialog {
public:
    DlgEditAction();

    // Owned by the dialog's content.
    EditorActionProperties* page;
};
