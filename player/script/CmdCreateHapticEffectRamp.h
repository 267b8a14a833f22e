// CmdCreateHapticEffectRamp: createHapticEffectRamp makes a ramp effect on every haptic controller.
#pragma once

#include "runtime/control/TGamepadBackend.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateHapticEffectRamp : public TCommand {
public:
    static constexpr char kName[] = "createHapticEffectRamp";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    THapticEffect effect;
};
