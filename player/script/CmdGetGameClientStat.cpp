// CmdGetGameClientStat: the last service that takes part decides; without one the stat is 0.
#include "player/script/CmdGetGameClientStat.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptGameClients.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Reads a numeric stat from the participating game services and pushes one integer to Lua. Run
// keeps the requested name in apiName for Execute, which asks the services in list order.
void CmdGetGameClientStat::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(
        u"Returns the requested game client stat. Note: this command only works if the steam or gog galaxy "
        u"library was loaded and the game has an account at steam or gog galaxy.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"apiName", u"The name of the requested stat. This is the API name specified in the steam account.");
    syntax.AddResultDoc(u"stat", u"The integer value of the stat or -1 if the stat could not be retrieved.");
    syntax.SetNameAndGroup(u"getGameClientStat", u"QelPlayerCmds");
}

bool CmdGetGameClientStat::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    apiName = value.GetString();
    return Execute();
}

bool CmdGetGameClientStat::Execute() {
    int32_t stat = 0;
    // Each answer replaces the one before, so the order of the list matters: answers of 5, then 7,
    // give 7. The values are neither added nor compared.
    for (TScriptGameClient* client : GameClientsTakingPart())
        stat = client->GetStat(apiName);
    TScriptValue& result = GetCommandResult();
    result.SetInt(stat);
    result.PushToLua(GetLuaState());
    return true;
}
