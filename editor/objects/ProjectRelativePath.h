// CheckProjectRelativePath: whether a path may be stored in the project: it must stay inside
// the project's folder, so it is neither absolute nor leads out through "..", once the
// "name\.." pairs are folded away ("sub\..\..\x" leads out), and the project must have been
// saved, since its folder is what the path is relative to.
#pragma once

#include "platform/wxString.h"

enum ProjectPathCheck { kProjectPathAllowed = 0, kProjectPathNotSaved = 1, kProjectPathOutside = 2 };

// Makes the path native in place, whatever the answer. The caller shows "#MsgPathNotSaved" or
// "#MsgPathIsAbsolute" for a refusal.
ProjectPathCheck CheckProjectRelativePath(wxString& path, bool projectSaved);

// Whether the open project has a file (it was loaded or saved), so that its folder is the
// working folder that stored paths are relative to. The main window keeps it.
bool IsProjectSaved();
void SetProjectSaved(bool saved);
