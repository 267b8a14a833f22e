// A plug-in folder's config.ini as the loader and the plug-in manager both read it: "name =
// value" lines with the spaces around name and value dropped; sections, comments ("#", ";")
// and lines without "=" are passed over, and the first line of a name counts.
#pragma once

#include <map>
#include <string>

#include "platform/wxString.h"

// Empty when the file cannot be read.
std::map<std::string, wxString> ReadPluginConfig(const wxString& path);
