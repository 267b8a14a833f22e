// CmdStartHapticEffect: startHapticEffect runs a created effect once on every controller that has it.
#pragma once

#include <cstdint>

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartHapticEffect : public TCommand {
public:
    static constexpr char kName[] = "startHapticEffect";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = -1;
};
