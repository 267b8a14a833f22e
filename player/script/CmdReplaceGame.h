// CmdReplaceGame: replaceGame(path) replaces the running game with another game file of its folder
// at the next frame start.
#pragma once

#include "platform/wxString.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdReplaceGame : public TCommand {
public:
    static constexpr char kName[] = "replaceGame";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString path;
};
