// CmdGetGameClientStat: getGameClientStat(apiName): the last service asked decides; 0 with none.
#pragma once

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetGameClientStat : public TCommand {
public:
    static constexpr char kName[] = "getGameClientStat";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString apiName;
};
