// PlayerCommands: binds the player's commands in their fixed order, after the player's Lua
// functions and the file-system module.
#include "script/player/PlayerCommands.h"

#include <lua.hpp>
// After the Lua headers: it names lua_State without including them.
#include <lfs.h>

#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"
#include "script/lua/LuaEnvironment.h"
#include "script/lua/LuaState.h"
#include "script/player/LuaCurl.h"
#include "script/player/CmdCreateEvent.h"
#include "script/player/CmdCreateHapticEffectCondition.h"
#include "script/player/CmdCreateHapticEffectConstant.h"
#include "script/player/CmdCreateHapticEffectLeftRight.h"
#include "script/player/CmdCreateHapticEffectPeriodic.h"
#include "script/player/CmdCreateHapticEffectRamp.h"
#include "script/player/CmdStartHapticEffect.h"
#include "script/player/CmdStartHapticRumble.h"
#include "script/player/CmdStopHapticEffect.h"
#include "script/player/CmdStopHapticRumble.h"
#include "script/player/CmdGetSoundId.h"
#include "script/player/CmdGetSoundProperty.h"
#include "script/player/CmdGetVolume.h"
#include "script/player/CmdRegisterEventHandler.h"
#include "script/player/CmdRegisterHookFunction.h"
#include "script/player/CmdSetSoundProperty.h"
#include "script/player/CmdSetVolume.h"
#include "script/player/CmdStartAction.h"
#include "script/player/CmdStartAnimation.h"
#include "script/player/CmdStartObjectTween.h"
#include "script/player/CmdStartSound.h"
#include "script/player/CmdStartTween.h"
#include "script/player/CmdStopAction.h"
#include "script/player/CmdStopAnimation.h"
#include "script/player/CmdStopSound.h"
#include "script/player/CmdToggleSoundPause.h"
#include "script/player/CmdUnregisterEventHandler.h"
#include "script/player/CmdGetGameClientAchievement.h"
#include "script/player/CmdGetGameClientStat.h"
#include "script/player/CmdGetProperty.h"
#include "script/player/CmdInitGameClient.h"
#include "script/player/CmdIsPointInsidePolygon.h"
#include "script/player/CmdReplaceGame.h"
#include "script/player/CmdResetGameClientStats.h"
#include "script/player/CmdSetGameClientAchievement.h"
#include "script/player/CmdSetGameClientStat.h"
#include "script/player/CmdStartDefaultBrowser.h"
#include "script/player/PlayerLuaFunctions.h"
#include "script/player/CmdCreateScreenshot.h"
#include "script/player/CmdGetCursorPos.h"
#include "script/player/CmdGetWindowBrightness.h"
#include "script/player/CmdGetWindowMode.h"
#include "script/player/CmdSetCursorPos.h"
#include "script/player/CmdSetWindowBrightness.h"
#include "script/player/CmdSetWindowSize.h"
#include "script/player/CmdSetWindowTitle.h"
#include "script/player/CmdToggleWindowMode.h"
#include "script/player/CmdShaderCompile.h"
#include "script/player/CmdShaderSetOptions.h"
#include "script/player/CmdShaderUniform.h"

namespace {

// One row of the binding table. It holds plain pointers only, so a row can be made at compile time
// and the table needs no clean-up.
struct PlayerCommand {
    const char* name;
    // Has the shape of a lua_CFunction: it gets the state and returns how many results it left on
    // the Lua stack.
    int (*entry)(lua_State*);
    // Not called in this file; BindCommand gets it beside the entry.
    void (*fill)(TArgSyntax&);
};

// Makes a row from a command class, which must offer a static kName and a static BuildSyntax that
// takes a TArgSyntax&. A class lacking either stops the build instead of failing at start-up.
template <class C> constexpr PlayerCommand Entry() {
    // A plain function pointer carries no data, so the command class is fixed by the template
    // argument: Entry<CmdStartSound>() yields CmdStartSound::kName, CommandThunk<CmdStartSound>
    // and CmdStartSound::BuildSyntax.
    return {C::kName, CommandThunk<C>, C::BuildSyntax};
}

// In registration order; the commands of the game-client, property and haptic families join
// at their places as they are built.
const PlayerCommand kPlayerCommands[] = {
    Entry<CmdStartAction>(),
    Entry<CmdStopAction>(),
    Entry<CmdStartAnimation>(),
    Entry<CmdStopAnimation>(),
    Entry<CmdGetVolume>(),
    Entry<CmdSetVolume>(),
    Entry<CmdGetCursorPos>(),
    Entry<CmdSetCursorPos>(),
    Entry<CmdCreateScreenshot>(),
    Entry<CmdRegisterEventHandler>(),
    Entry<CmdUnregisterEventHandler>(),
    Entry<CmdRegisterHookFunction>(),
    Entry<CmdInitGameClient>(),
    Entry<CmdGetGameClientStat>(),
    Entry<CmdSetGameClientStat>(),
    Entry<CmdResetGameClientStats>(),
    Entry<CmdGetGameClientAchievement>(),
    Entry<CmdSetGameClientAchievement>(),
    Entry<CmdStartDefaultBrowser>(),
    Entry<CmdGetProperty>(),
    Entry<CmdStartSound>(),
    Entry<CmdStopSound>(),
    Entry<CmdGetSoundId>(),
    Entry<CmdGetSoundProperty>(),
    Entry<CmdSetSoundProperty>(),
    Entry<CmdToggleSoundPause>(),
    Entry<CmdSetWindowTitle>(),
    Entry<CmdGetWindowBrightness>(),
    Entry<CmdSetWindowBrightness>(),
    Entry<CmdReplaceGame>(),
    Entry<CmdStartObjectTween>(),
    Entry<CmdStartTween>(),
    Entry<CmdShaderCompile>(),
    Entry<CmdShaderUniform>(),
    Entry<CmdShaderSetOptions>(),
    Entry<CmdIsPointInsidePolygon>(),
    Entry<CmdToggleWindowMode>(),
    Entry<CmdGetWindowMode>(),
    Entry<CmdSetWindowSize>(),
    Entry<CmdStartHapticRumble>(),
    Entry<CmdStopHapticRumble>(),
    Entry<CmdStartHapticEffect>(),
    Entry<CmdStopHapticEffect>(),
    Entry<CmdCreateHapticEffectConstant>(),
    Entry<CmdCreateHapticEffectPeriodic>(),
    Entry<CmdCreateHapticEffectCondition>(),
    Entry<CmdCreateHapticEffectRamp>(),
    Entry<CmdCreateHapticEffectLeftRight>(),
    Entry<CmdCreateEvent>(),
};

} // namespace

// The steps depend on their order: the command system is set up, the Lua state is fetched,
// functions and modules go in, then the commands, and the globals are recorded at the end.
void RegisterPlayerCommands(TQuelvarine* game, const wxString& localAppDir,
                            const wxString& localResourcesDir) {
    // Stays ahead of GetLuaState, whose result the later steps work on. The game and the two
    // directories are used by this step alone.
    InitCommandSystem(game, localAppDir, localResourcesDir);
    lua_State* state = GetLuaState();
    RegisterPlayerLuaFunctions(state);
    OpenLuaCurl(state);
    // Runs luaopen_lfs unless the module is loaded already and enters the result in
    // package.loaded. The final 1 also sets the global lfs, so scripts can use it without require,
    // and require("lfs") gives the same table. A copy of the module stays on the stack.
    luaL_requiref(state, "lfs", luaopen_lfs, 1);
    // Binds in array order, so a row's place in the table decides when its command is bound. A new
    // command needs its include and a row, with no change here.
    for (const PlayerCommand& command : kPlayerCommands)
        BindCommand(state, command.name, command.entry, command.fill);
    // Drops the copy that luaL_requiref left, with anything else the steps above pushed. It
    // empties the whole stack of the current call, so a caller must not keep values of its own
    // there across this function.
    lua_settop(state, 0);
    // Comes last, when the globals set above, lfs among them, are in place. A registration moved
    // below it would run after the recording.
    RecordBuiltinGlobals();
}
