// CmdStopHapticRumble: stopHapticRumble stops every effect on the controllers that rumble.
#pragma once

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStopHapticRumble : public TCommand {
public:
    static constexpr char kName[] = "stopHapticRumble";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;
};
