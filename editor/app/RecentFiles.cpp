// The recent-file list in the settings.
#include "editor/app/RecentFiles.h"

#include "platform/TIniFile.h"

namespace {

constexpr int32_t kRecentFileCount = 10;

wxString RecentFileKey(int32_t index) {
    return wxString::Format(u"LastOpened/File%d", index);
}

} // namespace

bool AddRecentFile(TIniFile& settings, const wxString& path) {
    // The entry where the path is found, else the last one, whose old value is dropped.
    int32_t last = kRecentFileCount - 1;
    for (int32_t i = 0; i < kRecentFileCount; ++i) {
        wxString stored;
        if (!settings.Read(RecentFileKey(i), stored)) break;
        if (stored == path) {
            if (i == 0) return false;
            last = i;
            break;
        }
    }
    wxString carried = path;
    for (int32_t j = 0; j <= last; ++j) {
        wxString old;
        const bool existed = settings.Read(RecentFileKey(j), old);
        settings.Write(RecentFileKey(j), carried);
        if (!existed) break;
        carried = old;
    }
    return true;
}
