// ScriptShaderList: the renderer's composition state holds the list.
#include "player/script/ScriptShaderList.h"

#include "graphics/TShader.h"
#include "graphics/render/CompositionState.h"
#include "platform/NumberConversion.h"

TShader* GetScriptShader(int64_t number) {
    const std::vector<TShader*>& shaders = GetCompositionState().userShaders;
    return number >= 1 && uint64_t(number) <= shaders.size() ? shaders[size_t(number - 1)] : nullptr;
}

ScriptUniformName ParseScriptUniformName(std::string_view name) {
    const bool integer = name.size() > 3 && name.starts_with("_i_");
    if (integer) name.remove_prefix(3);
    return {name, integer};
}

bool IsScriptUniformNumberValid(const ScriptUniformName& name, double value) {
    int32_t whole = 0;
    return !name.integer || TruncateToInt32(value, whole);
}

void SetScriptUniformNumber(TShader& shader, const ScriptUniformName& name, double value) {
    int32_t whole = 0;
    if (!name.integer)
        shader.SetFloat(std::string(name.name), float(value));
    else if (TruncateToInt32(value, whole))
        shader.SetInt(std::string(name.name), whole);
}

void SetScriptUniformList(TShader& shader, std::string_view uniform, const std::vector<float>& numbers) {
    const std::string name(uniform);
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
}

void SetScriptUniformTexture(TShader& shader, std::string_view name, std::string path) {
    if (name.size() <= 3 || !name.starts_with("_t_")) return;
    if (path.starts_with("qelpath:")) path.erase(0, 8);
    shader.SetTextureFile(std::string(name.substr(3)), path);
}
