// Folder services: recursive file listing, subfolder listing, creation of a folder chain
// and the temporary folder.
#pragma once

#include <vector>

#include "platform/wxString.h"

// Appends the path of every file below folder, relative to root (to folder itself when
// root is empty); files in subfolders come first, each folder in directory order.
void ListFilesRecursive(const wxString& folder, std::vector<wxString>& out, const wxString& root);
// Appends the names of the direct subfolders.
void ListSubdirectories(const wxString& folder, std::vector<wxString>& out);

// Creates every missing folder of the path; a path from the root ('\' or '/' first) is
// created from the root. Logs "Error creating directory %s" and stops at the first failure.
bool CreateDirectoryTree(const wxString& path);
void CreateParentDirectory(const wxString& filePath);

// The first existing folder of TMPDIR, TMP, TEMP and /tmp (else "."), with '/' appended.
wxString GetTempDirectory();
// A new, empty folder of this user's alone in the temporary folder, named prefix and six
// letters or digits, with its separator appended; empty when none can be made.
wxString CreateTemporaryFolder(const char* prefix);
// Removes the folder and everything below it; links inside are removed, never followed.
void RemoveFolderTree(const wxString& folder);
