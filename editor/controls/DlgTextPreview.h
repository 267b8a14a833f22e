// DlgTextPreview: one spoken language text in a dialog of its own, with its running preview;
// the opener configures and binds its text control, through which every edit goes as in the page.
#pragma once

#include "gui/widgets/Dialog.h"

class QelLangTextCtrlEx;

class DlgTextPreview : public Dialog {
public:
    DlgTextPreview();
    ~DlgTextPreview() override;

    QelLangTextCtrlEx* GetTextControl() const { return textControl; }

private:
    QelLangTextCtrlEx* textControl;
};
