// CmdCreateScreenshot: the frame as a PNG file, or as the thumbnail of the next savegames.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdCreateScreenshot : public TCommand {
public:
    static constexpr char kName[] = "createScreenshot";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString path;
    bool toFile = false;
    bool clear = false;
};
