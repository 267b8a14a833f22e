// RecentFiles: the ten recently opened project files in the settings, "LastOpened/File0"
// (newest) to "LastOpened/File9"; the list ends at the first missing key. The settings file
// holds them as the system writes paths; callers give and get engine paths.
#pragma once

#include <vector>

#include "platform/wxString.h"

class TIniFile;

// Puts the path at the head: a listed path moves to the front, a new one pushes the others
// down and the tenth falls off. A path that is already entry 0 writes nothing. Paths are
// compared exactly. True when the settings were written.
bool AddRecentFile(TIniFile& settings, const wxString& path);
// The listed paths, newest first, each once.
std::vector<wxString> ReadRecentFiles(const TIniFile& settings);
