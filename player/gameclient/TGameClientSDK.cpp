// The holder of the game-client services.
#include "player/gameclient/TGameClientSDK.h"

#include "platform/MessageLog.h"

// Loads the three services from one folder and pumps their callbacks in the same order; each load
// result is kept separately, so a missing library does not keep the next one from being tried.
void TGameClientSDK::Load(const wxString& programFolder) {
    const bool steamLoaded = steam.Load(programFolder);
    const bool galaxyLoaded = galaxy.Load(programFolder);
    const bool eosLoaded = eos.Load(programFolder);
    QEL_LOG(LOG_INFO, u"Game clients: Steam %s, GOG Galaxy %s, Epic Online Services %s",
            steamLoaded ? u"loaded" : u"not present", galaxyLoaded ? u"loaded" : u"not present",
            eosLoaded ? u"loaded" : u"not present");
}

void TGameClientSDK::RunCallbacks() {
    steam.RunCallbacks();
    galaxy.RunCallbacks();
    eos.RunCallbacks();
}
