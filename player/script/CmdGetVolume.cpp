// CmdGetVolume: the stored level of one volume type.
#include "player/script/CmdGetVolume.h"

#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/SoundVolumeTypes.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Gives a script one of the five general volume levels. Run checks the type number before Execute
// uses it as an array index, so Execute depends on having been reached through that check.
void CmdGetVolume::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(u"Returns the general volume for background music, sound or speech output.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"type",
                          u"The type of volume to return: eMusicVolume (0), eSoundVolume (1), eSpeechVolume "
                          u"(2), eMovieVolume (3) or eGlobalVolume (4).");
    syntax.AddResultDoc(u"volume", u"The queried volume.");
    syntax.AddExample(u"", u"local music = getVolume(eMusicVolume)");
    syntax.SetNameAndGroup(u"getVolume", u"QelPlayerCmds");
}

bool CmdGetVolume::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    type = value.GetInt();
    // The && keeps Execute from running with a refused type.
    return CheckSoundVolumeType(type) && Execute();
}

bool CmdGetVolume::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    int32_t level = 0;
    if (sound) {
        // The order must follow the type numbers in the syntax text: type 3 picks the movie
        // volume. All five levels are read, though one is used.
        const int32_t levels[] = {sound->GetMusicVolume(), sound->GetSoundVolume(), sound->GetSpeechVolume(),
                                  sound->GetMovieVolume(), sound->GetGlobalVolume()};
        level = levels[type];
    }
    // Without a sound system the level is still 0 here.
    TScriptValue& result = GetCommandResult();
    result.SetInt(level);
    result.PushToLua(GetLuaState());
    return true;
}
