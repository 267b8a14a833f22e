// CmdStartSound: starts the file as an ordinary sound (kind 1) owned by no object.
#include "player/script/CmdStartSound.h"

#include "audio/sound/SoundVolumes.h"
#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "player/script/PlayerGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Plays a sound file with optional volume, balance, loop and seek settings and gives the script an
// id for it. Run resets the settings, requires a path and then overlays the flags that were given;
// Execute passes everything to the player's sound interface and pushes the id. A missing path
// fails the command, whereas a sound that cannot start is reported through the id.
void CmdStartSound::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Plays a sound file.");
    syntax.AddArgument(TScriptValue::kPath, true);
    syntax.AddArgumentDoc(u"sounditem", u"Relative filename of sound which should be started.");
    syntax.AddFlag(u"vol", u"volume", TScriptValue::kInt, false);
    syntax.AddFlagDoc(u"volume", u"Sound volume (0 ... mute, 100 ... full volume), default value is 100.",
                      u"", u"");
    syntax.AddFlag(u"bal", u"balance", TScriptValue::kInt, false);
    syntax.AddFlagDoc(u"balance",
                      u"Sound balance (-100 ... left, 0 ... center, +100 right), default value is 0.", u"",
                      u"");
    syntax.AddFlag(u"lop", u"loop", TScriptValue::kBool, false);
    syntax.AddFlagDoc(u"loop", u"If true then loop sound, otherwise play it only once (default).", u"", u"");
    syntax.AddFlag(u"ofs", u"offset", TScriptValue::kInt, false);
    syntax.AddFlagDoc(u"offset",
                      u"Set the sound to a specific offset (seek) in milliseconds. Default value is 0.", u"",
                      u"");
    syntax.AddResultDoc(u"soundID",
                        u"Unique id referencing the started sound or -1 if the sound could not be started.");
    syntax.AddExample(u"",
                      u"local id = startSound(\"qelpath:sounds/door.ogg\", {flags=1, volume=80, loop=true})");
    syntax.SetNameAndGroup(u"startSound", u"QelPlayerCmds");
}

bool CmdStartSound::Run() {
    // These defaults match the ones documented in BuildSyntax. They are restored on each run
    // because a flag left out does not touch its field, and a loop or volume from an earlier call
    // would otherwise still apply.
    volume = 100;
    balance = offset = 0;
    loop = false;
    TScriptValue value;
    // A path that is absent and one that is present but empty are treated alike: a log line and a
    // failed command, with no id pushed.
    if (!parser.GetArgument(0, &value) || value.GetPath().empty()) {
        if (LogLevelEnabled(LOG_WARNING)) LogPrintf(LOG_WARNING, u"startSound without sounditem");
        return false;
    }
    path = value.GetPath();
    // The member is converted in place, so Execute sees only the native form.
    MakeNativePath(path);
    // Flags are looked up by their long names, the second name given to AddFlag, and their order
    // in the script table does not matter.
    if (parser.GetFlagArgument(u"volume", &value)) volume = value.GetInt();
    if (parser.GetFlagArgument(u"balance", &value)) balance = value.GetInt();
    if (parser.GetFlagArgument(u"offset", &value)) offset = value.GetInt();
    if (parser.GetFlagArgument(u"loop", &value)) loop = value.GetBool();
    return Execute();
}

bool CmdStartSound::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    // The script's 0 to 100 volume is converted to decibels here, while balance and offset are
    // passed on as given. Without a sound interface the id is -1, the same answer the script is
    // told to expect for a sound that did not start.
    const int32_t id = sound ? sound->StartSound(path, TQelObjRef(), VolumeToDecibels(volume), balance, loop,
                                                 soundengine::kEffect, 0, offset)
                             : -1;
    TScriptValue& result = GetCommandResult();
    result.SetInt(id);
    result.PushToLua(GetLuaState());
    return true;
}
