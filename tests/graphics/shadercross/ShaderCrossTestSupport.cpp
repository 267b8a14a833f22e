// Fixture programs and translations for the cross-compiler tests.
#include "ShaderCrossTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "graphics/shadercross/TranslateShader.h"

// Loads shader sources, parses them into programs and hands one stage at a time to
// TranslateShader. FixtureProgram parses a named pair on first use and keeps it for the whole
// process, so tests share one read-only program per name.
std::string ReadTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const GlslProgram& FixtureProgram(const std::string& name) {
    static std::map<std::string, std::unique_ptr<GlslProgram>> programs;
    std::unique_ptr<GlslProgram>& program = programs[name];
    if (!program) {
        program = std::make_unique<GlslProgram>();
        const std::string base = std::string(QEL_TEST_DATA) + "/graphics/shadercross/" + name;
        ParseProgram(*program, ReadTextFile(base + ".vert"), ReadTextFile(base + ".frag"));
    }
    return *program;
}

void ParseProgram(GlslProgram& program, const std::string& vertex, const std::string& fragment) {
    std::string error;
    ASSERT_TRUE(program.Parse(vertex, fragment, error)) << error;
}

std::string Translate(const GlslProgram& program, bool fragment, int target, bool compile, ShaderInfoSink* sink) {
    // Stands in when the caller passes no sink, so the debug text and messages of such a call are
    // dropped with it.
    ShaderInfoSink own;
    return TranslateShader(program.Stage(fragment), sink ? *sink : own, true, target, compile);
}
