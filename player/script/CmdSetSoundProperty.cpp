// CmdSetSoundProperty: a flag that is not given keeps the sound's current value, volume and
// balance included, so setting one property does not reset the others.
#include "player/script/CmdSetSoundProperty.h"

#include "audio/sound/SoundVolumes.h"
#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdSetSoundProperty::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Sets properties of the specified sound.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"soundID", u"ID specifying sound where properties will be set.");
    syntax.AddFlag(u"vol", u"volume", TScriptValue::kInt, false);
    syntax.AddFlagDoc(u"volume", u"Set sound volume (0 ... mute, 100 ... full volume).", u"", u"");
    syntax.AddFlag(u"bal", u"balance", TScriptValue::kInt, false);
    syntax.AddFlagDoc(u"balance", u"Set sound balance (-100 ... left, 0 ... center, +100 right).", u"", u"");
    syntax.AddFlag(u"lop", u"loop", TScriptValue::kBool, false);
    syntax.AddFlagDoc(u"loop", u"If true then loop sound, otherwise play it only once.", u"", u"");
    syntax.AddFlag(u"ofs", u"offset", TScriptValue::kInt, false);
    syntax.AddFlagDoc(u"offset", u"Set the sound to a specific offset (seek) in milliseconds.", u"", u"");
    syntax.AddResultDoc(u"status",
                        u"True if properties were set successfully, false if setting properties failed.");
    syntax.AddExample(u"", u"setSoundProperty(id, {flags=1, volume=50, balance=-100})");
    syntax.SetNameAndGroup(u"setSoundProperty", u"QelPlayerCmds");
}

bool CmdSetSoundProperty::Run() {
    volume = 100;
    balance = offset = 0;
    loop = false;
    TScriptValue value;
    id = parser.GetArgument(0, &value) ? value.GetInt() : -1;
    soundengine::TSoundInterface* sound = GetPlayerSound();
    if (id != -1 && sound) {
        volume = sound->GetVolume(id);
        balance = sound->GetBalance(id);
        loop = sound->IsLooping(id);
    }
    if (parser.GetFlagArgument(u"volume", &value)) volume = value.GetInt();
    if (parser.GetFlagArgument(u"balance", &value)) balance = value.GetInt();
    if (parser.GetFlagArgument(u"loop", &value)) loop = value.GetBool();
    if (parser.GetFlagArgument(u"offset", &value)) offset = value.GetInt();
    return Execute();
}

bool CmdSetSoundProperty::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    const bool set =
        id != -1 && sound &&
        sound->SetSoundProperties(id, VolumeToDecibels(volume), balance, soundengine::kEffect, loop, offset);
    TScriptValue& result = GetCommandResult();
    result.SetBool(set);
    result.PushToLua(GetLuaState());
    return true;
}
