// The dialog choice box of the player.
#include "player/game/TPlayerDialogBox.h"

#include "runtime/control/TGameControl.h"

TPlayerDialogBox::TPlayerDialogBox(TGameControl& control)
    : control(control), text(control.GetFontManager()), box(control, text) {
    control.SetDialogDisplay(&box);
    // A dialog started before the box existed is shown now.
    if (!control.GetRunningDialog().IsEmpty()) box.Build(control.GetRunningDialog());
}

TPlayerDialogBox::~TPlayerDialogBox() {
    if (control.GetDialogDisplay() == &box) control.SetDialogDisplay(nullptr);
}
