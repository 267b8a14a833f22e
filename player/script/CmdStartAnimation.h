// CmdStartAnimation: startAnimation(animation [, reverse]) shows an animation and answers its object
// in ActiveAnimations, an empty object when nothing started.
#pragma once

#include "data/model/TQelObjRef.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartAnimation : public TCommand {
public:
    static constexpr char kName[] = "startAnimation";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    TQelObjRef handle;
    bool reverse = false;
};
