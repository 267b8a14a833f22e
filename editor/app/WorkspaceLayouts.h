// WorkspaceLayouts: the editor-wide map from workspace id to the docking layout its view left
// behind, kept in the setting "MainWindow/Workspaces" as "id~layout" entries joined by "~". A
// "~" (and the escape's own "%") inside a layout is written as "%7E" ("%25"), so that a layout
// never splits the stored text; readers accept the entries in any order.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/wxString.h"

class TIniFile;

using WorkspaceLayoutMap = std::map<int32_t, std::string>;

// The editor-wide map (UTF-8 layouts), read once by the first main window.
WorkspaceLayoutMap& WorkspaceLayouts();

wxString FormatWorkspaceLayouts(const WorkspaceLayoutMap& layouts);
// A trailing id without a layout is ignored; ids are decimal with an optional minus sign.
WorkspaceLayoutMap ParseWorkspaceLayouts(const wxString& text);

void ReadWorkspaceLayouts(const TIniFile& settings);
// Writes the whole map to "MainWindow/Workspaces"; a view calls it after it stored its layout.
void SaveWorkspaceLayouts();
