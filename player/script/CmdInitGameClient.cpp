// CmdInitGameClient: Steam starts on its own; GOG Galaxy and then the Epic login are asked.
#include "player/script/CmdInitGameClient.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Hands login data from a script to the Galaxy and Epic clients and pushes one success flag to
// Lua. Run fills the login member from up to five strings, and Execute gives that same login to
// both clients.
void CmdInitGameClient::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(
        u"Init the gog galaxy client with the given values. Note: this command only works for the "
        u"gog galaxy client!");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"clientID", u"gog galaxy clientID.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"clientSecret", u"gog galaxy clientSecret.");
    // Optional arguments 2 to 4, which Run stores as product, sandbox and deployment id.
    for (int i = 0; i < 3; ++i)
        syntax.AddArgument(TScriptValue::kString, false);
    syntax.AddResultDoc(u"success",
                        u"True if the gog galaxy successfully initialized, false if the initialized fails.");
    syntax.SetNameAndGroup(u"initGameClient", u"QelPlayerCmds");
}

bool CmdInitGameClient::Run() {
    // The order is the argument order, and the loop bound below must match the number of entries.
    wxString* fields[] = {&login.clientId, &login.clientSecret, &login.productId, &login.sandboxId,
                          &login.deploymentId};
    TScriptValue value;
    // A missing argument empties its field, so no value of an earlier call remains.
    for (unsigned i = 0; i < 5; ++i)
        *fields[i] = parser.GetArgument(i, &value) ? value.GetString() : wxString();
    return Execute();
}

bool CmdInitGameClient::Execute() {
    bool started = false;
    for (ScriptGameClientKind kind : {kGameClientGalaxy, kGameClientEos}) {
        TScriptGameClient* client = GetScriptGameClient(kind);
        // A client that does not take part leaves the flag alone: if Galaxy starts and Epic is
        // absent, the result stays true.
        if (client && client->TakesPart()) started = client->Init(login);
    }
    TScriptValue& result = GetCommandResult();
    result.SetBool(started);
    result.PushToLua(GetLuaState());
    return true;
}
