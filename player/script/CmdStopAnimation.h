// CmdStopAnimation: stopAnimation(animation) stops the running animation of a data object.
#pragma once

#include "data/model/TQelObjRef.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStopAnimation : public TCommand {
public:
    static constexpr char kName[] = "stopAnimation";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    TQelObjRef handle;
};
