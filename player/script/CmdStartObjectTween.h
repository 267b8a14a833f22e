// CmdStartObjectTween: startObjectTween(target, field, from, to, duration, easing [, repeat
// [, reverse]]) tweens an integer, float or point field of a data object.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "graphics/tweens/EaseFunctions.h"
#include "platform/wxPoint.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartObjectTween : public TCommand {
public:
    static constexpr char kName[] = "startObjectTween";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    TQelObjRef target;
    int32_t field = 0;
    float duration = 0;
    float from = 0, to = 0;
    wxPoint pointFrom{0, 0}, pointTo{0, 0};
    int32_t isPoint = 0;
    int32_t easeType = 0;
    bool repeat = false;
    bool reverse = false;
};
