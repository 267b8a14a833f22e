// The recent-file list in the settings.
#include "editor/app/RecentFiles.h"

#include <algorithm>

#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TIniFile.h"

namespace {

constexpr int32_t kRecentFileCount = 10;

wxString RecentFileKey(int32_t index) {
    return wxString::Format(u"LastOpened/File%d", index);
}

// Entries written before paths were stored in the system's form read back the same.
bool ReadEntry(const TIniFile& settings, int32_t index, wxString& path) {
    wxString stored;
    if (!settings.Read(RecentFileKey(index), stored)) return false;
    path = FromOsPath(stored.ToUtf8());
    return true;
}

} // namespace

bool AddRecentFile(TIniFile& settings, const wxString& path) {
    // The entry where the path is found, else the last one, whose old value is dropped.
    int32_t last = kRecentFileCount - 1;
    for (int32_t i = 0; i < kRecentFileCount; ++i) {
        wxString stored;
        if (!ReadEntry(settings, i, stored)) break;
        if (stored == path) {
            if (i == 0) return false;
            last = i;
            break;
        }
    }
    wxString carried = path;
    for (int32_t j = 0; j <= last; ++j) {
        wxString old;
        const bool existed = ReadEntry(settings, j, old);
        settings.Write(RecentFileKey(j), ToShownPath(carried));
        if (!existed) break;
        carried = old;
    }
    return true;
}

std::vector<wxString> ReadRecentFiles(const TIniFile& settings) {
    std::vector<wxString> paths;
    wxString path;
    // A list written by an older version may hold one file twice; it is shown once.
    for (int32_t i = 0; i < kRecentFileCount && ReadEntry(settings, i, path); ++i)
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    return paths;
}
