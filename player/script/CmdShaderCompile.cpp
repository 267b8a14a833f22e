// CmdShaderCompile: compiles a shader from GLSL sources, a compiled-shader text or a
// built-in name and appends it to the scripts' shader list; its number is the result.
#include "player/script/CmdShaderCompile.h"

#include <memory>

#include "graphics/CompiledShaderText.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/render/CompositionState.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdShaderCompile::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Compile shader");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"vsh", u"vertex shader");
    syntax.AddArgument(TScriptValue::kString, false);
    syntax.AddArgumentDoc(u"fsh", u"fragment shader");
    syntax.AddExample(
        u"minimal shader",
        u"local vsh = [[\nattribute vec2 position;\nuniform mat4 mvp_mat;\nvoid main() {\n"
        u"  gl_Position = mvp_mat * vec4(position, 0.0, 1.0);\n}\n]]\nlocal fsh = [[\nvoid main() "
        u"{\n  gl_FragColor = vec4(1.0);\n}\n]]\nlocal shader = shaderCompile(vsh, fsh)");
    syntax.SetNameAndGroup(u"shaderCompile", u"QelPlayerCmds");
}

bool CmdShaderCompile::Run() {
    TScriptValue value;
    if (parser.GetArgument(0, &value)) vertex = value.GetString().ToUtf8();
    if (parser.GetArgument(1, &value)) fragment = value.GetString().ToUtf8();
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!device) return false;
    // Listed at once: the number stays taken even when the shader does not build.
    TShader* shader = device->CreateShader();
    if (!shader) return false;
    GetCompositionState().userShaders.push_back(shader);
    if (!fragment.empty()) {
        shader->Compile(fragment.c_str(), vertex.c_str(), nullptr, nullptr);
    } else if (const size_t marker = vertex.find("QSCBIN"); marker != std::string::npos) {
        const std::string container = DecodeCompiledShaderText(vertex.substr(marker));
        if (container.empty()) return false;
        shader->LoadBinary(container, "memory-file");
    } else {
        shader->LoadFile(vertex);
    }
    return Execute();
}

bool CmdShaderCompile::Execute() {
    TScriptValue& result = GetCommandResult();
    result.SetInt(int32_t(GetCompositionState().userShaders.size()));
    result.PushToLua(GetLuaState());
    return true;
}
