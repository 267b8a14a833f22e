// CmdSetCursorPos: moves the mouse to a game position, through the game's rectangle in the
// window, and lets the game's input see the move.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetCursorPos : public TCommand {
public:
    static constexpr char kName[] = "setCursorPos";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxPoint position;
};
