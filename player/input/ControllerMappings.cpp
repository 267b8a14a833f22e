// Reading the controller mapping files through SDL.
#include "player/input/ControllerMappings.h"

#include <SDL2/SDL.h>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

// Feeds each folder's mapping file to SDL in the order given and adds up what SDL reports as
// added. Order matters because SDL replaces an existing mapping when a later one has the same
// GUID, so later folders win.
int LoadControllerMappings(const std::vector<wxString>& folders) {
    int total = 0;
    for (const wxString& folder : folders) {
        const wxString path = folder + u"gamecontrollerdb.txt";
        if (!FileExists(path)) continue;
        const int added = SDL_GameControllerAddMappingsFromFile(ToOsPath(path).c_str());
        // A failure is a negative number and must not reach the total: files giving 120, -1 and 3
        // return 123.
        if (added < 0) {
            QEL_LOG(LOG_WARNING, u"qelplayer: cannot read the controller mappings '%s': %s",
                    ToShownPath(path), Utf8CStringToWxString(SDL_GetError()));
            continue;
        }
        QEL_LOG(LOG_INFO, u"qelplayer: %d controller mappings from '%s'", added, ToShownPath(path));
        total += added;
    }
    return total;
}
