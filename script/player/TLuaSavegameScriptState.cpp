// TLuaSavegameScriptState: the savegame store's view of the Lua globals.
#include "script/player/TLuaSavegameScriptState.h"

#include "script/player/LuaSavegameState.h"

void TLuaSavegameScriptState::Store() {
    StoreLuaState(game);
}

void TLuaSavegameScriptState::Restore() {
    RestoreLuaState(game);
}
