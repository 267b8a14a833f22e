// CmdGetGameClientAchievement: logical or over the services that take part.
#include "player/script/CmdGetGameClientAchievement.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptGameClients.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Asks the participating game services whether an achievement is set and pushes one bool to Lua.
// Run stores the name in apiName, which Execute then passes to each service in turn.
void CmdGetGameClientAchievement::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(
        u"Gets current state of an achievement. Note: this command only works if the steam or gog galaxy "
        u"library was loaded and the game has an account at steam or gog galaxy.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"apiName",
                          u"The name of the requested achievement. This is the API name specified in the "
                          u"steam / gog galaxy account.");
    syntax.AddResultDoc(
        u"achievement",
        u"True/false depending if the achievement is set or not, false if the operation failed.");
    syntax.SetNameAndGroup(u"getGameClientAchievement", u"QelPlayerCmds");
}

bool CmdGetGameClientAchievement::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    apiName = value.GetString();
    return Execute();
}

bool CmdGetGameClientAchievement::Execute() {
    bool achieved = false;
    // The call stands left of the || so that every service is asked, even after one has said true;
    // swapped, the rest would be skipped. Answers of true, then false, give true, and no service
    // at all gives false.
    for (TScriptGameClient* client : GameClientsTakingPart())
        achieved = client->GetAchievement(apiName) || achieved;
    TScriptValue& result = GetCommandResult();
    result.SetBool(achieved);
    result.PushToLua(GetLuaState());
    return true;
}
