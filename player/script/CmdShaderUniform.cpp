// CmdShaderUniform: sets a uniform of a listed shader from a number, a list of 2, 3, 4, 9 or
// 16 numbers, or a picture path for a texture uniform ("_i_" marks integers, "_t_" textures).
#include "player/script/CmdShaderUniform.h"

#include "graphics/TShader.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/ScriptShaderList.h"
#include "script/commands/TArgSyntax.h"

// Turns one script call into one uniform write on a shader looked up by number. Run reads the
// three arguments declared here, parses the name for its markers, and lets the kind of the value
// pick the setter. A rejected value ends in false; a number that finds no shader is passed over
// quietly, and the command still succeeds through Execute, which has no work of its own.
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
    const std::string uniform = value.GetString().ToUtf8();
    const ScriptUniformName name = ParseScriptUniformName(uniform);
    parser.GetArgument(2, &value);
    // The result can be null, so each setter call below tests it first.
    TShader* shader = GetScriptShader(number);
    switch (value.GetKind()) {
    case TScriptValue::kNumber:
        // The range check runs before the shader test, so an unfit value for an integer uniform
        // fails the command even when the number finds no shader.
        if (!IsScriptUniformNumberValid(name, value.GetNumber())) {
            QEL_LOG(LOG_WARNING, u"The value of the integer uniform %s is out of range.",
                    Utf8ToWxString(std::string(name.name)));
            return false;
        }
        if (shader) SetScriptUniformNumber(*shader, name, value.GetNumber());
        break;
    case TScriptValue::kFloatList:
        // Lists and textures get only the bare name; the whole parsed name goes to the number
        // setter alone.
        if (shader) SetScriptUniformList(*shader, name.name, value.GetFloatList());
        break;
    case TScriptValue::kString:
        if (shader) SetScriptUniformTexture(*shader, name.name, value.GetString().ToUtf8());
        break;
    default:
        return false;
    }
    return Execute();
}

bool CmdShaderUniform::Execute() {
    return true;
}
