// Case-insensitive path resolution over cached folder listings.
#include "files/PathCase.h"

#include <unordered_map>
#include <vector>

#include "platform/PathFunctions.h"
#include "platform/TDirIterator.h"
#include "platform/TMutex.h"

namespace {

struct ListingCache {
    TMutex lock;
    std::unordered_map<wxString, std::vector<wxString>> folders;
};

ListingCache& Cache() {
    static ListingCache cache;
    return cache;
}

const std::vector<wxString>& ReadListing(const wxString& folder) {
    std::vector<wxString>& names = Cache().folders[folder];
    names.clear();
    TDirIterator it;
    wxString name;
    if (it.Open(folder) && it.GetFirst(name, {}, TDirIterator::AnyEntry)) {
        do
            names.push_back(name);
        while (it.GetNext(name));
    }
    return names;
}

const wxString* Match(const std::vector<wxString>& names, const wxString& wanted) {
    const wxString* caseless = nullptr;
    for (const wxString& name : names) {
        if (name == wanted) return &name;
        if (!caseless && name.CompareNoCase(wanted) == 0) caseless = &name;
    }
    return caseless;
}

} // namespace

wxString FindPathIgnoringCase(const wxString& path) {
    wxString native = ToNativePath(path);
    if (native.empty()) return {};
    wxString current = native[0] == u'\\' ? wxString() : GetCurrentDirectory();
    TMutexLock lock(Cache().lock);
    for (const wxString& part : native.Split(u'\\')) {
        if (part.empty() || part == u".") continue;
        if (part == u"..") {
            size_t slash = current.rfind(u'\\');
            current.resize(slash == wxString::npos ? 0 : slash);
            continue;
        }
        const wxString folder = current.empty() ? wxString(u"\\") : current;
        auto cached = Cache().folders.find(folder);
        const wxString* found = cached == Cache().folders.end() ? nullptr : Match(cached->second, part);
        if (!found) found = Match(ReadListing(folder), part);
        if (!found) return {};
        current += u'\\';
        current += *found;
    }
    return current;
}

void ClearPathCaseCache() {
    TMutexLock lock(Cache().lock);
    Cache().folders.clear();
}
