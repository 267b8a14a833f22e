/*
 * Keeps the names given out so far in one growing list, so the result of each claim depends on the
 * order of the calls.
 */
#include "editor/build/ExportFileNames.h"

#include <algorithm>

#include "editor/build/TextExporter.h"
#include "platform/PathFunctions.h"

bool ExportFileNames::IsTaken(const wxString& path) const {
    return std::any_of(claimed.begin(), claimed.end(),
                       [&path](const wxString& other) { return other.CompareNoCase(path) == 0; });
}

wxString ExportFileNames::Claim(const wxString& path) {
    wxString free = path;
    for (int32_t number = 2; IsTaken(free); ++number) {
        // Starts again from the requested path, so numbers do not pile up as "a (2) (3)".
        free = path;
        SetFileBaseName(free, ExtractFileBaseName(path) + u" (" + DecimalText(number) + u")");
    }
    claimed.push_back(free);
    return free;
}
