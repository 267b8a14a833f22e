// Every built-in program translates for every target, and the reference front end accepts
// the results: GLSL ES as ES 1.00, the Vulkan-style text as Vulkan GLSL and the HLSL texts
// in its HLSL mode. All programs go through the front end in process; the validator
// program checks a few, as a new user of the texts would.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GlslangFrontEnd.h"
#include "ShaderCrossTestSupport.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "tests/platform/CommandOutput.h"

namespace {

// Translates the built-in programs and passes the results to the glslang front end, in process for
// all of them and through the validator program for a few. ScratchFolder owns the temporary folder
// into which Validate writes a stage before it runs the program, and removes it when the test
// ends. The last test turns the check round: text with untranslated labels has to be refused.
class ScratchFolder {
public:
    ScratchFolder() {
        char name[] = "/tmp/qel-shadercross-XXXXXX";
        // mkdtemp overwrites the X characters, so the name must be a writable array. On failure
        // path stays empty, which tests check before they use the folder.
        if (mkdtemp(name)) path = name;
    }
    ~ScratchFolder() {
        // An empty path means that no folder was made, so there is nothing to remove.
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    std::string path;
};

// Runs the validator on the text written to a file of the stage's extension.
CommandResult Validate(const ScratchFolder& folder, const std::string& text, bool fragment, const std::string& options) {
    // The validator tells the stage from the file extension.
    const std::string file = folder.path + (fragment ? "/stage.frag" : "/stage.vert");
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the command runs.
    std::ofstream(file, std::ios::binary) << text;
    // Error output is joined to standard output, so that the captured text holds both.
    const std::string command = std::string(QEL_GLSLANG_VALIDATOR) + " " + options + " " + file + " 2>&1";
    return RunAndCapture(command);
}

std::vector<std::string> BuiltinPrograms() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(QEL_BUILTIN_SHADERS))
        if (file.path().extension() == ".vert") names.push_back(file.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the order of failure messages the
    // same between runs.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShaderToolCheck, EveryBuiltinProgramTranslatesForEveryTarget) {
    const std::vector<std::string> names = BuiltinPrograms();
    // Stops here when the folder yields too few programs, since the loops below would pass without
    // checking anything.
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        GlslProgram program;
        const std::string base = std::string(QEL_BUILTIN_SHADERS) + "/" + name;
        ParseProgram(program, ReadTextFile(base + ".vert"), ReadTextFile(base + ".frag"));
        // Walks the target constants as numbers, so GLSL ES must stay the lowest and PSSL2 the
        // highest, without gaps between them.
        for (int target = SHADER_TARGET_GLSL_ES; target <= SHADER_TARGET_PSSL2; ++target) {
            for (bool fragment : {false, true}) {
                ShaderInfoSink sink;
                const std::string text = Translate(program, fragment, target, false, &sink);
                EXPECT_FALSE(text.empty()) << name << " target " << target;
                EXPECT_EQ(sink.info, "") << name << " target " << target;
                // The labels that the translator writes in place of constructs it cannot express.
                // Finding one means the text is not a valid shader, even though it is not empty.
                for (const char* label : {"ERROR", "<unknown", "Branch:", "Negate conditional"})
                    EXPECT_EQ(text.find(label), std::string::npos) << name << " target " << target << "\n" << text;
            }
        }
    }
}

TEST(ShaderToolCheck, ReferenceFrontEndAcceptsTheTranslations) {
    // Pairs each target with the language mode that its text has to satisfy. Both HLSL models
    // share one mode.
    const std::pair<int, FrontEnd> checks[] = {
        {SHADER_TARGET_GLSL_ES, FrontEnd::GlslEs},
        {SHADER_TARGET_VULKAN_GLSL, FrontEnd::Vulkan},
        {SHADER_TARGET_HLSL4, FrontEnd::Hlsl},
        {SHADER_TARGET_HLSL3, FrontEnd::Hlsl},
    };
    for (const std::string& name : BuiltinPrograms()) {
        GlslProgram program;
        const std::string base = std::string(QEL_BUILTIN_SHADERS) + "/" + name;
        ParseProgram(program, ReadTextFile(base + ".vert"), ReadTextFile(base + ".frag"));
        for (auto [target, mode] : checks) {
            for (bool fragment : {false, true}) {
                const std::string text = Translate(program, fragment, target);
                std::string log;
                EXPECT_TRUE(FrontEndAccepts(text, fragment, mode, log)) << name << " target " << target << "\n" << log << text;
            }
        }
    }
}

TEST(ShaderToolCheck, ValidatorProgramAcceptsTheTranslations) {
    ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    GlslProgram program;
    const std::string base = std::string(QEL_BUILTIN_SHADERS) + "/revAA";
    ParseProgram(program, ReadTextFile(base + ".vert"), ReadTextFile(base + ".frag"));
    // -V builds SPIR-V, -D reads the input as HLSL and -e names the entry point. The binary goes
    // to /dev/null because only the exit status counts.
    const std::pair<int, const char*> checks[] = {
        {SHADER_TARGET_GLSL_ES, ""},  // no #version: ES 1.00
        {SHADER_TARGET_VULKAN_GLSL, "-V -o /dev/null"},
        {SHADER_TARGET_HLSL4, "-D -V -e main -o /dev/null"},
    };
    for (auto [target, options] : checks) {
        for (bool fragment : {false, true}) {
            const std::string text = Translate(program, fragment, target);
            const CommandResult result = Validate(folder, text, fragment, options);
            EXPECT_EQ(result.status, 0) << "target " << target << "\n" << result.output << text;
        }
    }
}

TEST(ShaderToolCheck, ReferenceFrontEndRejectsTheUntranslatedLabels) {
    // The features fixture holds discard and a logical not, which stay labels.
    ScratchFolder folder;
    const GlslProgram& features = FixtureProgram("features");
    EXPECT_NE(Validate(folder, Translate(features, true, SHADER_TARGET_GLSL_ES), true, "").status, 0);
    std::string log;
    EXPECT_FALSE(FrontEndAccepts(Translate(features, true, SHADER_TARGET_GLSL_ES), true, FrontEnd::GlslEs, log));
    EXPECT_FALSE(FrontEndAccepts(Translate(features, true, SHADER_TARGET_HLSL4), true, FrontEnd::Hlsl, log));
    // The vertex stage of the same program holds no such label and is accepted, which shows that
    // the refusals above come from the labels.
    EXPECT_TRUE(FrontEndAccepts(Translate(features, false, SHADER_TARGET_HLSL4), false, FrontEnd::Hlsl, log)) << log;
    EXPECT_EQ(Validate(folder, Translate(features, false, SHADER_TARGET_GLSL_ES), false, "").status, 0);
    EXPECT_EQ(Validate(folder, Translate(features, false, SHADER_TARGET_VULKAN_GLSL), false, "-V -o /dev/null").status, 0);
}

} // namespace
