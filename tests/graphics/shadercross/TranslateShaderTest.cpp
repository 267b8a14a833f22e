// The driver: first lines, container entries of each target, the targets that are not
// available here, and the HLSL compile path through a stand-in compiler module. The
// suites without the module come first: once loaded, it stays loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "ShaderCrossTestSupport.h"
#include "graphics/ShaderBinary.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/TranslateShader.h"

namespace {

struct Entry {
    std::string key, stage, layout, payload;
};

// Splits one container entry; fails the test when the lengths do not add up.
Entry Split(const std::string& record) {
    Entry entry;
    size_t at = 0;
    // Returns the text up to the next semicolon and moves at behind it. Without a semicolon it
    // returns an empty string and leaves at alone; where a length is expected, std::stoul then
    // throws and the test fails.
    auto field = [&] {
        const size_t end = record.find(';', at);
        if (end == std::string::npos) return std::string();
        std::string text = record.substr(at, end - at);
        at = end + 1;
        return text;
    };
    entry.key = field();
    entry.stage = field();
    const size_t layoutLength = std::stoul(field());
    // Cut by length, because the layout has semicolons of its own. The payload length follows
    // directly, with no separator in between: in "glsl;ps;0;" the next character already belongs
    // to it.
    entry.layout = record.substr(at, layoutLength);
    at += layoutLength;
    const size_t payloadLength = std::stoul(field());
    // Takes everything that is left, so both a short payload and stray bytes behind it show up in
    // the length check.
    entry.payload = record.substr(at);
    EXPECT_EQ(entry.payload.size(), payloadLength) << record;
    return entry;
}

const GlslProgram& TranslateShaderFeatures() {
    return FixtureProgram("features");
}

TEST(TranslateShaderWithoutCompiler, TextTargetsGiveEntriesThatTheContainerReaderReads) {
    // The compiler module is missing here, and the text targets do not need it.
    ASSERT_EQ(dlopen("D3DCompiler_46.dll", RTLD_NOW | RTLD_NOLOAD), nullptr);
    struct Case {
        int target;
        const char* key;
        const char* firstLine;
    };
    for (Case c : {Case{SHADER_TARGET_GLSL_ES, "glsl", "//gl_100\n"}, Case{SHADER_TARGET_METAL, "metal", "//metal\n"},
                   Case{SHADER_TARGET_VULKAN_GLSL, "glsl", "//spirv\n#version 450\n"}}) {
        SCOPED_TRACE(c.target);
        ShaderInfoSink sink;
        const std::string vertex = Translate(TranslateShaderFeatures(), false, c.target, true, &sink);
        const Entry entry = Split(vertex);
        EXPECT_EQ(entry.key, c.key);
        EXPECT_EQ(entry.stage, "vs");
        // The sink keeps the same text that the entry carries, and a call without compile returns
        // that text bare.
        EXPECT_EQ(entry.payload, sink.debug);
        EXPECT_TRUE(entry.payload.starts_with(c.firstLine));
        EXPECT_EQ(Translate(TranslateShaderFeatures(), false, c.target), sink.debug);
        const std::string fragment = Translate(TranslateShaderFeatures(), true, c.target, true);
        EXPECT_EQ(Split(fragment).stage, "ps");

        ShaderBinaryEntry read;
        // A container is a first line followed by entries placed one after the other. The key and
        // the stage select one of them.
        ASSERT_TRUE(ReadShaderBinaryEntry("QSBIN\n" + vertex + fragment, "features", c.key, "vs", read));
        EXPECT_EQ(read.code, entry.payload);
        // The features fixture has four inputs, position, two texture coordinates and colour, in
        // the order of the layout record.
        ASSERT_EQ(read.attributes.size(), 4u);
        EXPECT_EQ(read.attributes[0].name, "aPosition");
        EXPECT_EQ(read.attributes[3].semantic, "COLOR");
    }
}

TEST(TranslateShaderWithoutCompiler, HlslCodeIsNotAvailableButItsTextIs) {
    for (int target : {SHADER_TARGET_HLSL3, SHADER_TARGET_HLSL4}) {
        ShaderInfoSink sink;
        // The capture has to start before each call and ends when the text is fetched, so it is
        // set up anew for every target.
        testing::internal::CaptureStdout();
        EXPECT_EQ(Translate(TranslateShaderFeatures(), true, target, true, &sink), "");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "No D3D compiler module found - aborting!\n");
        // An empty info tells the caller that the target is not available.
        EXPECT_EQ(sink.info, "");
        // Without compile the module is not needed, and the HLSL text comes back.
        EXPECT_NE(Translate(TranslateShaderFeatures(), true, target), "");
    }
}

TEST(TranslateShaderWithoutCompiler, ConsoleTargetsAreNotAvailable) {
    for (int target : {SHADER_TARGET_PSSL, SHADER_TARGET_PSSL2}) {
        ShaderInfoSink sink;
        EXPECT_EQ(Translate(TranslateShaderFeatures(), false, target, true, &sink), "");
        // Both console targets fail in the same quiet way as HLSL without its module: an empty
        // result and an empty info. Their text is still produced when no compile is asked for.
        EXPECT_EQ(sink.info, "");
        EXPECT_FALSE(PsslCompilerAvailable);
        EXPECT_FALSE(Pssl2CompilerAvailable);
        EXPECT_TRUE(Translate(TranslateShaderFeatures(), false, target)
                        .starts_with(target == SHADER_TARGET_PSSL ? "//pssl\n" : "//pssl2\n"));
    }
}

TEST(TranslateShader, FirstLinesAndPreamblesOfEachTarget) {
    const std::pair<int, const char*> cases[] = {
        {SHADER_TARGET_GLSL_ES, "//gl_100\n#ifdef GL_ES\nprecision mediump float;\nprecision lowp int;\n#endif\n"},
        {SHADER_TARGET_HLSL3, "//hlsl_3_0\n"},
        {SHADER_TARGET_HLSL4, "//hlsl_4_0\n"},
        {SHADER_TARGET_PSSL, "//pssl\n"},
        {SHADER_TARGET_METAL, "//metal\n#include <metal_stdlib>\n#include <metal_common>\nusing namespace metal;\n\n"},
        {SHADER_TARGET_VULKAN_GLSL, "//spirv\n#version 450\n"},
        {SHADER_TARGET_PSSL2, "//pssl2\n"},
    };
    // Only the start is compared, so a change further down in the text does not disturb this test.
    for (auto [target, start] : cases)
        EXPECT_TRUE(Translate(TranslateShaderFeatures(), true, target).starts_with(start)) << target;
}

TEST(TranslateShader, RequestedExtensionsAreEnabledForGlslEs) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "#extension GL_ARB_shader_texture_lod : enable\nvoid main() { gl_FragColor = vec4(1.0); }");
    // The extension line must follow the precision block directly, and so comes before the
    // declarations.
    EXPECT_NE(Translate(program, true, SHADER_TARGET_GLSL_ES).find("#endif\n#extension GL_ARB_shader_texture_lod : enable\n"),
              std::string::npos);
}

TEST(TranslateShader, ParseAndLinkFailuresGiveGlslangsLog) {
    GlslProgram program;
    std::string error;
    // The missing semicolon after vec4(0.0) is a syntax error, so this fails while parsing and
    // leaves no stage behind.
    EXPECT_FALSE(program.Parse("void main() { gl_Position = vec4(0.0) }", "void main() {}", error));
    EXPECT_NE(error.find("ERROR"), std::string::npos) << error;
    EXPECT_EQ(program.Stage(false), nullptr);
    // Cleared so that the next search can only match the log of the second failure.
    error.clear();
    // f is declared and called but has no body. That is valid for a single stage and fails only
    // when the program is linked, and the log names the function.
    EXPECT_FALSE(program.Parse("void f();\nvoid main() { f(); gl_Position = vec4(0.0); }", "void main() {}", error));
    EXPECT_NE(error.find("f("), std::string::npos) << error;
    // An include is refused, so a shader has to arrive as one complete source.
    EXPECT_FALSE(program.Parse("void main() {}", "#include \"other.glsl\"\nvoid main() {}", error));
}

TEST(TranslateShader, NothingWithoutTreeOrStage) {
    ShaderInfoSink sink;
    // Translate passes true for the third argument. With false the result is empty, although the
    // stage and the target are valid.
    EXPECT_EQ(
        TranslateShader(TranslateShaderFeatures().Stage(true), sink, false, SHADER_TARGET_GLSL_ES, false),
        "");
    EXPECT_EQ(TranslateShader(nullptr, sink, true, SHADER_TARGET_GLSL_ES, true), "");
    // Both 7 and -1 lie outside the known targets and give an empty result.
    EXPECT_EQ(TranslateShader(TranslateShaderFeatures().Stage(true), sink, true, 7, false), "");
    EXPECT_EQ(TranslateShader(TranslateShaderFeatures().Stage(true), sink, true, -1, false), "");
}

TEST(TranslateShader, TheTreeIsOnlyRead) {
    // Alternates the two models on one shared program. If a translation changed the tree, for
    // instance by reordering the arguments of atan, the second round would differ from the first.
    // The check at the end pins that order, with y before x.
    const std::string hlsl3 = Translate(TranslateShaderFeatures(), true, SHADER_TARGET_HLSL3);
    const std::string hlsl4 = Translate(TranslateShaderFeatures(), true, SHADER_TARGET_HLSL4);
    EXPECT_EQ(Translate(TranslateShaderFeatures(), true, SHADER_TARGET_HLSL3), hlsl3);
    EXPECT_EQ(Translate(TranslateShaderFeatures(), true, SHADER_TARGET_HLSL4), hlsl4);
    for (const std::string* text : {&hlsl3, &hlsl4})
        EXPECT_NE(text->find("atan2(input.v_uv.y, input.v_uv.x)"), std::string::npos) << *text;
}

class TranslateShaderWithCompiler : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(dlopen(QEL_FAKE_D3DCOMPILER, RTLD_NOW), nullptr) << dlerror(); }
};

TEST_F(TranslateShaderWithCompiler, HlslEntriesCarryTheCodeAndALineBreak) {
    for (int target : {SHADER_TARGET_HLSL3, SHADER_TARGET_HLSL4}) {
        SCOPED_TRACE(target);
        GlslProgram program;
        ParseProgram(program, ReadTextFile(std::string(QEL_BUILTIN_SHADERS) + "/textured.vert"),
                     ReadTextFile(std::string(QEL_BUILTIN_SHADERS) + "/textured.frag"));
        ShaderInfoSink sink;
        const std::string fragment = Translate(program, true, target, true, &sink);
        const Entry entry = Split(fragment);
        const bool model4 = target == SHADER_TARGET_HLSL4;
        EXPECT_EQ(entry.key, model4 ? "hlsl4" : "hlsl3");
        EXPECT_EQ(entry.stage, "ps");
        // The sampler takes number 0 and no room, so color starts at offset 0 with type code 4,
        // and the size is 4.
        EXPECT_EQ(entry.layout, "#_t_texel;0;5;color;0;4;#size;4;");
        // The stand-in echoes profile, entry, flags and source as its code.
        const std::string code = std::string(model4 ? "ps_4_0" : "ps_3_0") + " main 34816 0\n" + sink.debug;
        // One line break is added behind the code and is part of the payload, so the payload
        // length counts it. The listing below was made from the code alone and reports a size
        // without it.
        EXPECT_EQ(entry.payload, code + "\n");
        EXPECT_EQ(sink.disassembly, "listing of " + std::to_string(code.size()) + " bytes, flags 3");
        EXPECT_EQ(sink.info, "");

        const std::string vertex = Translate(program, false, target, true);
        EXPECT_TRUE(vertex.starts_with(model4 ? "hlsl4;vs;" : "hlsl3;vs;"));
        ShaderBinaryEntry read;
        // The vertex entry comes first, so the reader has to step over its layout and payload to
        // reach the "ps" entry.
        ASSERT_TRUE(ReadShaderBinaryEntry("QSBIN\n" + vertex + fragment, "textured", entry.key, "ps", read));
        EXPECT_EQ(read.code, code + "\n");
        EXPECT_EQ(read.constantSize, 4);
    }
}

TEST_F(TranslateShaderWithCompiler, ShaderModel3CompilesPixelPositionsHalfAPixelOff) {
    GlslProgram program;
    // The varying is deliberately called position, the name that the half-pixel shift depends on
    // in this test.
    ParseProgram(program, "attribute vec4 aPos; varying vec2 position;\n"
                          "void main() { position = aPos.xy; gl_Position = aPos; }",
                 "varying vec2 position;\nvoid main() { gl_FragColor = vec4(position.x, position.y, 0.0, 1.0); }");
    ShaderInfoSink sink;
    const std::string payload = Split(Translate(program, true, SHADER_TARGET_HLSL3, true, &sink)).payload;
    EXPECT_NE(payload.find("float4((input.position.x - 0.5), (input.position.y - 0.5), "), std::string::npos) << payload;
    // The shift is found only in the source given to the compiler. The debug text keeps the plain
    // coordinates, so for model 3 the two can differ. Model 4 compiles without a shift.
    EXPECT_NE(sink.debug.find("float4(input.position.x, input.position.y, "), std::string::npos) << sink.debug;
    EXPECT_NE(Translate(program, true, SHADER_TARGET_HLSL4, true).find("float4(input.position.x, "), std::string::npos);
}

TEST_F(TranslateShaderWithCompiler, AFailedCompileReportsTheCompilerText) {
    ShaderInfoSink sink;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Translate(TranslateShaderFeatures(), true, SHADER_TARGET_HLSL4, true, &sink), "");
    const std::string error = "shader(tmp)(1,1): error X3000: syntax error: Branch: Kill";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), error + "\n");
    // A filled info separates a failed compile from a target that is not available, where it stays
    // empty. The same message goes to standard output and to the end of the debug text, behind the
    // complete source.
    EXPECT_EQ(sink.info, error);
    EXPECT_TRUE(sink.debug.ends_with("}\n" + error));
}

TEST_F(TranslateShaderWithCompiler, TextTargetsStayTextRecords) {
    // A loaded compiler must not change the targets that are delivered as text: their payload
    // still begins with the first line of the translation.
    const Entry vulkan = Split(Translate(TranslateShaderFeatures(), true, SHADER_TARGET_VULKAN_GLSL, true));
    EXPECT_EQ(vulkan.key, "glsl");
    EXPECT_EQ(vulkan.layout, "#_t_tex;0;5;t;0;1;#size;1;");
    EXPECT_TRUE(vulkan.payload.starts_with("//spirv\n"));
    const Entry metal = Split(Translate(TranslateShaderFeatures(), true, SHADER_TARGET_METAL, true));
    EXPECT_EQ(metal.key, "metal");
    EXPECT_TRUE(metal.payload.starts_with("//metal\n"));
    // A layout length of 0 is written out, so the fields keep their positions even when there is
    // no layout.
    EXPECT_TRUE(
        Translate(TranslateShaderFeatures(), true, SHADER_TARGET_GLSL_ES, true).starts_with("glsl;ps;0;"));
    // The HLSL module does not make the console target available.
    EXPECT_EQ(Translate(TranslateShaderFeatures(), true, SHADER_TARGET_PSSL, true), "");
}

} // namespace
