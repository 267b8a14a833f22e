// CmdShaderCompile: compiles a shader from GLSL sources, a compiled-shader text or a
// built-in name and appends it to the scripts' shader list; its number is the result.
#pragma once

#include <string>

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdShaderCompile : public TCommand {
public:
    static constexpr char kName[] = "shaderCompile";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    std::string vertex;
    std::string fragment;
};
