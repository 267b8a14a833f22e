// The layout record and declarations: constant offsets and registers of shader models 4
// and 3, arrays, samplers, input entries and the semantics of the standard attributes.
#include <gtest/gtest.h>

#include "ShaderCrossTestSupport.h"
#include "graphics/shadercross/ShaderDeclarations.h"
#include "graphics/shadercross/ShaderTarget.h"

namespace {

// Checks where uniforms, samplers and stage inputs are placed, by comparing exact text. Layout
// compiles a stage and cuts the layout record out of the resulting entry, while
// ShaderLayoutContains looks for declaration lines in a plain translation. The last two tests call
// SemanticFor and AlignConstantOffset directly. A program needs both stages, so kFlatVertex fills
// the vertex side wherever only the fragment uniforms matter.
const char* const kFlatVertex = "void main() { gl_Position = vec4(0.0); }";

// The layout record of a compiled text entry: the field between the stage and the payload.
std::string Layout(const GlslProgram& program, bool fragment, int target) {
    const std::string record = Translate(program, fragment, target, true);
    // Skips the key and the stage, so that at points to the layout length. For
    // "metal;ps;27;#f;0;1;..." the first two semicolons are at 5 and 8, at becomes 9 and end 11,
    // and the 27 characters from 12 on are the record. The record holds semicolons itself, so it
    // has to be cut by its length and not by the next separator.
    size_t at = record.find(';', record.find(';') + 1) + 1;
    const size_t end = record.find(';', at);
    return record.substr(end + 1, std::stoul(record.substr(at, end - at)));
}

bool ShaderLayoutContains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Three components still fit behind one scalar in model 4: f takes 0, v takes 1 to 3 and c starts
// the next register at 4, which gives size 8. Model 3 starts a register for each of the three, so
// the size is 3 * 4 = 12.
TEST(ShaderLayout, ScalarVectorAndFourVectorInBothShaderModels) {
    GlslProgram program;
    ParseProgram(program, kFlatVertex,
                 "uniform float f;\nuniform vec3 v;\nuniform vec4 c;\n"
                 "void main() { gl_FragColor = c + vec4(v, f); }\n");
    // Metal and Vulkan-style GLSL are text entries, so their layout shows what model 4 places.
    EXPECT_EQ(Layout(program, true, SHADER_TARGET_METAL), "#f;0;1;v;1;3;c;4;4;#size;8;");
    const std::string model4 = Translate(program, true, SHADER_TARGET_HLSL4);
    EXPECT_TRUE(ShaderLayoutContains(
        model4, "//size 8\ncbuffer constants\n{\n  float f;\n  float3 v;\n  float4 c;\n}\n"))
        << model4;

    const std::string model3 = Translate(program, true, SHADER_TARGET_HLSL3);
    EXPECT_TRUE(ShaderLayoutContains(
        model3, "//size 12\nfloat f : register(c0);\nfloat3 v : register(c1);\nfloat4 c : register(c2);\n"))
        << model3;
}

TEST(ShaderLayout, ShaderModel3RecordPlacesEveryValueInItsOwnRegister) {
    // No text target runs shader model 3, so its record is read from a compile through the
    // declarations: the registers written must equal the record's offsets divided by 4.
    GlslProgram program;
    // A mat4 fills four registers and a mat3 three, so f is c0, m is c1 to c4, w is c5, r is c6 to
    // c8 and c is c9. That makes ten registers, or size 40.
    ParseProgram(program, kFlatVertex,
                 "uniform float f;\nuniform mat4 m;\nuniform vec2 w;\nuniform mat3 r;\nuniform vec4 c;\n"
                 "void main() { gl_FragColor = m * c + vec4(r * vec3(w, f), 1.0); }\n");
    const std::string model3 = Translate(program, true, SHADER_TARGET_HLSL3);
    EXPECT_TRUE(ShaderLayoutContains(
        model3, "float f : register(c0);\ncolumn_major matrix m : register(c1);\n"
                "float2 w : register(c5);\nfloat3x3 r : register(c6);\nfloat4 c : register(c9);\n"))
        << model3;
    EXPECT_TRUE(ShaderLayoutContains(model3, "//size 40\n")) << model3;
    // The packing rules reach the same places for this mix: m moves from 1 to 4, w follows at 20,
    // r moves from 22 to 24 and c lands at 36 after the 12 components of r. Divided by 4 these are
    // registers 0, 1, 5, 6 and 9.
    EXPECT_EQ(Layout(program, true, SHADER_TARGET_METAL), "#f;0;1;m;4;0;w;20;2;r;24;0;c;36;4;#size;40;");
}

TEST(ShaderLayout, ArrayElementsHaveNoTypeCode) {
    GlslProgram program;
    ParseProgram(program, kFlatVertex, "uniform vec4 c[2];\nuniform int n;\nvoid main() { gl_FragColor = c[0] + c[1] * float(n); }\n");
    // Each element is listed by name and offset alone, while n has the offset 8 followed by its
    // type code 6. A reader of the record therefore cannot assume three fields for every constant.
    EXPECT_EQ(Layout(program, true, SHADER_TARGET_METAL), "#c[0];0;c[1];4;n;8;6;#size;9;");
    EXPECT_TRUE(
        ShaderLayoutContains(Translate(program, true, SHADER_TARGET_HLSL4), "  float4 c[2];\n  int n;\n"));
    EXPECT_TRUE(
        ShaderLayoutContains(Translate(program, true, SHADER_TARGET_GLSL_ES), "uniform vec4 c[2];\n"));
}

TEST(ShaderLayout, SamplersTakeNoRoomAndAreNumbered) {
    GlslProgram program;
    ParseProgram(program, kFlatVertex,
                 "uniform sampler2D a;\nuniform float f;\nuniform sampler2D b;\n"
                 "void main() { gl_FragColor = texture2D(a, vec2(f)) + texture2D(b, vec2(0.0)); }\n");
    // A sampler is written with the prefix _t_, its number in place of an offset, and type code 5.
    // It does not advance the offset, so f sits at 0 between the two samplers and the size is 1.
    EXPECT_EQ(Layout(program, true, SHADER_TARGET_METAL), "#_t_a;0;5;f;0;1;_t_b;1;5;#size;1;");
    EXPECT_TRUE(ShaderLayoutContains(Translate(program, true, SHADER_TARGET_HLSL4),
                                     "SamplerState a_samp : register(s0);\nTexture2D a : register(t0);\n"
                                     "SamplerState b_samp : register(s1);\nTexture2D b : register(t1);\n"));
    EXPECT_TRUE(ShaderLayoutContains(Translate(program, true, SHADER_TARGET_HLSL3),
                                     "sampler a : register(s0);\nsampler b : register(s1);\n"));
    // Vulkan bindings share one number space with the uniform block, which takes binding 1, so
    // samplers 0 and 1 become bindings 2 and 3.
    EXPECT_TRUE(ShaderLayoutContains(
        Translate(program, true, SHADER_TARGET_VULKAN_GLSL),
        "layout (binding = 2) uniform sampler2D a;\nlayout (binding = 3) uniform sampler2D b;\n"));
}

// An input entry reads name, component count, component type, semantic. The count comes from the
// attribute, so the vec2 aTexCoord gives 2. The constants follow after a '#', which the GLSL ES
// record does not have.
TEST(ShaderLayout, InputEntriesOfTheVertexStage) {
    const GlslProgram& features = FixtureProgram("features");
    // GLSL ES: only the inputs, colour read as floats too.
    EXPECT_EQ(Layout(features, false, SHADER_TARGET_GLSL_ES),
              "aPosition;4;4;POSITION;aTexCoord;2;4;TEXCOORD;aUV2;2;4;TEXCOORD1;aColor;4;4;COLOR;");
    // Only the type of aColor differs from the GLSL ES record: 1 here, 4 there. The HLSL text
    // below matches this by declaring the colour as uint4.
    EXPECT_EQ(Layout(features, false, SHADER_TARGET_METAL),
              "aPosition;4;4;POSITION;aTexCoord;2;4;TEXCOORD;aUV2;2;4;TEXCOORD1;aColor;4;1;COLOR;#m;0;0;#size;16;");
    const std::string model4 = Translate(features, false, SHADER_TARGET_HLSL4);
    EXPECT_TRUE(ShaderLayoutContains(model4, "  uint4 aColor : COLOR;\n")) << model4;
    EXPECT_TRUE(ShaderLayoutContains(
        model4, "struct VS_OUTPUT\n{\n  float4 Position : SV_POSITION;\n  float2 v_uv : TEXCOORD;\n"
                "  float4 v_color : COLOR;\n};\n"))
        << model4;
    const std::string pssl = Translate(features, false, SHADER_TARGET_PSSL);
    EXPECT_TRUE(ShaderLayoutContains(pssl, "ConstantBuffer constants\n{\n")) << pssl;
    // PSSL numbers the first texture coordinate as TEXCOORD0, where HLSL writes a plain TEXCOORD.
    // The varyings of the output struct follow the same rule.
    EXPECT_TRUE(ShaderLayoutContains(
        pssl,
        "  float4 aPosition : S_POSITION;\n  float2 aTexCoord : TEXCOORD0;\n  float2 aUV2 : TEXCOORD1;\n"))
        << pssl;
    EXPECT_TRUE(ShaderLayoutContains(pssl, "  float4 Position : S_POSITION;\n  float2 v_uv : TEXCOORD0;\n"))
        << pssl;
    const std::string es = Translate(features, false, SHADER_TARGET_GLSL_ES);
    EXPECT_TRUE(ShaderLayoutContains(es, "uniform mat4 m;\nattribute vec4 aPosition;\n")) << es;
    EXPECT_TRUE(ShaderLayoutContains(es, "varying vec2 v_uv;\nvarying vec4 v_color;\n")) << es;
}

TEST(ShaderLayout, FragmentStageHasNoInputSection) {
    const GlslProgram& features = FixtureProgram("features");
    // The GLSL ES record holds nothing but inputs, and a fragment stage lists none, so the record
    // has length 0.
    EXPECT_EQ(Layout(features, true, SHADER_TARGET_GLSL_ES), "");
    EXPECT_EQ(Layout(features, true, SHADER_TARGET_METAL), "#_t_tex;0;5;t;0;1;#size;1;");
    EXPECT_FALSE(ShaderLayoutContains(Translate(features, true, SHADER_TARGET_HLSL4), "//Input Layout:"));
}

TEST(ShaderLayout, VulkanBlockIsNeverEmpty) {
    GlslProgram program;
    ParseProgram(program, kFlatVertex, "void main() { gl_FragColor = vec4(1.0); }");
    const std::string text = Translate(program, true, SHADER_TARGET_VULKAN_GLSL);
    // GLSL does not allow a block without members, so a program without uniforms gets a filler
    // integer.
    EXPECT_TRUE(ShaderLayoutContains(text, "layout (binding = 1) uniform buf {\n  int empty;\n} ubuf;\n"))
        << text;
    EXPECT_TRUE(ShaderLayoutContains(text, "layout (location = 0) out vec4 uFragColor;\n")) << text;
}

TEST(ShaderLayout, SemanticsOfTheStandardNames) {
    struct Case {
        const char* name;
        bool pssl;
        // Turns a position into POSITION1; only the vPosition row sets it.
        bool secondPosition;
        const char* semantic;
    };
    const Case cases[] = {
        {"aPosition", false, false, "POSITION"}, {"aPosition", true, false, "S_POSITION"},
        {"vPosition", false, true, "POSITION1"}, {"position", false, false, "POSITION"},
        {"aColor", false, false, "COLOR"},       {"aNormal", false, false, "NORMAL"},
        {"aWeights", false, false, "BLENDWEIGHT"}, {"aIndices", false, false, "BLENDINDICES"},
        {"uv", false, false, "TEXCOORD"},        {"uv", true, false, "TEXCOORD0"},
        {"aTexCoord", false, false, "TEXCOORD"}, {"tint", false, false, "TEXCOORD"},
        {"v_centre", false, false, "TEXCOORD"},
    };
    for (const Case& c : cases) {
        // A fresh counter for each row, so a texture coordinate is always the first of its stage.
        // Names that match no standard attribute, such as tint, count as texture coordinates too.
        int texCoords = 0;
        EXPECT_EQ(SemanticFor(c.name, c.pssl, texCoords, c.secondPosition), c.semantic) << c.name;
    }
    // Later texture coordinates are numbered from 1, for PSSL too.
    for (bool pssl : {false, true}) {
        int texCoords = 0;
        // Called for its effect on the counter, which it raises from 0 to 1. The next two calls
        // then return numbers 1 and 2 and leave the counter at 3.
        SemanticFor("aTexCoord", pssl, texCoords, false);
        EXPECT_EQ(SemanticFor("aUV2", pssl, texCoords, false), "TEXCOORD1");
        EXPECT_EQ(SemanticFor("extra", pssl, texCoords, false), "TEXCOORD2");
        EXPECT_EQ(texCoords, 3);
    }
}

TEST(ShaderLayout, AlignmentKeepsValuesInsideOneRegister) {
    struct Case {
        // Offsets and sizes count components, four to a register.
        int offset, alignClass, size, placed;
    };
    // An offset of 2 leaves two free components, so a size of 3 moves to 4, while a size of 2
    // stays. Class 4 rounds up to a multiple of 4 whatever the size: 1 becomes 4, and 4 stays.
    const Case cases[] = {
        {1, 1, 1, 1},  {3, 1, 1, 3},   // scalars never move
        {1, 1, 3, 1},  {2, 1, 3, 4},   // three components move when fewer remain
        {1, 4, 4, 4},  {4, 4, 16, 4},  // four components and matrices start a register
        {2, 1, 2, 2},  {3, 1, 2, 4},   // two components never straddle a register
        {1, 4, 4, 4},  {5, 1, 4, 8},   // shader model 3 passes size 4 for everything
        {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignConstantOffset(c.offset, c.alignClass, c.size), c.placed)
            << c.offset << " " << c.alignClass << " " << c.size;
}

} // namespace
