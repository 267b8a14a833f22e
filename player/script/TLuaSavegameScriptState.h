// TLuaSavegameScriptState: the Lua globals of the game in its savegames (StoreLuaState and
// RestoreLuaState), installed into the savegame store at player start-up.
#pragma once

#include "runtime/control/TSavegameServices.h"

class TQuelvarine;

class TLuaSavegameScriptState final : public TSavegameScriptState {
public:
    explicit TLuaSavegameScriptState(TQuelvarine& game) : game(game) {}
    void Store() override;
    void Restore() override;

private:
    TQuelvarine& game;
};
