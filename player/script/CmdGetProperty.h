// CmdGetProperty: getProperty(name) answers the platform, the game-client services, the system language
// and the display rectangle.
#pragma once

#include <cstdint>

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetProperty : public TCommand {
public:
    static constexpr char kName[] = "getProperty";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t property = 0;
};
