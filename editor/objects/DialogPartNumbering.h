// DialogPartNumbering: the names of dialog parts after their place in the dialog tree
// ("3.2." and the beginning of the part's text), stored through undoable setName commands.
#pragma once

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "platform/wxString.h"

// Renames the dialog's parts and, below them, the parts of their follow-up dialogs; the
// excluded part gets no name and no number.
void RenumberDialogParts(const TQelObjRef& dialog, const TObjectId& excluded);
// An empty prefix is the number of the levels that enclose the dialog. A follow-up dialog
// that is already on the path being named is skipped with a warning, so a cycle of
// next-dialog links ends.
void NameDialogParts(const TQelObjRef& dialog, const TObjectId& excluded, const wxString& prefix);
// The number text of a part, or of a follow-up dialog (that of the part leading to it);
// empty for a character's dialog.
wxString GetDialogPartNumber(const TQelObjRef& object);
// The name of a part with the number: the number, then a blank and its text (cut to 80
// characters) when it has a text that is not empty.
wxString FormatDialogPartName(const TQelObjRef& part, const wxString& number);
// The name a new part gets: its number, a blank, and its text (cut to 80 characters).
wxString GetDialogPartDisplayName(const TQelObjRef& part);
// Renames every dialog part of the project as one command group.
void GenerateDialogLayerNames();
