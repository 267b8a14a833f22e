// ExportFileNames: the files of one text export, each under a name of its own. Two characters
// may share a name, and names that differ only in characters a file name cannot hold (or only
// in case, which many file systems ignore) would lead to one file: a later one is numbered
// " (2)", " (3)" and so on before its extension, as a file manager numbers copies.
#pragma once

#include <vector>

#include "platform/wxString.h"

class ExportFileNames {
public:
    // The path itself when no earlier claim of this export holds it, else the first free
    // numbered form.
    wxString Claim(const wxString& path);

private:
    bool IsTaken(const wxString& path) const;

    std::vector<wxString> claimed;
};
