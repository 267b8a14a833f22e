// CmdShaderUniform: sets a uniform of a listed shader from a number, a list of 2, 3, 4, 9 or
// 16 numbers, or a picture path for a texture uniform ("_i_" marks integers, "_t_" textures).
#pragma once

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdShaderUniform : public TCommand {
public:
    static constexpr char kName[] = "shaderUniform";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    int32_t number = 0;
};
