// CmdCreateHapticEffectLeftRight: createHapticEffectLeftRight makes a two-motor effect on every haptic
// controller.
#pragma once

#include "runtime/control/TGamepadBackend.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateHapticEffectLeftRight : public TCommand {
public:
    static constexpr char kName[] = "createHapticEffectLeftRight";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    THapticEffect effect;
};
