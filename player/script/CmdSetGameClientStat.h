// CmdSetGameClientStat: setGameClientStat(apiName, value); the last service asked decides.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetGameClientStat : public TCommand {
public:
    static constexpr char kName[] = "setGameClientStat";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString apiName;
    int32_t value = 0;
};
