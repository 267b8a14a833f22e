// CmdStartAction: startAction(action) starts an action (or finds its running one) and answers its
// object in ActiveActions, an empty object when nothing runs.
#pragma once

#include "data/model/TQelObjRef.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartAction : public TCommand {
public:
    static constexpr char kName[] = "startAction";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    TQelObjRef handle;
};
