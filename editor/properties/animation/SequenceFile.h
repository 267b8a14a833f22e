// SequenceFile: one picture of a numbered sequence, and the listing of a folder that collects
// a sequence's files in number order.
#pragma once

#include <vector>

#include "platform/wxString.h"

struct SequenceFile {
    wxString path; // native separators, relative to the project folder
    int number = 0;
};

// The files of the folder (empty: the current one, listed as ".") whose names are the prefix,
// a number and the suffix, as "<folder>\<name>" in native form, ascending by number; files
// that match without a readable number are left out. Empty when the folder cannot be listed.
std::vector<SequenceFile> ListSequenceFiles(const wxString& folder, const wxString& prefix,
                                            const wxString& suffix);
