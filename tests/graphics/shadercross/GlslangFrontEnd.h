// glslang's front end in process, with the settings of the validator program's plain,
// "-V" and "-D -V -e main" checks. Kept out of the GoogleTest files: it is built like
// glslang itself, without run-time type information.
#pragma once

#include <string>

enum class FrontEnd { GlslEs, Vulkan, Hlsl };

bool FrontEndAccepts(const std::string& text, bool fragment, FrontEnd mode, std::string& log);
