// DlgTextPreview: one language text field in a dialog of its own; the opener configures and
// binds its text control, through which every edit goes as in the page.
#pragma once

#include "gui/widgets/Dialog.h"

class QelLangTextCtrl;

class DlgTextPreview : public Dialog {
public:
    DlgTextPreview();
    ~DlgTextPreview() override;

    QelLangTextCtrl* GetTextControl() const { return textControl; }

private:
    QelLangTextCtrl* textControl;
};
