// Sequence listings over the platform's directory iterator; the folder comes unsorted.
#include "editor/properties/animation/SequenceFile.h"

#include <algorithm>

#include "editor/properties/animation/NumberedFileName.h"
#include "platform/PathFunctions.h"
#include "platform/TDirIterator.h"

std::vector<SequenceFile> ListSequenceFiles(const wxString& folder, const wxString& prefix,
                                            const wxString& suffix) {
    wxString listed = folder.empty() ? wxString(u".") : folder;
    // Trailing separators go because "/" is added before each name: "pics//" becomes "pics". The
    // length test keeps a lone "/" as the root folder.
    while (listed.Length() > 1 && (listed.EndsWith(u"\\") || listed.EndsWith(u"/")))
        listed = listed.Substring(0, listed.Length() - 1);
    std::vector<SequenceFile> files;
    TDirIterator listing;
    if (!listing.Open(listed)) return files;
    wxString name;
    for (bool more = listing.GetFirst(name, u"", TDirIterator::FilesOnly); more; more = listing.GetNext(name)) {
        // The whole folder is walked, and this match alone decides which names belong to the
        // sequence.
        const std::optional<int> number = ReadSequenceNumber(name, prefix, suffix);
        if (number) files.push_back({ToNativePath(listed + u"/" + name), *number});
    }
    // Different names can carry the same number, such as "a1.png" and "a01.png"; the stable sort
    // leaves them in the order the folder gave them.
    std::stable_sort(files.begin(), files.end(),
                     [](const SequenceFile& a, const SequenceFile& b) { return a.number < b.number; });
    return files;
}
