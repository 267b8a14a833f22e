// CmdStopAction: stopAction(activeAction) stops the running action of an ActiveActions object.
#pragma once

#include "data/model/TQelObjRef.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStopAction : public TCommand {
public:
    static constexpr char kName[] = "stopAction";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    TQelObjRef handle;
};
