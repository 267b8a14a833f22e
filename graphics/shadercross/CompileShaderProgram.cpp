// Parses, links, translates and packs a shader program; glslang's objects live on this
// call's stack so that every path deletes them.
#include "graphics/shadercross/CompileShaderProgram.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <mutex>

#include "graphics/CompiledShaderText.h"
#include "graphics/shadercross/ShaderInfoSink.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/TranslateShader.h"

namespace {

struct ProgramTarget {
    int32_t target;
    const char* name;
};

// The order here is the order of the entries within a stage and of the names in targets.
constexpr ProgramTarget kProgramTargets[] = {
    {SHADER_TARGET_GLSL_ES, "glsl"}, {SHADER_TARGET_HLSL3, "hlsl3"}, {SHADER_TARGET_HLSL4, "hlsl4"},
    {SHADER_TARGET_PSSL, "pssl"},    {SHADER_TARGET_PSSL2, "pssl2"},
};

bool ParseStage(glslang::TShader& shader, const std::string& source, std::string& error) {
    static std::once_flag initialised;
    // glslang needs its process-wide setup before the first parse; call_once does it once even
    // when threads race here.
    std::call_once(initialised, [] { glslang::InitializeProcess(); });
    // setStrings keeps the pointer and does not copy the text, so source must stay alive until
    // parse returns.
    const char* text = source.c_str();
    shader.setStrings(&text, 1);
    glslang::TShader::ForbidIncluder includer;
    // Version 110 applies to a source without a #version line of its own.
    if (shader.parse(GetDefaultResources(), 110, ENoProfile, false, false, EShMsgDefault, includer))
        return true;
    error = shader.getInfoLog();
    return false;
}

} // namespace

ShaderCompilation CompileShaderProgram(const std::string& fragmentSource, const std::string& vertexSource) {
    ShaderCompilation compilation;
    // The program refers to its shaders, so it is declared last and deleted first.
    glslang::TShader fragment(EShLangFragment);
    glslang::TShader vertex(EShLangVertex);
    glslang::TProgram program;
    if (!ParseStage(fragment, fragmentSource, compilation.result)) return compilation;
    ShaderInfoSink sink;
    // Translated from the fragment stage alone, before the vertex stage is parsed, so the caller
    // has this text even when the vertex source or the link fails.
    compilation.output =
        TranslateShader(fragment.getIntermediate(), sink, true, SHADER_TARGET_GLSL_ES, false);
    program.addShader(&fragment);
    if (!ParseStage(vertex, vertexSource, compilation.result)) return compilation;
    program.addShader(&vertex);
    if (!program.link(EShMsgDefault)) {
        compilation.result = program.getInfoLog();
        return compilation;
    }

    std::string container = "QSBIN\n";
    // The container holds the fragment entries for the targets first, then the vertex entries.
    for (const EShLanguage stage : {EShLangFragment, EShLangVertex}) {
        std::string& report = stage == EShLangFragment ? compilation.pixelReport : compilation.vertexReport;
        for (const ProgramTarget& target : kProgramTargets) {
            const std::string entry =
                TranslateShader(program.getIntermediate(stage), sink, true, target.target, true);
            // An empty entry alone is no error. It fails the compilation only together with a
            // message in the sink; without one the target is left out of the names.
            if (entry.empty() && !sink.info.empty()) {
                compilation.result = sink.info;
                compilation.output = sink.debug;
                compilation.targets.clear();
                return compilation;
            }
            report = sink.disassembly;
            container += entry;
            // Names are taken in the fragment pass only, or they would be listed twice.
            if (!entry.empty() && stage == EShLangFragment) compilation.targets.push_back(target.name);
        }
    }

    compilation.result = EncodeCompiledShaderText(container);
    // Empty text is how the encoder reports failure. The names collected so far are cleared, so a
    // failed result lists no targets.
    if (compilation.result.empty()) {
        compilation.result = "compressing failed";
        compilation.targets.clear();
        return compilation;
    }
    compilation.ok = true;
    return compilation;
}
