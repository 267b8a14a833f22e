// CmdGetSoundProperty: the property names in the order they are compared (case-sensitive).
#include "player/script/CmdGetSoundProperty.h"

#include "audio/sound/TSoundInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/PlayerGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

namespace {
// Reads one property of a sound, chosen by name, and pushes it to Lua. Run turns the name into its
// index in this array and Execute switches on that index, so the order here and the case numbers
// there must change together. The first four entries give integers and the last three give bools.
const char* const kProperties[] = {"volume", "balance", "offset", "duration", "loop", "playing", "paused"};
constexpr int32_t kPropertyCount = sizeof(kProperties) / sizeof(kProperties[0]);
} // namespace

void CmdGetSoundProperty::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Return the requested sound property");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"soundID", u"ID of sound to get property from.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"property",
                          u"Sound property: volume (0 ... 100), balance (-100 ... 100), offset "
                          u"(milliseconds), duration (milliseconds), loop (boolean), playing (boolean), "
                          u"paused (boolean).");
    syntax.AddResultDoc(u"property", u"requested property value.");
    syntax.AddExample(u"", u"local volume = getSoundProperty(id, \"volume\")");
    syntax.SetNameAndGroup(u"getSoundProperty", u"QelPlayerCmds");
}

bool CmdGetSoundProperty::Run() {
    // Clears the id of an earlier call; a missing argument then leaves -1, which Execute answers
    // without asking the sound system.
    id = -1;
    TScriptValue value;
    if (parser.GetArgument(0, &value)) id = value.GetInt();
    parser.GetArgument(1, &value);
    const std::string name = value.GetString().ToUtf8();
    // The loop counts in the member itself, so on a match it already holds the index for Execute:
    // "offset" stops at 2. Without a match it ends at 7, and Run returns false before that value
    // is used.
    for (property = 0; property < kPropertyCount; ++property)
        if (name == kProperties[property]) return Execute();
    if (LogLevelEnabled(LOG_WARNING)) LogPrintfUtf8(LOG_WARNING, u"Unsupported property '%s'.", name.c_str());
    return false;
}

bool CmdGetSoundProperty::Execute() {
    soundengine::TSoundInterface* sound = GetPlayerSound();
    TScriptValue& result = GetCommandResult();
    // This answer is the integer -1 for every property, even for those that otherwise give a bool.
    if (id == -1 || !sound) {
        result.SetInt(-1);
    } else {
        switch (property) {
        case 0:
            result.SetInt(sound->GetVolume(id));
            break;
        case 1:
            result.SetInt(sound->GetBalance(id));
            break;
        case 2:
            result.SetInt(sound->GetOffset(id));
            break;
        case 3:
            result.SetInt(sound->GetDuration(id));
            break;
        case 4:
            result.SetBool(sound->IsLooping(id));
            break;
        case 5:
            result.SetBool(sound->IsPlaying(id));
            break;
        // Index 6, "paused". Run lets only 0 to 6 through, so nothing else arrives here.
        default:
            result.SetBool(sound->IsPaused(id));
        }
    }
    result.PushToLua(GetLuaState());
    return true;
}
