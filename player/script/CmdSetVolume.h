// CmdSetVolume: setVolume(type, volume) sets one general volume level, leaving the others.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetVolume : public TCommand {
public:
    static constexpr char kName[] = "setVolume";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t type = 0;
    int32_t volume = 0;
};
