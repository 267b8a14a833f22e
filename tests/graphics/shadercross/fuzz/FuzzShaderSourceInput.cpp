// The fuzz step of the shader cross-compiler's input.
#include "FuzzShaderSourceInput.h"

#include <string>

#include "graphics/shadercross/GlslProgram.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/TranslateShader.h"

// Cuts the input at its first zero byte, parses the two sources as one program and stops if that
// fails. What parses is translated for both stages and each target value from
// SHADER_TARGET_GLSL_ES to SHADER_TARGET_PSSL2.
void FuzzShaderSourceInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string vertex =
        split == std::string::npos ? "void main() { gl_Position = vec4(0.0); }" : input.substr(0, split);
    const std::string fragment = split == std::string::npos ? input : input.substr(split + 1);
    GlslProgram program;
    std::string error;
    if (!program.Parse(vertex, fragment, error)) return;
    for (const bool stage : {false, true})
        for (int32_t target = SHADER_TARGET_GLSL_ES; target <= SHADER_TARGET_PSSL2; ++target) {
            // A new sink for each translation keeps one target's output out of the next.
            ShaderInfoSink sink;
            TranslateShader(program.Stage(stage), sink, true, target, false);
        }
}
