// LuaConfigFunctions: configGet, configSet and configWrite of the player's system table, over
// the player's config.ini. The player installs its configuration; without one, configGet
// finds nothing and configWrite fails.
#pragma once

#include "platform/wxString.h"

struct lua_State;

inline constexpr char kLuaSystemClassName[] = "Quelvarine.TSystem";

class TScriptConfig {
public:
    // False when the key is not set.
    virtual bool Get(const wxString& key, wxString& value) const = 0;
    // Memory only; a log level applies at once.
    virtual void Set(const wxString& key, const wxString& value) = 0;
    // The user's config.ini, keeping its other lines; false leaves the file as it was.
    virtual bool Write() = 0;

protected:
    ~TScriptConfig() = default;
};

// Null uninstalls; the caller keeps ownership.
void SetScriptConfig(TScriptConfig* config);

// Adds the three functions to the system table's metatable, making table and metatable when
// they do not exist yet.
void RegisterLuaConfigFunctions(lua_State* state);
