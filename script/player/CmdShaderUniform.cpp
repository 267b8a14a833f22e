// CmdShaderUniform: sets a uniform of a listed shader from a number, a list of 2, 3, 4, 9 or
// 16 numbers, or a picture path for a texture uniform ("_i_" marks integers, "_t_" textures).
#include "script/player/CmdShaderUniform.h"

#include "graphics/TShader.h"
#include "graphics/render/CompositionState.h"
#include "script/commands/TArgSyntax.h"
#include "script/lua/TScriptValue.h"

namespace {

// Scripts count shaders from 1: with three in the list, 1 to 3 are found, and 0 or 4 give null.
// The lower bound is tested before the cast, which would turn a negative number into a huge one.
TShader* ListedShader(int32_t number) {
    const std::vector<TShader*>& shaders = GetCompositionState().userShaders;
    return number >= 1 && size_t(number) <= shaders.size() ? shaders[size_t(number - 1)] : nullptr;
}

// The length alone picks the uniform's type, so {1, 0.5, 0.5, 1} is set as a vec4. Other lengths
// set nothing and raise no error.
bool SetUniformList(TShader& shader, const std::string& name, const std::vector<float>& numbers) {
    switch (numbers.size()) {
    case 2:
        shader.SetVec2v(name, numbers.data());
        break;
    case 3:
        shader.SetVec3v(name, numbers.data());
        break;
    case 4:
        shader.SetVec4v(name, numbers.data());
        break;
    case 9:
        shader.SetMatrix3v(name, numbers.data());
        break;
    case 16:
        shader.SetMatrix4v(name, numbers.data());
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void CmdShaderUniform::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Set uniforms for shader");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"shader_number", u"");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"name",
                          u"option name, use _i_ prefix to set integer values as lua has only numbers");
    syntax.AddArgument(kArgVariant, true);
    syntax.AddArgumentDoc(u"value", u"value, supports integer, float, vec2, vec3, vec4, mat4");
    syntax.AddExample(u"set uniforms", u"shaderUniform(shader, \"_i_count\", 3)\nshaderUniform(shader, "
                                       u"\"tint\", {1, 0.5, 0.5, 1})");
    syntax.SetNameAndGroup(u"shaderUniform", u"QelPlayerCmds");
}

bool CmdShaderUniform::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    number = value.GetInt();
    parser.GetArgument(1, &value);
    std::string name = value.GetString().ToUtf8();
    // At least one character must follow the prefix: "_i_count" becomes "count", while a bare
    // "_i_" stays as it is. The prefix is removed before the value's kind is known, so a list
    // loses it too.
    const bool integer = name.size() >= 4 && name.starts_with("_i_");
    if (integer) name.erase(0, 3);
    parser.GetArgument(2, &value);
    TShader* shader = ListedShader(number);
    switch (value.GetKind()) {
    case TScriptValue::kNumber:
        // A number outside the list is ignored and the command still succeeds; only an unsupported
        // kind of value returns false.
        if (!shader) break;
        if (integer)
            shader->SetInt(name, int32_t(value.GetNumber()));
        else
            shader->SetFloat(name, value.GetNumber());
        break;
    case TScriptValue::kFloatList:
        if (shader) SetUniformList(*shader, name, value.GetFloatList());
        break;
    case TScriptValue::kString:
        // A string is taken for a texture only with this prefix, so "_t_mask" sets "mask" and a
        // plain name sets nothing.
        if (shader && name.size() > 3 && name.starts_with("_t_")) {
            std::string path = value.GetString().ToUtf8();
            if (path.starts_with("qelpath:")) path.erase(0, 8);
            shader->SetTextureFile(name.substr(3), path);
        }
        break;
    default:
        return false;
    }
    return Execute();
}

// The uniform is already set in Run, which alone has the value.
bool CmdShaderUniform::Execute() {
    return true;
}
