// CmdGetSoundId: the sound system compares paths without case and without a "#" suffix.
#include "player/script/CmdGetSoundId.h"

#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "player/script/PlayerGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Looks up the id of an active sound by its file path and pushes it to Lua. Run checks the path
// and makes it native, then Execute asks the player's sound system.
void CmdGetSoundId::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Gets the sound ID of the specified sound if it is currently active.");
    syntax.AddArgument(TScriptValue::kPath, true);
    syntax.AddArgumentDoc(u"sounditem", u"Relative filename of sound.");
    syntax.AddResultDoc(u"soundID",
                        u"Unique id referencing the requested sound or -1 if the sound is not active.");
    syntax.AddExample(u"", u"local id = getSoundId(\"qelpath:sounds/door.ogg\")");
    syntax.SetNameAndGroup(u"getSoundId", u"QelPlayerCmds");
}

bool CmdGetSoundId::Run() {
    TScriptValue value;
    // A missing or empty path ends the command with false and no id pushed here, unlike a sound
    // that is not active.
    if (!parser.GetArgument(0, &value) || value.GetPath().empty()) {
        if (LogLevelEnabled(LOG_WARNING)) LogPrintf(LOG_WARNING, u"getSoundId without sounditem");
        return false;
    }
    path = value.GetPath();
    // Changes the member copy in place, and must come before Execute, which searches with it.
    MakeNativePath(path);
    return Execute();
}

bool CmdGetSoundId::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    TScriptValue& result = GetCommandResult();
    // Without a sound system the answer is -1, the documented value for an inactive sound.
    result.SetInt(sound ? sound->GetSoundId(path) : -1);
    result.PushToLua(GetLuaState());
    return true;
}
