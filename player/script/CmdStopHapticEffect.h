// CmdStopHapticEffect: stopHapticEffect stops a created effect; -1 stops every effect.
#pragma once

#include <cstdint>

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStopHapticEffect : public TCommand {
public:
    static constexpr char kName[] = "stopHapticEffect";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = -1;
};
