// The lock file name of a game.
#include "player/startup/SingleInstance.h"

#include <cstdint>
#include <string>

wxString InstanceLockPath(const wxString& gamePath, const wxString& folder) {
    // FNV-1a over the path's UTF-8: the same on every start, and no path text in the name.
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : gamePath.ToUtf8()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::u16string hex(16, u'0');
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = char16_t(kDigits[hash & 15]);
    return folder + u"qelplayer-" + wxString(hex) + u".lock";
}
