// CmdToggleSoundPause: toggleSoundPause(soundID) pauses a playing sound or resumes a paused one.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdToggleSoundPause : public TCommand {
public:
    static constexpr char kName[] = "toggleSoundPause";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = -1;
};
