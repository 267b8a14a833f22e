// CmdCreateHapticEffectCondition: createHapticEffectCondition makes a spring, damper, inertia or friction
// effect on every haptic controller.
#pragma once

#include "runtime/control/TGamepadBackend.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateHapticEffectCondition : public TCommand {
public:
    static constexpr char kName[] = "createHapticEffectCondition";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    THapticEffect effect;
};
