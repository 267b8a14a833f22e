// CmdResetGameClientStats: every service that takes part is asked; the last answer stands.
#include "player/script/CmdResetGameClientStats.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptGameClients.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdResetGameClientStats::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(u"Resets all game clients stats. Note: this command only works if the steam or gog "
                          u"galaxy library was loaded and the game has an account at steam or gog galaxy.");
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(
        u"resetAchievements",
        u"If true all achievements will be cleared, otherwise only all stats will be reset. "
        u"Default value is false | on gog galaxy Default value is always true.");
    syntax.AddResultDoc(u"success",
                        u"True if the stats were cleared successfully, false if the operation failed.");
    syntax.SetNameAndGroup(u"resetGameClientStats", u"QelPlayerCmds");
}

bool CmdResetGameClientStats::Run() {
    TScriptValue value;
    resetAchievements = parser.GetArgument(0, &value) && value.GetBool();
    return Execute();
}

bool CmdResetGameClientStats::Execute() {
    bool reset = false;
    for (TScriptGameClient* client : GameClientsTakingPart())
        reset = client->ResetStats(resetAchievements);
    TScriptValue& result = GetCommandResult();
    result.SetBool(reset);
    result.PushToLua(GetLuaState());
    return true;
}
