// CmdGetSoundId: getSoundId(sounditem) answers the id of the active sound of a file, or -1.
#pragma once

#include <cstdint>

#include "platform/wxString.h"
#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdGetSoundId : public TCommand {
public:
    static constexpr char kName[] = "getSoundId";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxString path;
};
