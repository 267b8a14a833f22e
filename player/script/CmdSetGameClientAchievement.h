// CmdSetGameClientAchievement: setGameClientAchievement(apiName [, {clear = true}]) sets or clears an
// achievement; the last service asked decides.
#pragma once

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetGameClientAchievement : public TCommand {
public:
    static constexpr char kName[] = "setGameClientAchievement";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString apiName;
    bool clear = false;
};
