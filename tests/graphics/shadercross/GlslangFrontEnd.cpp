// The in-process front-end check of translated shader texts.
#include "GlslangFrontEnd.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include "graphics/shadercross/GlslProgram.h"

// Parses one shader stage with glslang and returns whether it was accepted. GlslEs mode keeps the
// default environment, while the other two set up Vulkan 1.0 and SPIR-V 1.0 rules, with Hlsl also
// switching the source language and naming the entry point. Only this stage is parsed; nothing is
// linked.
bool FrontEndAccepts(const std::string& text, bool fragment, FrontEnd mode, std::string& log) {
    // A program object makes sure that glslang's process state exists.
    GlslProgram initialise;
    const EShLanguage stage = fragment ? EShLangFragment : EShLangVertex;
    glslang::TShader shader(stage);
    const char* source = text.c_str();
    shader.setStrings(&source, 1);
    int messages = EShMsgDefault;
    if (mode != FrontEnd::GlslEs) {
        const bool hlsl = mode == FrontEnd::Hlsl;
        shader.setEnvInput(hlsl ? glslang::EShSourceHlsl : glslang::EShSourceGlsl, stage, glslang::EShClientVulkan, 100);
        shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
        shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
        if (hlsl) shader.setEntryPoint("main");
        messages |= EShMsgSpvRules | EShMsgVulkanRules;
        if (hlsl) messages |= EShMsgReadHlsl;
    }
    const bool parsed = shader.parse(GetDefaultResources(), 100, false, EShMessages(messages));
    // Filled on success too, so warnings reach the caller; the string takes its own copy before
    // the shader is destroyed.
    log = shader.getInfoLog();
    return parsed;
}
