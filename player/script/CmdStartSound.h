// CmdStartSound: startSound(sounditem, {flags=1, volume, balance, loop, offset}) plays a file as an
// ordinary sound and answers its id (-1 when nothing started).
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdStartSound : public TCommand {
public:
    static constexpr char kName[] = "startSound";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString path;
    int32_t volume = 100;
    int32_t balance = 0;
    bool loop = false;
    int32_t offset = 0;
};
