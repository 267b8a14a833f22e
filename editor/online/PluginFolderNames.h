// Where a project's plug-ins live: the folder "plugins" beside the project file, one subfolder
// per plug-in. A folder name comes from the project or from the plug-in directory, so it must
// name a folder directly inside that one before it becomes part of a path.
#pragma once

#include <string>

#include "platform/wxString.h"

// UTF-8, not empty, not "." and without a separator of either kind, a drive colon, "..", or a
// control character.
bool IsPlainPluginFolderName(const std::string& name);
// The plug-in root of the project file, in native form, without a trailing separator.
wxString PluginRootFolder(const wxString& projectFile);
