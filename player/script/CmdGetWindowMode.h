// CmdGetWindowMode: whether the window is fullscreen.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

// Declares the command that reports the window mode; it has no fields, since nothing passes from
// Run to Execute.
class TArgSyntax;

class CmdGetWindowMode : public TCommand {
public:
    static constexpr char kName[] = "getWindowMode";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;
};
