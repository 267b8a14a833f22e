// CmdToggleSoundPause: the id -1 names no sound and answers false.
#include "player/script/CmdToggleSoundPause.h"

#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdToggleSoundPause::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Pause/resume the specified sound.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"soundID", u"ID of sound which should be paused/resumed.");
    syntax.AddResultDoc(u"status", u"True if sound was successfully paused/resumed, false otherwise.");
    syntax.AddExample(u"", u"toggleSoundPause(id)");
    syntax.SetNameAndGroup(u"toggleSoundPause", u"QelPlayerCmds");
}

bool CmdToggleSoundPause::Run() {
    TScriptValue value;
    // A missing or unreadable id is replaced by -1, which Execute answers with false; the member
    // is overwritten on each Run, so no old id survives.
    id = parser.GetArgument(0, &value) ? value.GetInt() : -1;
    return Execute();
}

bool CmdToggleSoundPause::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    TScriptValue& result = GetCommandResult();
    // TogglePause is reached only with an id other than -1 and an existing sound interface. The
    // boolean tells whether the toggle worked, not whether the sound is now paused or playing.
    result.SetBool(id != -1 && sound && sound->TogglePause(id));
    result.PushToLua(GetLuaState());
    // Returns true even for a false status, since a failed toggle is an answer to the script.
    return true;
}
