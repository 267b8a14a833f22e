// CmdStartDefaultBrowser: startDefaultBrowser(url) opens a web or mail address in a store overlay or the
// user's default browser.
#pragma once

#include "platform/wxString.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartDefaultBrowser : public TCommand {
public:
    static constexpr char kName[] = "startDefaultBrowser";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString address;
};
