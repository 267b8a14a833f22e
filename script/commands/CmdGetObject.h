// CmdGetObject: getObject(path_or_tuple [, logWarning]) -> the object, or the empty object.
#pragma once

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetObject : public TCommand {
public:
    static constexpr char kName[] = "getObject";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString path;
    bool logWarning = true;
};
