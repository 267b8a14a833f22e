// UndoCoalescing: folds a run of edits of one field into one undo step.
#pragma once

class TCommand;

// Merges the newest command of the undo history into the one before it when the newest is
// the command this write pushed, both are unmarked setValue commands, and both set the same
// field (and list element) of the same object. One undo then restores the value from before
// the first merged edit.
void CoalesceSetValues(const TCommand* pushed);
