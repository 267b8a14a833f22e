// TPlayerScriptConfig: the player's config.ini as scripts see it (configGet, configSet,
// configWrite): the keys read at start-up, written back into the user folder's file.
#pragma once

#include "player/script/LuaConfigFunctions.h"

class PlayerConfig;

class TPlayerScriptConfig final : public TScriptConfig {
public:
    // userFile: the user folder's config.ini.
    TPlayerScriptConfig(PlayerConfig& config, const wxString& userFile)
        : config(config), userFile(userFile) {}

    bool Get(const wxString& key, wxString& value) const override;
    void Set(const wxString& key, const wxString& value) override;
    bool Write() override;

private:
    PlayerConfig& config;
    wxString userFile;
};
