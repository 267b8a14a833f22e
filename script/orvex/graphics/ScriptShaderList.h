// The shaders that scripts compile: a process-wide list that only grows, a shader's id its
// 1-based position (0: none). Compiled shader text ("QSCBIN...") is unpacked and loaded under
// the name "memory-file"; other text names a built-in shader or a file. Text that does not
// unpack fails the script with "decompressing shader failed".
#pragma once

#include <cstdint>
#include <string_view>

class ClassDef;
class TShader;

// The new shader's id, also when it did not build; 0 without a graphics device.
int32_t CompileScriptShader(std::string_view text);
// The shader of the id when the id is in the list and its shader built; else null.
TShader* FindScriptShader(int32_t id);
// The listed shader of the id, built or not; null outside the list.
TShader* ScriptShaderAt(int32_t id);
int32_t ScriptShaderCount();

// Shader's static Compile.
void AddShaderCompileMember(ClassDef& cls);
