// The state of one shaders workspace: the shader its editors show and what the last
// compilation left for the log, output and report editors. Each view has its own, so two
// tabs never compile into each other's shader.
#pragma once

#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/workspaces/ShaderReportText.h"

struct ShaderCompileDisplay {
    bool ok = false;
    std::string log;
    std::string output;
    // Present only when the compiler wrote a report for the stage.
    bool hasPixelReport = false;
    bool hasVertexReport = false;
    ColouredReport pixelReport;
    ColouredReport vertexReport;
};

// "Success compiling for glsl, hlsl3.0, hlsl4.0" for the targets written, and a warning when
// the Direct3D entries are missing.
std::string ShaderSuccessLog(const std::vector<std::string>& targets);

class ShaderWorkspaceState {
public:
    void SetShader(const TQelObjRef& shader) { current = shader; }
    const TQelObjRef& GetShader() const { return current; }
    void Release() { current.Reset(); }

    // Compiles the two sources; on success the compiled text is stored in this view's shader
    // only when it differs, and the change is announced.
    ShaderCompileDisplay Compile(const std::string& fragmentSource, const std::string& vertexSource);

private:
    TQelObjRef current;
};
