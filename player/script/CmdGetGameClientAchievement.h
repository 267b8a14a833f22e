// CmdGetGameClientAchievement: getGameClientAchievement(apiName) is true when any service reports the
// achievement set.
#pragma once

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetGameClientAchievement : public TCommand {
public:
    static constexpr char kName[] = "getGameClientAchievement";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString apiName;
};
