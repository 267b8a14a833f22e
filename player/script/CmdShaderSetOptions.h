// CmdShaderSetOptions: fills one render pass configuration from a table of passes (source,
// target, shader, downsize, blend factors, clear) and sets the number of extra render buffers.
#pragma once

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdShaderSetOptions : public TCommand {
public:
    static constexpr char kName[] = "shaderSetOptions";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t id = 0;
};
