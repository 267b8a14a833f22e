// CmdSetGameClientAchievement: every service that takes part is asked; the last answer stands.
#include "player/script/CmdSetGameClientAchievement.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptGameClients.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdSetGameClientAchievement::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(u"Sets an achievement to done. Note: this command only works if the steam or gog "
                          u"galaxy library was loaded and the game has an account at steam or gog galaxy.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"apiName",
                          u"The name of the achievement to set. This is the API name specified in the "
                          u"steam / gog galaxy account.");
    syntax.AddFlag(u"clr", u"clear", TScriptValue::kBool, false);
    syntax.AddFlagDoc(u"clear", u"If true the achievement will be cleared. Default value is false.", u"",
                      u"");
    syntax.AddResultDoc(u"success",
                        u"True if the achievement was set successfully, false if the operation failed.");
    syntax.SetNameAndGroup(u"setGameClientAchievement", u"QelPlayerCmds");
}

bool CmdSetGameClientAchievement::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    apiName = value.GetString();
    clear = parser.GetFlagArgument(u"clear", &value) && value.GetBool();
    return Execute();
}

bool CmdSetGameClientAchievement::Execute() {
    bool done = false;
    for (TScriptGameClient* client : GameClientsTakingPart())
        done = clear ? client->ClearAchievement(apiName) : client->SetAchievement(apiName);
    TScriptValue& result = GetCommandResult();
    result.SetBool(done);
    result.PushToLua(GetLuaState());
    return true;
}
