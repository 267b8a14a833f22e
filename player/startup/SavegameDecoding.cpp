// The "-dec" mode of the player.
#include "player/startup/SavegameDecoding.h"

#include <string>

#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "runtime/control/SavegameDecoder.h"

// Decodes the whole state into memory before writing, so a failed decode puts nothing in out. A
// short write or a failed flush also gives 1, without a log line.
int PrintDecodedSavegame(const wxString& path, const wxString& password, FILE* out) {
    std::string xml;
    if (!DecodeSavegame(path, password, xml)) {
        QEL_LOG(LOG_ERROR, u"qelplayer: %s is not a readable savegame", ToShownPath(path));
        return 1;
    }
    return std::fwrite(xml.data(), 1, xml.size(), out) == xml.size() && std::fflush(out) == 0 ? 0 : 1;
}
