// CmdStartTween: startTween(target, from, to, duration, easing [, repeat [, reverse [, onFinish]]])
// tweens a Lua variable (a global, or a dotted name run as an assignment) in milliseconds.
#pragma once

#include <string>

#include "graphics/tweens/EaseFunctions.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartTween : public TCommand {
public:
    static constexpr char kName[] = "startTween";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    std::string target;
    float from = 0, to = 0, duration = 0;
    EaseFunction ease = nullptr;
    bool repeat = false;
    bool reverse = false;
    std::string onFinish; // accepted, has no effect
};
