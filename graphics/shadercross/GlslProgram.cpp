// Parsing and linking of the two stages with glslang's built-in resource limits.
#include "graphics/shadercross/GlslProgram.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <mutex>

namespace {

void InitialiseGlslang() {
    static std::once_flag once;
    std::call_once(once, [] { glslang::InitializeProcess(); });
}

} // namespace

// The program refers to both shaders, so it is declared after them and destroyed before them.
struct GlslProgram::Parts {
    glslang::TShader vertex{EShLangVertex};
    glslang::TShader fragment{EShLangFragment};
    glslang::TProgram program;
    bool linked = false;
};

GlslProgram::GlslProgram() {
    InitialiseGlslang();
}

// Defaulted here, where Parts is complete, because unique_ptr needs the full type to delete it.
GlslProgram::~GlslProgram() = default;

bool GlslProgram::Parse(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    // Starts afresh on each call, which also ends the life of the stages that Stage returned
    // earlier.
    parts = std::make_unique<Parts>();
    glslang::TShader::ForbidIncluder includer;
    for (auto [shader, source] : {std::pair{&parts->vertex, &vertexSource}, std::pair{&parts->fragment, &fragmentSource}}) {
        const char* text = source->c_str();
        shader->setStrings(&text, 1);
        if (!shader->parse(GetDefaultResources(), 110, ENoProfile, false, false, EShMsgDefault, includer)) {
            error = shader->getInfoLog();
            return false;
        }
        parts->program.addShader(shader);
    }
    if (!parts->program.link(EShMsgDefault)) {
        error = parts->program.getInfoLog();
        return false;
    }
    // Set last: after a failed parse or link Stage returns null, although parts exists.
    parts->linked = true;
    return true;
}

glslang::TIntermediate* GlslProgram::Stage(bool fragment) const {
    if (!parts || !parts->linked) return nullptr;
    return parts->program.getIntermediate(fragment ? EShLangFragment : EShLangVertex);
}
