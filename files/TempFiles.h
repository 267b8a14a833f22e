// Files extracted or written for short use, kept in a folder private to this process
// (made with mkdtemp, so other users cannot plant or read files there).
#pragma once

#include "platform/wxString.h"

// A new, empty file named base + extension (joined as given; a number is added when the
// name is taken), created exclusively; empty when none can be made. The path is listed
// for DeleteTempFiles.
wxString MakeTempFilePath(const wxString& base, const wxString& extension);
// Deletes every listed file and the private folder.
void DeleteTempFiles();
