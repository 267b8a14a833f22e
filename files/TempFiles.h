// Files extracted or written for short use, kept in a folder private to this process
// (made with mkdtemp, so other users cannot plant or read files there, and named
// "qel-" and six letters or digits). The folder holds a lock file for as long as its process
// lives, so that a later start can tell the folders of processes that died.
#pragma once

#include "platform/wxString.h"

// A new, empty file named base + extension (joined as given; a number is added when the
// name is taken), created exclusively; empty when none can be made. The path is listed
// for DeleteTempFiles.
wxString MakeTempFilePath(const wxString& base, const wxString& extension);
// Deletes every listed file and the private folder.
void DeleteTempFiles();
// Removes the private folders that processes of this user left in the temporary folder when
// they died: those whose lock no process holds any more. Nothing else there is touched, not
// even a folder of this form without a lock, as nothing tells whether its program still runs.
void RemoveStaleTempFolders();
