// TextEditFolding: a run of text edits that each rename objects after the new text stays one
// undo step. Each edit leaves a group of the text write followed by its renames; a group is
// folded into the one before it only when that one wrote the same field (and list element) of
// the same object and renamed the same objects in the same order.
#pragma once

#include <cstdint>

// Folds the newest group (one text write, then renameCount setName commands) into the group
// before it; the folded group undoes to the text and names from before the first edit. A
// setValue takes the older one's old value and replaces it; a textUpdate keeps the older
// edits, which undo in turn. False when the two groups do not match.
bool FoldTextEditGroup(int32_t renameCount);
// Whether the text write opened its group: false when it was refused and nothing is to be
// renamed.
bool IsTextEditGroupOpen();
// Closes the group that the text write opened when the callback's last command did not.
void CloseOpenTextEditGroup();
