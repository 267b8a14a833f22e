// TLuaResultRunner: runs the data model's Lua texts (condition entries) in the engine's Lua
// state. Installed as the data model's script result runner at start-up.
#pragma once

#include "data/game/TScriptResultRunner.h"

class TLuaResultRunner : public TScriptResultRunner {
public:
    Outcome RunForResult(const char* text, const char* chunkName, bool& value) override;
};
