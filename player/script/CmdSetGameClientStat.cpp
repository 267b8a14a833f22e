// CmdSetGameClientStat: every service that takes part is asked; the last answer stands.
#include "player/script/CmdSetGameClientStat.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptGameClients.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdSetGameClientStat::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(
        u"Sets the specified steam/gog galaxy stat to the given value. Note: this command only works if the "
        u"steam or gog galaxy library was loaded and the game has an account at steam or gog galaxy.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"apiName", u"The name of the stat to set. This is the API name specified in the "
                                      u"steam/gog galaxy account.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"value", u"Stat will be set to this value.");
    syntax.AddResultDoc(u"success",
                        u"True if the value was set successfully, false if the operation failed.");
    syntax.SetNameAndGroup(u"setGameClientStat", u"QelPlayerCmds");
}

bool CmdSetGameClientStat::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    apiName = value.GetString();
    parser.GetArgument(1, &value);
    this->value = value.GetInt();
    return Execute();
}

bool CmdSetGameClientStat::Execute() {
    bool set = false;
    for (TScriptGameClient* client : GameClientsTakingPart())
        set = client->SetStat(apiName, value);
    TScriptValue& result = GetCommandResult();
    result.SetBool(set);
    result.PushToLua(GetLuaState());
    return true;
}
