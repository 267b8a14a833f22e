// CmdRegisterEventHandler: registerEventHandler(event, handler [, eventFlags]) names a Lua
// function for an engine event; eventFlags (mouse codes) only for "mouseEvent".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdRegisterEventHandler : public TCommand {
public:
    static constexpr char kName[] = "registerEventHandler";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t kind = 0;
    wxString handler;
    std::vector<int32_t> codes;
};
