// Case-free file listing over the platform's directory iterator.
#include "editor/objects/FolderListing.h"

#include "platform/TDirIterator.h"

std::optional<std::vector<wxString>> ListFolderFilesNoCase(const wxString& folder, const wxString& pattern) {
    TDirIterator listing;
    if (!listing.Open(folder)) return std::nullopt;
    wxString lowerPattern = pattern;
    lowerPattern.MakeLower();
    std::vector<wxString> names;
    wxString name;
    for (bool more = listing.GetFirst(name, u"", TDirIterator::FilesOnly); more;
         more = listing.GetNext(name)) {
        wxString lowerName = name;
        if (lowerName.MakeLower().MatchesPattern(lowerPattern)) names.push_back(name);
    }
    return names;
}
