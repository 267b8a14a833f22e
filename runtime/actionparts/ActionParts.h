// The action-part cases that act on the running game. They work on one game control, which
// the player installs once it exists.
#pragma once

class TGameControl;

// Registers the cases with the interpreter for this control; null removes them.
void InstallActionParts(TGameControl* control);
