// CmdSetWindowTitle: the title of the player's window; an empty one keeps the old.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetWindowTitle : public TCommand {
public:
    static constexpr char kName[] = "setWindowTitle";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString title;
};
