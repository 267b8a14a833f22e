// CmdSetSoundProperty: setSoundProperty(soundID, {flags=1, volume, balance, loop, offset}) changes a
// playing sound; absent flags keep the sound's current values.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdSetSoundProperty : public TCommand {
public:
    static constexpr char kName[] = "setSoundProperty";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = -1;
    int32_t volume = 100;
    int32_t balance = 0;
    bool loop = false;
    int32_t offset = 0;
};
