// The shader cross-compiler: one linked glslang stage in, the text or the shader
// container entry of a target out.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/shadercross/ShaderInfoSink.h"

namespace glslang {
class TIntermediate;
}

// Whether the run entry of each console compiler was found; set by every call.
extern bool PsslCompilerAvailable;
extern bool Pssl2CompilerAvailable;

// With compile clear the result is the generated text; with compile set it is one
// container entry, or empty when the target could not be built (an empty info then means
// the target is not available here). target is a ShaderTarget value.
std::string TranslateShader(glslang::TIntermediate* intermediate, ShaderInfoSink& sink, bool tree, int32_t target,
                            bool compile);
