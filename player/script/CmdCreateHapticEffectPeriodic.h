// CmdCreateHapticEffectPeriodic: createHapticEffectPeriodic makes a wave effect on every haptic controller.
#pragma once

#include "runtime/control/TGamepadBackend.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateHapticEffectPeriodic : public TCommand {
public:
    static constexpr char kName[] = "createHapticEffectPeriodic";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    THapticEffect effect;
};
