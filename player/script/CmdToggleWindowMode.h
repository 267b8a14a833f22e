// CmdToggleWindowMode: switches the window between fullscreen and windowed.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdToggleWindowMode : public TCommand {
public:
    static constexpr char kName[] = "toggleWindowMode";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;
};
