// ActionPartNames: the process-wide table of action-part command names and the display name
// of an action part built from it.
#pragma once

#include "platform/wxString.h"

class TQuelvarineObject;

// Empties the table unless keep is set, then appends the name; position n names command n.
void RegisterActionPartCommandName(bool keep, const wxString& name);
// The command's name, then the names of its two links and the file name of its path, each
// quoted; an unnamed command contributes an empty name.
wxString GetActionPartName(TQuelvarineObject* actionPart);
