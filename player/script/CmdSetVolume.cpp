// CmdSetVolume: the other four levels are passed as -1, which leaves them unchanged.
#include "player/script/CmdSetVolume.h"

#include "audio/sound/TSoundInterface.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/SoundVolumeTypes.h"
#include "script/commands/TArgSyntax.h"

void CmdSetVolume::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(u"Sets the general volume for background music, sound or speech output.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(
        u"type", u"The type of volume to set: eMusicVolume (0), eSoundVolume (1), eSpeechVolume (2), "
                 u"eMovieVolume (3) or eGlobalVolume (4).");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"volume", u"New value for volume. Must be between 0 and 100.");
    syntax.AddExample(u"", u"setVolume(eMusicVolume, 50)");
    syntax.SetNameAndGroup(u"setVolume", u"QelPlayerCmds");
}

bool CmdSetVolume::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    type = value.GetInt();
    if (!CheckSoundVolumeType(type)) return false;
    parser.GetArgument(1, &value);
    volume = value.GetInt();
    if (static_cast<uint32_t>(volume) > 100) {
        if (LogLevelEnabled(LOG_WARNING))
            LogPrintf(LOG_WARNING, u"Invalid volume %d. Volume must be between 0 and 100.", volume);
        return false;
    }
    return Execute();
}

bool CmdSetVolume::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    if (!sound) return true;
    int32_t levels[5] = {-1, -1, -1, -1, -1};
    levels[type] = volume;
    sound->SetVolumes(levels[0], levels[1], levels[2], levels[3], levels[4]);
    return true;
}
