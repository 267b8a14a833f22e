// CmdInitGameClient: initGameClient(clientID, clientSecret [, product, sandbox, deployment]) starts GOG
// Galaxy and the Epic login; the last of them decides.
#pragma once

#include "player/script/ScriptGameClients.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdInitGameClient : public TCommand {
public:
    static constexpr char kName[] = "initGameClient";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    TGameClientLogin login;
};
