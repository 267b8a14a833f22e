// A vertex and a fragment GLSL stage parsed and linked by glslang, as the cross-compiler's
// callers prepare them: default version 110, no profile, includes forbidden.
#pragma once

#include <memory>
#include <string>

namespace glslang {
class TIntermediate;
}

class GlslProgram {
public:
    GlslProgram();
    ~GlslProgram();
    GlslProgram(const GlslProgram&) = delete;
    GlslProgram& operator=(const GlslProgram&) = delete;

    // False with glslang's info log in error when a stage does not parse or link.
    bool Parse(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    // The linked stage; null before a successful Parse.
    glslang::TIntermediate* Stage(bool fragment) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
