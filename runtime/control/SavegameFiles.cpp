// Savegame file names and the slot listing.
#include "runtime/control/SavegameFiles.h"

#include <algorithm>

#include "platform/TDirIterator.h"

namespace {

// More digits than this would not fit a slot number; such files are not slots.
constexpr size_t kMaxSlotDigits = 9;

bool ListSlots(const wxString& folder, const wxString& prefix, std::vector<int32_t>& slots) {
    slots.clear();
    TDirIterator listing;
    if (!listing.Open(folder)) return false;
    const wxString suffix = u".dat";
    wxString name;
    for (bool more = listing.GetFirst(name, prefix + u"*" + suffix, TDirIterator::FilesOnly); more;
         more = listing.GetNext(name)) {
        if (name.size() <= prefix.size() + suffix.size() || !name.StartsWith(prefix) || !name.EndsWith(suffix))
            continue;
        const wxString digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > kMaxSlotDigits ||
            !std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
            continue;
        int slot = 0;
        if (digits.ToInt(slot, 10)) slots.push_back(slot);
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return !slots.empty();
}

} // namespace

wxString SavegameFileName(bool bookmark, int32_t slot) {
    return wxString::Format(bookmark ? u"bookmark%02d.dat" : u"savegame%02d.dat", slot);
}

namespace {

wxString InFolder(const wxString& folder, const wxString& name) {
    wxString path = folder;
    if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
    return path + name;
}

} // namespace

wxString SavegamePath(const wxString& folder, bool bookmark, int32_t slot) {
    return InFolder(folder, SavegameFileName(bookmark, slot));
}

wxString QuickBookmarkPath(const wxString& folder) {
    return InFolder(folder, u"bookmark_quick.dat");
}

bool ListSavegameSlots(const wxString& folder, std::vector<int32_t>& slots) {
    return ListSlots(folder, u"savegame", slots);
}

bool ListBookmarkSlots(const wxString& folder, std::vector<int32_t>& slots) {
    return ListSlots(folder, u"bookmark", slots);
}
