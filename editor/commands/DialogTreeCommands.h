// DialogTreeCommands: the edit functions of the dialog-part tree. Each edit is one undo step
// that keeps follow-up dialogs and the numbered part names consistent.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

// On a dialog: a new part in it. On a part: a new part in its follow-up dialog, which is
// created (and named like the part) when the part has none.
void AddDialogPart(const TQelObjRef& object);
// The last part of a follow-up dialog takes the dialog with it; otherwise the remaining parts
// are renumbered.
void DeleteDialogPart(const TQelObjRef& part);
void PasteDialogParts(const TQelObjRef& object);
// A part and its follow-up dialog keep one name.
void RenameDialogPart(const TQelObjRef& object, const wxString& name);
// One step towards the front (up) or the back; nothing at either end.
void MoveDialogPart(const TQelObjRef& part, bool up);
