// CmdGetSoundProperty: getSoundProperty(soundID, property) reads volume, balance, offset, duration,
// loop, playing or paused of a sound; -1 for the id -1.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetSoundProperty : public TCommand {
public:
    static constexpr char kName[] = "getSoundProperty";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = -1;
    int32_t property = 0;
};
