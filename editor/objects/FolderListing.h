// The files of a folder whose names match a wildcard pattern ("*.ttf", "language.*.*.xml")
// without regard to case, in listing order; style and language files come in any case.
#pragma once

#include <optional>
#include <vector>

#include "platform/wxString.h"

// None when the folder cannot be listed; an empty list when nothing matches.
std::optional<std::vector<wxString>> ListFolderFilesNoCase(const wxString& folder, const wxString& pattern);
