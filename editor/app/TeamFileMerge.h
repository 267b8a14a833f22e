// TeamFileMerge: the seam through which the main window's "Import team file" entry reaches
// the merge of a team file into the open master project, run behind its dialog by the
// library that provides that dialog. Until one is installed the entry stays disabled.
#pragma once

#include <functional>

#include "platform/wxString.h"

class BaseContainer;

// Shows the merge's dialog modally on the root and starts merging the file (native path).
using TeamFileMergeStarter = std::function<void(BaseContainer& root, const wxString& teamFilePath)>;

// An empty starter uninstalls.
void InstallTeamFileMerge(TeamFileMergeStarter starter);
const TeamFileMergeStarter& GetTeamFileMerge();
