// CmdStartHapticRumble: startHapticRumble starts the two-motor rumble of every haptic controller, strengths
// 0..100.
#pragma once

#include <cstdint>

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartHapticRumble : public TCommand {
public:
    static constexpr char kName[] = "startHapticRumble";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t strength = -1;
    int32_t smallStrength = -1;
    int32_t length = 0;
};
