// CmdStopSound: the id -1 names no sound and answers false.
#include "player/script/CmdStopSound.h"

#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdStopSound::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Stops the specified sound.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"soundID", u"ID of the sound which should be stopped");
    syntax.AddResultDoc(u"status", u"True if sound was stopped successfully, false otherwise.");
    syntax.AddExample(u"", u"stopSound(id)");
    syntax.SetNameAndGroup(u"stopSound", u"QelPlayerCmds");
}

bool CmdStopSound::Run() {
    TScriptValue value;
    // An argument that cannot be read becomes -1, so the id of an earlier call is never reused.
    id = parser.GetArgument(0, &value) ? value.GetInt() : -1;
    return Execute();
}

bool CmdStopSound::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    TScriptValue& result = GetCommandResult();
    // The tests run from left to right: -1 is turned down before the engine is asked, and a null
    // sound interface gives false instead of a call through null.
    result.SetBool(id != -1 && sound && sound->StopSound(id));
    // The result must be set before it is pushed. It is pushed on success and failure alike, so
    // the script receives a boolean in both cases.
    result.PushToLua(GetLuaState());
    return true;
}
