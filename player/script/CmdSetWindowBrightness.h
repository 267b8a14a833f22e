// CmdSetWindowBrightness: checks a brightness from 0 to 200; the player applies none.
#pragma once

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetWindowBrightness : public TCommand {
public:
    static constexpr char kName[] = "setWindowBrightness";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t brightness = 100;
};
