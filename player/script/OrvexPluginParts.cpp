/*
 * Keeps the script functions that run custom action parts, in one table keyed by command number.
 * Registering turns a part's name into its command through the game's own list, and
 * CallOrvexPluginPart later looks the function up by that number. The table holds the references,
 * so it must be cleared before the scripts are unloaded.
 */
#include "player/script/OrvexPluginParts.h"

#include <string>

#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/model/TQuelvarine.h"
#include "lua/LuaEnvironment.h"
#include "platform/MessageLog.h"
#include "player/script/OrvexFunctionCalls.h"
#include "player/script/OrvexFunctionTable.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

OrvexFunctionTable orvexPluginPartsParts;

// The id the game gives the custom part of that name; -1 when it has none. Plug-ins register
// their parts while they load, before the game control exists.
int32_t CustomCommandNamed(const std::string& name) {
    TQuelvarine* game = GetScriptGame();
    if (!game) return -1;
    TStringList names;
    game->GetGameObject().GetStringList(XmlId::GameCustomActionParts, names);
    // The position in the game's list decides the command: the third name gets kFirstCustomPart +
    // 2. If a name occurs twice, the first one wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].ToStdString() == name) return kFirstCustomPart + int32_t(i);
    return -1;
}

void OrvexPluginPartsRegisterActionPart(const ScriptString* name, void* function) {
    const std::string text(name ? name->View() : "");
    const int32_t command = CustomCommandNamed(text);
    // An unknown name, or no game yet, is logged and leaves the table alone.
    if (command < 0) {
        QEL_LOG(LOG_ERROR, u"Player.RegisterActionPart: no custom action part is named %s",
                Utf8ToWxString(text));
        return;
    }
    // Refused here, because SetOrvexPluginPart would take a null function as a request to remove
    // the part.
    if (!function) {
        QEL_LOG(LOG_ERROR, u"Player.RegisterActionPart: no function given for %s", Utf8ToWxString(text));
        return;
    }
    SetOrvexPluginPart(command, function);
}

} // namespace

void SetOrvexPluginPart(int32_t command, void* function) {
    orvexPluginPartsParts.Set(command, function);
}

TPluginPartOutcome CallOrvexPluginPart(int32_t command, const TQelObjRef& active, const TQelObjRef& part) {
    TPluginPartOutcome outcome;
    // Held for the call: the part may register another function for its command.
    void* const function = orvexPluginPartsParts.Acquire(command);
    // The outcome goes back untouched, so registered keeps its default and tells the caller that
    // no function ran.
    if (!function) return outcome;
    outcome.registered = true;
    void* const run = CreateQelObj(active);
    void* const wrapper = CreateQelObj(part);
    const std::optional<bool> wait = CallOrvexBinaryPredicate(function, run, wrapper);
    // Gives back both wrappers and the function reference taken by Acquire; this runs for a failed
    // call too, as failure comes back as an empty optional.
    ReleaseScriptObject(wrapper);
    ReleaseScriptObject(run);
    ReleaseScriptObject(function);
    outcome.succeeded = wait.has_value();
    // A failed call never asks the stepper to wait.
    outcome.wait = wait.value_or(false);
    return outcome;
}

size_t OrvexPluginPartCount() {
    return orvexPluginPartsParts.Count();
}

void ClearOrvexPluginParts() {
    orvexPluginPartsParts.Clear();
}

void FillOrvexPluginPartNatives(GameNatives& natives) {
    natives.playerRegisterActionPart = &OrvexPluginPartsRegisterActionPart;
}
