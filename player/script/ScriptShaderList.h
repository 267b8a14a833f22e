// ScriptShaderList: the shaders that scripts compiled, by their number from 1, and the uniform
// setting that the shader command and the graphics table share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TShader;

// Null outside 1 to the list's length.
TShader* GetScriptShader(int64_t number);

// "_i_count" names the integer uniform "count"; the prefix alone is a plain name. The name is a
// view of the parsed text, which must outlive it.
struct ScriptUniformName {
    std::string_view name;
    bool integer = false;
};
ScriptUniformName ParseScriptUniformName(std::string_view name);
// False for an integer uniform's number without a 32-bit integer value.
bool IsScriptUniformNumberValid(const ScriptUniformName& name, double value);
// An integer uniform takes the number truncated (an invalid one sets nothing), others a float.
void SetScriptUniformNumber(TShader& shader, const ScriptUniformName& name, double value);
// 2, 3 and 4 numbers set vectors, 9 and 16 matrices; other counts set nothing.
void SetScriptUniformList(TShader& shader, std::string_view name, const std::vector<float>& numbers);
// Only for "_t_" names: the sampler named by the rest shows the picture file (a leading
// "qelpath:" is dropped). Other names set nothing.
void SetScriptUniformTexture(TShader& shader, std::string_view name, std::string path);
