// CmdGetVolume: getVolume(type) answers one general volume level (0..100).
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

// Declares the command that reads a general volume level.
class TArgSyntax;

class CmdGetVolume : public TCommand {
public:
    static constexpr char kName[] = "getVolume";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    // Set by Run and used by Execute as an array index.
    int32_t type = 0;
};
