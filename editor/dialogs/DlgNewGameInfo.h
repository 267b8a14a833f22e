// The note shown before a new game is saved, with a check box that switches it off for good
// ("General/HideNewGameInfo").
#pragma once

#include "gui/widgets/Dialog.h"

class CheckBox;

class DlgNewGameInfo : public Dialog {
public:
    DlgNewGameInfo();
    ~DlgNewGameInfo() override;

    // False when the settings switched the note off.
    static bool ShouldShow();
    // Stores the choice (only a ticked box writes), then closes with 1.
    void Confirm();
    CheckBox* GetHideBox() const { return hideBox; }

private:
    CheckBox* hideBox = nullptr;
};
