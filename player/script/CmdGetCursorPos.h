// CmdGetCursorPos: the cursor position that the game control last took, in game pixels.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetCursorPos : public TCommand {
public:
    static constexpr char kName[] = "getCursorPos";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;
};
