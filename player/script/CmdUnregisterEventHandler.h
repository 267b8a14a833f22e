// CmdUnregisterEventHandler: unregisterEventHandler(event, handler) removes a handler from one
// of the game control's lists (not the animation and text events).
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdUnregisterEventHandler : public TCommand {
public:
    static constexpr char kName[] = "unregisterEventHandler";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t kind = 0;
    wxString handler;
};
