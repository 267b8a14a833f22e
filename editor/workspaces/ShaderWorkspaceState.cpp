// Compile-and-store of the shaders workspace.
#include "editor/workspaces/ShaderWorkspaceState.h"

#include <utility>

#include "data/game/GameXmlIds.h"
#include "editor/objects/LinkNotifiers.h"
#include "graphics/shadercross/CompileShaderProgram.h"

namespace {

// The names the log gives the container's targets.
constexpr std::pair<const char*, const char*> kShaderLogNames[] = {
    {"glsl", "glsl"}, {"hlsl3", "hlsl3.0"}, {"hlsl4", "hlsl4.0"}, {"pssl", "pssl"}, {"pssl2", "pssl2"}};

} // namespace

std::string ShaderSuccessLog(const std::vector<std::string>& targets) {
    std::string log = "Success compiling for ";
    bool first = true, direct3d = false;
    for (const auto& [target, name] : kShaderLogNames) {
        for (const std::string& written : targets) {
            if (written != target) continue;
            log += (first ? "" : ", ") + std::string(name);
            first = false;
            direct3d = direct3d || written.starts_with("hlsl");
        }
    }
    if (!direct3d)
        log +=
            "\nWarning: no Direct3D shader compiler here, so players on Direct3D will not find this shader.";
    return log;
}

ShaderCompileDisplay ShaderWorkspaceState::Compile(const std::string& fragmentSource,
                                                   const std::string& vertexSource) {
    const ShaderCompilation compilation = CompileShaderProgram(fragmentSource, vertexSource);
    ShaderCompileDisplay display;
    display.ok = compilation.ok;
    display.output = compilation.output;
    if (compilation.ok) {
        // The compiled text is no undo step: it follows the sources, which are. An unchanged
        // text is not written, so that selecting a shader does not mark the project modified.
        const wxString compiled = Utf8ToWxString(compilation.result);
        if (!current.IsEmpty() && current.GetString(XmlId::ShaderCompiled) != compiled &&
            current.SetString(XmlId::ShaderCompiled, compiled, 1))
            QelObjectChanged(current, XmlId::ShaderCompiled, nullptr);
        display.log = ShaderSuccessLog(compilation.targets);
    } else {
        display.log = compilation.result;
    }
    if ((display.hasPixelReport = !compilation.pixelReport.empty()))
        display.pixelReport = PrepareShaderReport(compilation.pixelReport);
    if ((display.hasVertexReport = !compilation.vertexReport.empty()))
        display.vertexReport = PrepareShaderReport(compilation.vertexReport);
    return display;
}
