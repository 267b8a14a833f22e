// ScriptShaderList: the shaders that scripts compiled, by their number from 1, and the uniform
// setting that the shader command and the graphics table share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TShader;

// Null outside 1 to the list's length.
TShader* GetScriptShader(int64_t number);

// "_i_count" names the integer uniform "count"; the prefix alone is a plain name.
struct ScriptUniformName {
    std::string name;
    bool integer = false;
};
ScriptUniformName ParseScriptUniformName(std::string name);
void SetScriptUniformNumber(TShader& shader, const ScriptUniformName& name, double value);
// 2, 3 and 4 numbers set vectors, 9 and 16 matrices; other counts set nothing.
void SetScriptUniformList(TShader& shader, const std::string& name, const std::vector<float>& numbers);
// Only for "_t_" names: the sampler named by the rest shows the picture file (a leading
// "qelpath:" is dropped). Other names set nothing.
void SetScriptUniformTexture(TShader& shader, const std::string& name, std::string path);
