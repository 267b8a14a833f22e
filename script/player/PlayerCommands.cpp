// PlayerCommands: binds the player's commands in their fixed order.
#include "script/player/PlayerCommands.h"

#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"
#include "script/lua/LuaEnvironment.h"
#include "script/lua/LuaState.h"
#include "script/player/CmdCreateEvent.h"
#include "script/player/CmdRegisterEventHandler.h"
#include "script/player/CmdRegisterHookFunction.h"
#include "script/player/CmdStartObjectTween.h"
#include "script/player/CmdGetSoundId.h"
#include "script/player/CmdGetSoundProperty.h"
#include "script/player/CmdGetVolume.h"
#include "script/player/CmdSetSoundProperty.h"
#include "script/player/CmdSetVolume.h"
#include "script/player/CmdStartSound.h"
#include "script/player/CmdStopSound.h"
#include "script/player/CmdToggleSoundPause.h"
#include "script/player/CmdStartTween.h"
#include "script/player/CmdUnregisterEventHandler.h"
#include "script/player/PlayerLuaFunctions.h"

namespace {

template <class C> void Bind(lua_State* state) { BindCommand(state, C::kName, CommandThunk<C>, C::BuildSyntax); }

} // namespace

void RegisterPlayerCommands(TQuelvarine* game, const wxString& localAppDir, const wxString& localResourcesDir) {
    InitCommandSystem(game, localAppDir, localResourcesDir);
    lua_State* state = GetLuaState();
    RegisterPlayerLuaFunctions(state);
    Bind<CmdRegisterEventHandler>(state);
    Bind<CmdUnregisterEventHandler>(state);
    Bind<CmdRegisterHookFunction>(state);
    Bind<CmdCreateEvent>(state);
    Bind<CmdStartSound>(state);
    Bind<CmdGetSoundId>(state);
    Bind<CmdGetSoundProperty>(state);
    Bind<CmdSetSoundProperty>(state);
    Bind<CmdStopSound>(state);
    Bind<CmdToggleSoundPause>(state);
    Bind<CmdGetVolume>(state);
    Bind<CmdSetVolume>(state);
    Bind<CmdStartTween>(state);
    Bind<CmdStartObjectTween>(state);
    RecordBuiltinGlobals();
}
