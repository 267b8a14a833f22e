// The player's configuration for scripts.
#include "player/game/TPlayerScriptConfig.h"

#include "player/startup/PlayerConfig.h"

// Forwards script reads and changes to the borrowed player configuration; Write alone names the
// user file to save to.
bool TPlayerScriptConfig::Get(const wxString& key, wxString& value) const {
    return config.Get(key, value);
}

void TPlayerScriptConfig::Set(const wxString& key, const wxString& value) {
    config.Set(key, value);
}

bool TPlayerScriptConfig::Write() {
    return config.Write(userFile);
}
