// The player's config.ini beside a built game: the FILE line naming the main container, then
// the user's earlier lines (kept through config.ini.bak) or the commented template.
#pragma once

#include "platform/wxString.h"

// outputFolder ends in a separator. False when the file could not be written.
bool WriteBuildConfigIni(const wxString& outputFolder, const wxString& mainContainerName);
