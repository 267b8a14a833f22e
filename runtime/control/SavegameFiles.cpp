// Savegame file names and the slot listing.
#include "runtime/control/SavegameFiles.h"

#include <algorithm>
#include <chrono>

#include "platform/FileFunctions.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/TDirIterator.h"

namespace {

// More digits than this would not fit a slot number; such files are not slots.
constexpr size_t kMaxSlotDigits = 9;
// A ".part" file exactly 60 seconds old still stays; from 61 seconds on it goes.
constexpr int64_t kPartStaleAfterSeconds = 60;

// An empty string is no slot. Nine digits give at most 999999999, which an int32_t holds.
bool IsSlotDigits(const wxString& digits) {
    return !digits.empty() && digits.size() <= kMaxSlotDigits &&
           std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// "savegame<digits>.dat", "bookmark<digits>.dat" or "bookmark_quick.dat".
bool IsSavegameName(const wxString& name) {
    // The quick bookmark has no digits after its prefix, so the digit test below would refuse it.
    if (name == u"bookmark_quick.dat") return true;
    if (!name.EndsWith(u".dat")) return false;
    for (const char16_t* prefix : {u"savegame", u"bookmark"}) {
        const wxString start(prefix);
        // The 4 is the length of ".dat": "savegame07.dat" has 14 characters, less 8 for the prefix
        // and 4 for the ending leaves the 2 of "07".
        if (name.StartsWith(start) && IsSlotDigits(name.substr(start.size(), name.size() - start.size() - 4)))
            return true;
    }
    return false;
}

// The slots are cleared before the folder is opened, so a folder that does not open gives false
// and an empty list.
bool ListSlots(const wxString& folder, const wxString& prefix, std::vector<int32_t>& slots) {
    slots.clear();
    TDirIterator listing;
    if (!listing.Open(folder)) return false;
    const wxString suffix = u".dat";
    wxString name;
    for (bool more = listing.GetFirst(name, prefix + u"*" + suffix, TDirIterator::FilesOnly); more;
         more = listing.GetNext(name)) {
        // The length test comes first, so the subtraction below cannot go under zero:
        // "savegame.dat" has 12 characters, just the 8 + 4 of prefix and suffix, and is passed
        // over.
        if (name.size() <= prefix.size() + suffix.size() || !name.StartsWith(prefix) || !name.EndsWith(suffix))
            continue;
        const wxString digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // "bookmark_quick.dat" fits the pattern "bookmark*.dat" too; "_quick" is dropped here.
        if (!IsSlotDigits(digits)) continue;
        int slot = 0;
        if (digits.ToInt(slot, 10)) slots.push_back(slot);
    }
    std::sort(slots.begin(), slots.end());
    // "savegame1.dat" and "savegame01.dat" both read back as slot 1. unique joins neighbours only,
    // hence the sort before it.
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return !slots.empty();
}

} // namespace

// Slot 7 gives "savegame07.dat"; slot 123 keeps its three digits.
wxString SavegameFileName(bool bookmark, int32_t slot) {
    return wxString::Format(bookmark ? u"bookmark%02d.dat" : u"savegame%02d.dat", slot);
}

namespace {

// An empty folder gives the bare name, without a leading separator.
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

void RemoveStaleSavegameParts(const wxString& folder) {
    TDirIterator listing;
    if (!listing.Open(folder)) return;
    const wxString suffix = u".part";
    // Paths are gathered first and removed after the walk, so the folder does not change under the
    // iterator.
    std::vector<wxString> stale;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    wxString name;
    for (bool more = listing.GetFirst(name, u"*.dat" + suffix, TDirIterator::FilesOnly); more;
         more = listing.GetNext(name)) {
        // The name without ".part" must be a full savegame name: "savegame07.dat.part" is tested
        // as "savegame07.dat", while "other.dat.part" stays.
        if (!name.EndsWith(suffix) || !IsSavegameName(name.substr(0, name.size() - suffix.size()))) continue;
        const wxString path = InFolder(folder, name);
        // A file dated ahead of the clock gives a negative age and is kept.
        if (now - GetFileModificationTime(path) > kPartStaleAfterSeconds) stale.push_back(path);
    }
    for (const wxString& path : stale)
        if (RemoveFile(path)) QEL_LOG(LOG_INFO, u"Removed %s, left by a save that did not end", ToShownPath(path));
}
