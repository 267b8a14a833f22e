// CmdSetWindowSize: resizes the window in windowed mode and centres it; fails in fullscreen.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetWindowSize : public TCommand {
public:
    static constexpr char kName[] = "setWindowSize";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxPoint size;
};
