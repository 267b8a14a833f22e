// CmdGetTime: getTime([{flags=1, reset=bool}]) -> milliseconds since the first call or the
// last reset.
#pragma once

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetTime : public TCommand {
public:
    static constexpr char kName[] = "getTime";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    bool reset = false;
};
