// TPlayerDialogBox: the running game's dialog choice box, laid out and drawn through the game's
// fonts, installed in the game control for its lifetime.
#pragma once

#include "devtools/TDialogChoiceBox.h"
#include "devtools/TGameDialogText.h"

class TGameControl;

class TPlayerDialogBox {
public:
    explicit TPlayerDialogBox(TGameControl& control);
    ~TPlayerDialogBox();
    TPlayerDialogBox(const TPlayerDialogBox&) = delete;
    TPlayerDialogBox& operator=(const TPlayerDialogBox&) = delete;

    TDialogChoiceBox& Box() { return box; }

private:
    TGameControl& control;
    TGameDialogText text;
    TDialogChoiceBox box;
};
