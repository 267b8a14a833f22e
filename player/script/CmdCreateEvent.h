// CmdCreateEvent: createEvent(event [, controllerAxisPos [, threshold [, acceleration]]])
// pushes synthetic input and answers whether it went through.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateEvent : public TCommand {
public:
    static constexpr char kName[] = "createEvent";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t kind = 0;
    wxPoint position{0, 0};
    int32_t threshold = 0;
    int32_t acceleration = 0;
};
