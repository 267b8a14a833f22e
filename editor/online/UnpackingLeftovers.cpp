#include "editor/online/UnpackingLeftovers.h"

#include <vector>

#include "platform/FolderFunctions.h"
#include "platform/PathFunctions.h"

namespace {

bool IsUniqueCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The owner's name when the entry is such a leftover's name; false for another entry.
bool LeftoverOwner(const wxString& entry, const wxString& marker, bool named, wxString& owner) {
    if (entry.size() < marker.size() + kUniqueNameLength) return false;
    const size_t at = entry.size() - kUniqueNameLength - marker.size();
    if (entry.compare(at, marker.size(), marker) != 0) return false;
    for (size_t i = at + marker.size(); i < entry.size(); ++i)
        if (!IsUniqueCharacter(entry[i])) return false;
    if (!named) return at == 0;
    if (at < 2 || entry[0] != u'.') return false;
    owner = entry.substr(1, at - 1);
    return true;
}

} // namespace

void ForEachLeftoverFolder(const wxString& folder, const char16_t* marker, bool named,
                           const std::function<void(const wxString& path, const wxString& owner)>& found) {
    const bool separated = !folder.empty() && (folder.back() == u'\\' || folder.back() == u'/');
    std::vector<wxString> entries;
    ListFolderEntries(folder, entries);
    for (const wxString& entry : entries) {
        wxString owner;
        const wxString path = folder + (separated ? u"" : u"\\") + entry;
        if (LeftoverOwner(entry, marker, named, owner) && !IsSymbolicLink(path) && IsDirectory(path))
            found(path, owner);
    }
}

void CleanObjectZipLeftovers(const wxString& projectFolder) {
    ForEachLeftoverFolder(projectFolder, kUnpackingMarker, false,
                          [](const wxString& path, const wxString&) { RemoveFolderTree(path); });
}
