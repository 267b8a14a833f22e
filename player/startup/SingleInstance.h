// The player's single-instance rule: one running player per game file, by a lock file named
// after the game's path.
#pragma once

#include "platform/wxString.h"

// folder (ending in a separator) + "qelplayer-" + 16 hex digits of a hash of the path + ".lock".
wxString InstanceLockPath(const wxString& gamePath, const wxString& folder);
