// ScriptShaderList: the renderer's composition state holds the list.
#include "script/player/ScriptShaderList.h"

#include "graphics/TShader.h"
#include "graphics/render/CompositionState.h"

TShader* GetScriptShader(int64_t number) {
    const std::vector<TShader*>& shaders = GetCompositionState().userShaders;
    // The test against 1 comes first, so the unsigned cast never sees a negative number. With
    // three shaders, 1 gives index 0, 3 gives index 2, and 0 or 4 gives null.
    return number >= 1 && uint64_t(number) <= shaders.size() ? shaders[size_t(number - 1)] : nullptr;
}

ScriptUniformName ParseScriptUniformName(std::string name) {
    const bool integer = name.size() > 3 && name.starts_with("_i_");
    if (integer) name.erase(0, 3);
    return {std::move(name), integer};
}

void SetScriptUniformNumber(TShader& shader, const ScriptUniformName& name, double value) {
    // An integer uniform loses its fraction toward zero: 2.9 is set as 2.
    if (name.integer)
        shader.SetInt(name.name, int32_t(value));
    else
        shader.SetFloat(name.name, float(value));
}

void SetScriptUniformList(TShader& shader, const std::string& name, const std::vector<float>& numbers) {
    // The count alone picks the type, so four numbers are a vector and not a 2x2 matrix. A list of
    // one sets nothing.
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

void SetScriptUniformTexture(TShader& shader, const std::string& name, std::string path) {
    // A bare "_t_" is refused too, since no sampler name would be left; "_t_mask" sets "mask".
    if (name.size() <= 3 || !name.starts_with("_t_")) return;
    if (path.starts_with("qelpath:")) path.erase(0, 8);
    shader.SetTextureFile(name.substr(3), path);
}
