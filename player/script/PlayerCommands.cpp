// PlayerCommands: binds the player's commands in their fixed order, after the player's Lua
// functions and the file-system module.
#include "player/script/PlayerCommands.h"

#include <lua.hpp>
// After the Lua headers: it names lua_State without including them.
#include <lfs.h>

#include "lua/LuaEnvironment.h"
#include "lua/LuaState.h"
#include "player/script/CmdCreateEvent.h"
#include "player/script/CmdCreateHapticEffectCondition.h"
#include "player/script/CmdCreateHapticEffectConstant.h"
#include "player/script/CmdCreateHapticEffectLeftRight.h"
#include "player/script/CmdCreateHapticEffectPeriodic.h"
#include "player/script/CmdCreateHapticEffectRamp.h"
#include "player/script/CmdCreateScreenshot.h"
#include "player/script/CmdGetCursorPos.h"
#include "player/script/CmdGetGameClientAchievement.h"
#include "player/script/CmdGetGameClientStat.h"
#include "player/script/CmdGetProperty.h"
#include "player/script/CmdGetSoundId.h"
#include "player/script/CmdGetSoundProperty.h"
#include "player/script/CmdGetVolume.h"
#include "player/script/CmdGetWindowBrightness.h"
#include "player/script/CmdGetWindowMode.h"
#include "player/script/CmdInitGameClient.h"
#include "player/script/CmdIsPointInsidePolygon.h"
#include "player/script/CmdRegisterEventHandler.h"
#include "player/script/CmdRegisterHookFunction.h"
#include "player/script/CmdReplaceGame.h"
#include "player/script/CmdResetGameClientStats.h"
#include "player/script/CmdSetCursorPos.h"
#include "player/script/CmdSetGameClientAchievement.h"
#include "player/script/CmdSetGameClientStat.h"
#include "player/script/CmdSetSoundProperty.h"
#include "player/script/CmdSetVolume.h"
#include "player/script/CmdSetWindowBrightness.h"
#include "player/script/CmdSetWindowSize.h"
#include "player/script/CmdSetWindowTitle.h"
#include "player/script/CmdShaderCompile.h"
#include "player/script/CmdShaderSetOptions.h"
#include "player/script/CmdShaderUniform.h"
#include "player/script/CmdStartAction.h"
#include "player/script/CmdStartAnimation.h"
#include "player/script/CmdStartDefaultBrowser.h"
#include "player/script/CmdStartHapticEffect.h"
#include "player/script/CmdStartHapticRumble.h"
#include "player/script/CmdStartObjectTween.h"
#include "player/script/CmdStartSound.h"
#include "player/script/CmdStartTween.h"
#include "player/script/CmdStopAction.h"
#include "player/script/CmdStopAnimation.h"
#include "player/script/CmdStopHapticEffect.h"
#include "player/script/CmdStopHapticRumble.h"
#include "player/script/CmdStopSound.h"
#include "player/script/CmdToggleSoundPause.h"
#include "player/script/CmdToggleWindowMode.h"
#include "player/script/CmdUnregisterEventHandler.h"
#include "player/script/LuaCurl.h"
#include "player/script/PlayerLuaFunctions.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"

namespace {

// One row of the command table: what BindCommand needs to make a command callable from Lua.
struct PlayerCommand {
    const char* name;
    // A plain Lua C function, so it can carry no state of its own; the command class is fixed in
    // the thunk's template argument instead.
    int (*entry)(lua_State*);
    // Fills in the argument syntax of the command, given to BindCommand as a function rather than
    // as a finished TArgSyntax, which keeps the table a set of plain pointers.
    void (*fill)(TArgSyntax&);
};

// Builds a row from a command class, which must offer a static kName and a static BuildSyntax and
// work with CommandThunk; a class that lacks one of them stops the build here. A new command
// therefore needs its header included and one line in the table, at the place where it is to be
// registered.
template <class C> constexpr PlayerCommand PlayerCommandsEntry() {
    // The order follows the fields of PlayerCommand: name, entry, fill.
    return {C::kName, CommandThunk<C>, C::BuildSyntax};
}

// In registration order; the commands of the game-client, property and haptic families join
// at their places as they are built.
const PlayerCommand kPlayerCommands[] = {
    PlayerCommandsEntry<CmdStartAction>(),
    PlayerCommandsEntry<CmdStopAction>(),
    PlayerCommandsEntry<CmdStartAnimation>(),
    PlayerCommandsEntry<CmdStopAnimation>(),
    PlayerCommandsEntry<CmdGetVolume>(),
    PlayerCommandsEntry<CmdSetVolume>(),
    PlayerCommandsEntry<CmdGetCursorPos>(),
    PlayerCommandsEntry<CmdSetCursorPos>(),
    PlayerCommandsEntry<CmdCreateScreenshot>(),
    PlayerCommandsEntry<CmdRegisterEventHandler>(),
    PlayerCommandsEntry<CmdUnregisterEventHandler>(),
    PlayerCommandsEntry<CmdRegisterHookFunction>(),
    PlayerCommandsEntry<CmdInitGameClient>(),
    PlayerCommandsEntry<CmdGetGameClientStat>(),
    PlayerCommandsEntry<CmdSetGameClientStat>(),
    PlayerCommandsEntry<CmdResetGameClientStats>(),
    PlayerCommandsEntry<CmdGetGameClientAchievement>(),
    PlayerCommandsEntry<CmdSetGameClientAchievement>(),
    PlayerCommandsEntry<CmdStartDefaultBrowser>(),
    PlayerCommandsEntry<CmdGetProperty>(),
    PlayerCommandsEntry<CmdStartSound>(),
    PlayerCommandsEntry<CmdStopSound>(),
    PlayerCommandsEntry<CmdGetSoundId>(),
    PlayerCommandsEntry<CmdGetSoundProperty>(),
    PlayerCommandsEntry<CmdSetSoundProperty>(),
    PlayerCommandsEntry<CmdToggleSoundPause>(),
    PlayerCommandsEntry<CmdSetWindowTitle>(),
    PlayerCommandsEntry<CmdGetWindowBrightness>(),
    PlayerCommandsEntry<CmdSetWindowBrightness>(),
    PlayerCommandsEntry<CmdReplaceGame>(),
    PlayerCommandsEntry<CmdStartObjectTween>(),
    PlayerCommandsEntry<CmdStartTween>(),
    PlayerCommandsEntry<CmdShaderCompile>(),
    PlayerCommandsEntry<CmdShaderUniform>(),
    PlayerCommandsEntry<CmdShaderSetOptions>(),
    PlayerCommandsEntry<CmdIsPointInsidePolygon>(),
    PlayerCommandsEntry<CmdToggleWindowMode>(),
    PlayerCommandsEntry<CmdGetWindowMode>(),
    PlayerCommandsEntry<CmdSetWindowSize>(),
    PlayerCommandsEntry<CmdStartHapticRumble>(),
    PlayerCommandsEntry<CmdStopHapticRumble>(),
    PlayerCommandsEntry<CmdStartHapticEffect>(),
    PlayerCommandsEntry<CmdStopHapticEffect>(),
    PlayerCommandsEntry<CmdCreateHapticEffectConstant>(),
    PlayerCommandsEntry<CmdCreateHapticEffectPeriodic>(),
    PlayerCommandsEntry<CmdCreateHapticEffectCondition>(),
    PlayerCommandsEntry<CmdCreateHapticEffectRamp>(),
    PlayerCommandsEntry<CmdCreateHapticEffectLeftRight>(),
    PlayerCommandsEntry<CmdCreateEvent>(),
};

} // namespace

// Meant for start-up with nothing of value on the Lua stack, since the stack is cleared both on
// the way and at the end. The steps build on each other: command system, Lua functions, modules,
// commands, record.
void RegisterPlayerCommands(TQuelvarine* game, const wxString& localAppDir,
                            const wxString& localResourcesDir) {
    // Comes before the Lua state is fetched and before any command is bound to it.
    InitCommandSystem(game, localAppDir, localResourcesDir);
    // Borrowed: the state is used here but neither created nor closed.
    lua_State* state = GetLuaState();
    // Begins by emptying the stack. The os table must already be in the state, because os.exit is
    // replaced only when os is a table. The game control need not be installed yet:
    // startCallbackTween and setDelay look it up when a script calls them.
    RegisterPlayerLuaFunctions(state);
    OpenLuaCurl(state);
    // Runs luaopen_lfs unless package.loaded already has "lfs", and stores the module there, so
    // that require("lfs") finds it without a search for a file. The final 1 also makes it the
    // global lfs. A copy of the module stays on the stack.
    luaL_requiref(state, "lfs", luaopen_lfs, 1);
    // Binds in table order, after the functions and modules above, so moving a row changes when
    // its command is registered.
    for (const PlayerCommand& command : kPlayerCommands)
        BindCommand(state, command.name, command.entry, command.fill);
    // Drops the module value that luaL_requiref left, along with anything else still on the stack.
    lua_settop(state, 0);
    // Stays last, when the functions, modules and commands above are all in place, so that the
    // record can cover them.
    RecordBuiltinGlobals();
}
