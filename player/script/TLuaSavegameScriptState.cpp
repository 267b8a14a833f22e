// TLuaSavegameScriptState: the savegame store's view of the Lua globals.
#include "player/script/TLuaSavegameScriptState.h"

#include "player/script/LuaSavegameState.h"

void TLuaSavegameScriptState::Store() {
    StoreLuaState(game);
}

void TLuaSavegameScriptState::Restore() {
    RestoreLuaState(game);
}
