// PageCommandGroup: several command strings of one user step run as one undo group.
#pragma once

#include <vector>

#include "platform/wxString.h"

// Runs every command in turn, the later ones also when an earlier one fails. The first that
// succeeds opens the group with the description and the last closes it; a group that the last
// command could not close is closed after it, and a lone command stays ungrouped.
void RunCommandGroup(const std::vector<wxString>& commands, const wxString& description);
