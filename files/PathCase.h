// Games authored on Windows name their files in any letter case; the disk here keeps case.
// This finds the file that a path names when letter case is ignored, folder by folder,
// preferring an exact match. Folder listings are cached (and read again once when a name
// is not found in them, so files made later are still found).
#pragma once

#include "platform/wxString.h"

// The existing path in the disk's own spelling, or empty when there is none.
wxString FindPathIgnoringCase(const wxString& path);
// Forgets the cached listings.
void ClearPathCaseCache();
