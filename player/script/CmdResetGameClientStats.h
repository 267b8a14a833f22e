// CmdResetGameClientStats: resetGameClientStats([resetAchievements]); the last service asked decides.
#pragma once

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdResetGameClientStats : public TCommand {
public:
    static constexpr char kName[] = "resetGameClientStats";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    bool resetAchievements = false;
};
