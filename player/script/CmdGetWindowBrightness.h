// CmdGetWindowBrightness: the window's brightness, which the player does not change: always 100.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetWindowBrightness : public TCommand {
public:
    static constexpr char kName[] = "getWindowBrightness";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;
};
