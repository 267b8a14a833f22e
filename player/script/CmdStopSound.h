// CmdStopSound: stopSound(soundID) stops a sound and answers whether one had the id.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStopSound : public TCommand {
public:
    static constexpr char kName[] = "stopSound";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = -1;
};
