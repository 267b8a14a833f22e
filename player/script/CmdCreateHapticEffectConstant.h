// CmdCreateHapticEffectConstant: createHapticEffectConstant makes a constant force on every haptic
// controller.
#pragma once

#include "runtime/control/TGamepadBackend.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateHapticEffectConstant : public TCommand {
public:
    static constexpr char kName[] = "createHapticEffectConstant";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    THapticEffect effect;
};
