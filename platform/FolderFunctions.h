// Folder services: recursive file listing, subfolder listing, creation of a folder chain,
// the temporary folder, and what replaces a whole folder in one step: a folder of a unique
// name, a tree cloned into it, two names exchanged, a tree removed.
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

// The names of every entry of the folder, hidden ones and links included.
void ListFolderEntries(const wxString& folder, std::vector<wxString>& out);
// True when the path names a symbolic link (itself, not followed).
bool IsSymbolicLink(const wxString& path);
// A new empty folder named prefix and six more characters no other entry has (mkdtemp); empty
// when none could be made.
wxString CreateUniqueFolder(const wxString& prefix);
// Fills the empty folder to with the tree below from: folders made anew, each file a second
// name of the same file where the file system allows it (else a copy), links as the links they
// are, never followed. False, with to left as far as it got, when a part could not be made.
bool CloneFolderTree(const wxString& from, const wxString& to);
// Puts two existing entries in each other's place at once; false where the file system cannot
// (then both stay as they were).
bool ExchangeEntries(const wxString& first, const wxString& second);
// A new, empty folder of this user's alone in the temporary folder, named prefix and six
// letters or digits, with its separator appended; empty when none can be made.
wxString CreateTemporaryFolder(const char* prefix);
// Removes the entry and, for a folder, everything below it; links below are removed, never
// followed. False, logged, when something stayed.
bool RemoveFolderTree(const wxString& path);
