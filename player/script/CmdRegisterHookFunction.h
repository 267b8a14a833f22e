// CmdRegisterHookFunction: registerHookFunction(hook, function) lets a Lua function take over
// one engine operation; an empty name switches the hook off.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdRegisterHookFunction : public TCommand {
public:
    static constexpr char kName[] = "registerHookFunction";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t hook = 0;
    wxString function;
};
