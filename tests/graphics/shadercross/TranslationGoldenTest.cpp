// Golden texts of the tree translation per target: lookups, products, built-in functions,
// integer vectors, loops, declarations by first assignment and the untranslated labels.
#include <gtest/gtest.h>

#include "ShaderCrossTestSupport.h"
#include "graphics/shadercross/ShaderTarget.h"

namespace {

// Compares translated text with expected text, character for character. The table kPresent holds
// lines that must appear when the shared features fixture is translated for a target, and the
// first test walks through it. The later tests parse small programs of their own, each built round
// one rule of the translator, and search the result for the lines that show it. Spaces and line
// breaks are part of what is compared, so a change of indentation fails here too.
const GlslProgram& TranslationGoldenFeatures() {
    return FixtureProgram("features");
}

// One expectation: translating the chosen stage for the target must give a text that contains this
// piece.
struct Golden {
    int target;
    // True selects the fragment stage and false the vertex stage.
    bool fragment;
    // Searched for as it stands, so leading spaces and line breaks count. A piece may cover
    // several lines, which also fixes their order.
    const char* text;
};

bool TranslationGoldenContains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Lines of the features fixture as each target must write them.
const Golden kPresent[] = {
    // Texture lookups.
    {SHADER_TARGET_GLSL_ES, true, "   vec4 c = texture2D(tex, v_uv);\n"},
    {SHADER_TARGET_HLSL3, true, "   float4 c = tex2D(tex, input.v_uv);\n"},
    {SHADER_TARGET_HLSL4, true, "   float4 c = tex.Sample(tex_samp, input.v_uv);\n"},
    {SHADER_TARGET_PSSL, true, "   float4 c = tex.Sample(tex_samp, input.v_uv);\n"},
    {SHADER_TARGET_METAL, true, "   float4 c = tex.sample(tex_samp, input.v_uv);\n"},
    {SHADER_TARGET_VULKAN_GLSL, true, "   vec4 c = texture(tex, v_uv);\n"},
    // The matrix product: a row vector times the matrix in HLSL.
    {SHADER_TARGET_GLSL_ES, false, "  gl_Position = (m * aPosition);\n"},
    {SHADER_TARGET_HLSL3, false, "  output.Position = mul(input.aPosition,m);\n"},
    {SHADER_TARGET_HLSL4, false, "  output.Position = mul(input.aPosition,m);\n"},
    {SHADER_TARGET_METAL, false, "  output.Position = (constants.m * aPosition);\n"},
    {SHADER_TARGET_VULKAN_GLSL, false, "  gl_Position = (ubuf.m * aPosition);\n"},
    // fract and mix.
    {SHADER_TARGET_GLSL_ES, true, "float y = fract(x);"},
    {SHADER_TARGET_HLSL3, true, "float y = frac(x);"},
    {SHADER_TARGET_HLSL4, true, "float y = frac(x);"},
    {SHADER_TARGET_PSSL2, true, "float y = frac(x);"},
    {SHADER_TARGET_METAL, true, "float y = fract(x);"},
    {SHADER_TARGET_VULKAN_GLSL, true, "float y = fract(x);"},
    {SHADER_TARGET_GLSL_ES, true, "c.xyz = mix(c.xyz, v_color.xyz, wave(a));\n"},
    {SHADER_TARGET_HLSL4, true, "c.xyz = lerp(c.xyz, input.v_color.xyz, wave(a));\n"},
    {SHADER_TARGET_PSSL, true, "c.xyz = lerp(c.xyz, input.v_color.xyz, wave(a));\n"},
    {SHADER_TARGET_METAL, true, "c.xyz = mix(c.xyz, input.v_color.xyz, wave(a, tex, tex_samp, constants));\n"},
    // pow of the absolute value, atan2 with y first.
    {SHADER_TARGET_GLSL_ES, true, "float p = pow(abs(c.x), t);"},
    {SHADER_TARGET_HLSL4, true, "float p = pow(abs(c.x), t);"},
    {SHADER_TARGET_METAL, true, "float p = pow(abs(c.x), constants.t);"},
    {SHADER_TARGET_VULKAN_GLSL, true, "float p = pow(abs(c.x), ubuf.t);"},
    {SHADER_TARGET_GLSL_ES, true, "float a = atan(v_uv.y, v_uv.x);"},
    {SHADER_TARGET_HLSL3, true, "float a = atan2(input.v_uv.y, input.v_uv.x);"},
    {SHADER_TARGET_PSSL2, true, "float a = atan2(input.v_uv.y, input.v_uv.x);"},
    // Integer vectors and their conversions.
    {SHADER_TARGET_GLSL_ES, true, "ivec2 cell = ivec2((v_uv * 8.000000));"},
    {SHADER_TARGET_VULKAN_GLSL, true, "ivec2 cell = ivec2((v_uv * 8.000000));"},
    {SHADER_TARGET_HLSL4, true, "int2 cell = int2((input.v_uv * 8.000000));"},
    {SHADER_TARGET_METAL, true, "int2 cell = int2((input.v_uv * 8.000000));"},
    // Vector constants.
    {SHADER_TARGET_GLSL_ES, true, "vec2 half2 = vec2(0.500000, 0.250000);"},
    {SHADER_TARGET_HLSL3, true, "float2 half2 = float2(0.500000, 0.250000);"},
    // do-while with its compound assignment.
    {SHADER_TARGET_GLSL_ES, true, "  do\n  {\n     i += 1.000000;\n  } while((i < t));\n"},
    {SHADER_TARGET_HLSL4, true, "  do\n  {\n     i += 1.000000;\n  } while((i < t));\n"},
    // A local declared by its first assignment; the next assignment writes no type.
    {SHADER_TARGET_GLSL_ES, true, "float wave(float x)\n{\n   float y = fract(x);\n  y = (y * 2.000000);\n  return y;\n}\n"},
    // Untranslated constructs stay labels, in every target.
    {SHADER_TARGET_GLSL_ES, true, "  {\n    Branch: Kill\n  }\n"},
    {SHADER_TARGET_HLSL4, true, "  {\n    Branch: Kill\n  }\n"},
    {SHADER_TARGET_GLSL_ES, true, "  if(Negate conditional ( temp bool)\ndark)\n"},
    // A conditional expression inside an assignment, an if statement with braces.
    {SHADER_TARGET_GLSL_ES, true, "gl_FragColor = vec4((c.xyz * ((float(cell.x) > 2.000000) ? p : i)), c.w);\n"},
    {SHADER_TARGET_HLSL4, true, "outColor = float4((c.xyz * ((float(cell.x) > 2.000000) ? p : i)), c.w);\n"},
    {SHADER_TARGET_VULKAN_GLSL, true, "uFragColor = vec4((c.xyz * ((float(cell.x) > 2.000000) ? p : i)), c.w);\n"},
    {SHADER_TARGET_GLSL_ES, true, "  if((c.w < 0.010000))\n  {\n"},
    // Entry points.
    {SHADER_TARGET_HLSL4, true, "float4 main(PS_INPUT input) : SV_TARGET\n{\n  float4 outColor;\n"},
    {SHADER_TARGET_PSSL, true, "float4 main(PS_INPUT input) : S_TARGET_OUTPUT\n{\n  float4 outColor;\n"},
    {SHADER_TARGET_HLSL4, true, "  return outColor;\n}\n"},
    {SHADER_TARGET_HLSL4, false, "VS_OUTPUT main(VS_INPUT input)\n{\n  VS_OUTPUT output;\n"},
    {SHADER_TARGET_VULKAN_GLSL, true, "void main()\n{\n"},
    {SHADER_TARGET_METAL, true, "fragment float4 fs_func(PS_INPUT input [[stage_in]],\n    constant Constants &constants "
                                "[[buffer(2)]],\n  texture2d<float, access::sample> tex [[texture(0)]],\n  sampler "
                                "tex_samp [[sampler(0)]])\n{\n  float4 outColor;\n"},
    {SHADER_TARGET_METAL, true, "float wave(float x, texture2d<float, access::sample> tex,\n  sampler tex_samp ,\n  "
                                "constant Constants &constants)\n{\n"},
};

TEST(TranslationGolden, EachTargetWritesTheFixtureAsExpected) {
    for (const Golden& golden : kPresent) {
        // Each row is translated anew from the one cached program, so rows do not depend on their
        // order and can be added or removed freely. The whole text is printed on failure, because
        // a missing piece alone does not show what was written instead.
        const std::string text = Translate(TranslationGoldenFeatures(), golden.fragment, golden.target);
        EXPECT_TRUE(TranslationGoldenContains(text, golden.text)) << "target " << golden.target << " wants\n"
                                                                  << golden.text << "\nin\n"
                                                                  << text;
    }
}

TEST(TranslationGolden, GlslNamesStayInTheGlslTargets) {
    const std::string es = Translate(TranslationGoldenFeatures(), true, SHADER_TARGET_GLSL_ES);
    // Several names carry their opening bracket to keep the search exact: "frac(" does not match
    // inside "fract(", which is correct in this target. Names without a bracket also catch longer
    // ones, as "int2" does with "uint2".
    for (const char* hlsl : {"outColor", "input.", "lerp(", "frac(", "atan2(", "float4", "int2"})
        EXPECT_FALSE(TranslationGoldenContains(es, hlsl)) << hlsl;
    const std::string hlsl = Translate(TranslationGoldenFeatures(), true, SHADER_TARGET_HLSL4);
    // The reverse check. Here "vec4" covers "ivec4" as well, so no GLSL vector type of four
    // components can slip through.
    for (const char* glsl : {"gl_FragColor", "texture2D(", "mix(", "fract(", "vec4", "ivec2"})
        EXPECT_FALSE(TranslationGoldenContains(hlsl, glsl)) << glsl;
}

// The only test here that fixes a complete text. It catches what the searches for single pieces
// cannot: the order of the sections, the blank lines between them and anything written in
// addition.
TEST(TranslationGolden, WholeTextOfTheTexturedProgram) {
    GlslProgram program;
    ParseProgram(program, ReadTextFile(std::string(QEL_BUILTIN_SHADERS) + "/textured.vert"),
                 ReadTextFile(std::string(QEL_BUILTIN_SHADERS) + "/textured.frag"));
    EXPECT_EQ(Translate(program, true, SHADER_TARGET_GLSL_ES),
              "//gl_100\n#ifdef GL_ES\nprecision mediump float;\nprecision lowp int;\n#endif\n"
              "uniform sampler2D texel;\nuniform vec4 color;\nvarying vec2 v_uv;\n\n"
              "void main()\n{\n  gl_FragColor = (texture2D(texel, v_uv) * color);\n}\n");
    // The matrix takes 16 components and depth one more, and the total of 17 is rounded up to
    // whole registers, which gives the size 20. The inputs appear twice, as comment lines at the
    // top and as the members of VS_INPUT. The body writes to a local output struct, which has to
    // be returned at the end.
    EXPECT_EQ(Translate(program, false, SHADER_TARGET_HLSL4),
              "//hlsl_4_0\n//Input Layout:\n//float2 position POSITION\n//float2 uv TEXCOORD\n\n"
              "//Constant Layout:\n//size 20\ncbuffer constants\n{\n  column_major matrix mvp_mat;\n  float depth;\n}\n\n"
              "struct VS_INPUT\n{\n  float2 position : POSITION;\n  float2 uv : TEXCOORD;\n};\n"
              "struct VS_OUTPUT\n{\n  float4 Position : SV_POSITION;\n  float2 v_uv : TEXCOORD;\n};\n\n"
              "VS_OUTPUT main(VS_INPUT input)\n{\n  VS_OUTPUT output;\n  output.v_uv = input.uv;\n"
              "  output.Position = mul(float4(input.position, depth, 1.000000),mvp_mat);\n  return output;\n}\n");
}

// The same kind of tree node, a function call, appears here once as a statement of its own and
// once as the right side of an assignment. Only its place decides how the text has to end.
TEST(TranslationGolden, StatementsAndExpressionsEndDifferently) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform vec4 c;\n"
                 "vec4 shade(vec4 x) { return x * 0.5; }\n"
                 "void touch(inout vec4 x) { x.r = 1.0; }\n"
                 "void main() {\n"
                 "  vec4 v = c;\n"
                 "  touch(v);\n"
                 "  for (int i = 0; i < 2; i++) { v = shade(v); }\n"
                 "  gl_FragColor = v;\n"
                 "}\n");
    const std::string text = Translate(program, true, SHADER_TARGET_GLSL_ES);
    // A call as a statement ends with ";\n", inside an assignment with ")".
    EXPECT_TRUE(TranslationGoldenContains(text, "  touch(v);\n")) << text;
    // The semicolon belongs to the assignment. If the call added its own, the text would hold two
    // of them or break the line in the middle.
    EXPECT_TRUE(TranslationGoldenContains(text, "v = shade(v);\n")) << text;
    // A for loop is its initialiser and a while loop with the increment at its end.
    EXPECT_TRUE(TranslationGoldenContains(
        text, "int i = 0;\n   while((i < 2))\n   {\n      v = shade(v);\n     i++;\n   }\n"))
        << text;
    EXPECT_TRUE(TranslationGoldenContains(text, "void touch(vec4 x)\n{\n")) << text;
}

// half1(u) is used as an argument of another call and as part of a condition. In neither place may
// it end like a statement, although the call of keep around it does.
TEST(TranslationGolden, CallsInsideConditionsAndArgumentsStayExpressions) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform float u;\n"
                 "float half1(float x) { return x * 0.5; }\n"
                 "void keep(float x) { }\n"
                 "void main() {\n"
                 "  keep(half1(u));\n"
                 "  if (half1(u) > 0.25) gl_FragColor = vec4(1.0); else gl_FragColor = vec4(0.0);\n"
                 "}\n");
    const std::string text = Translate(program, true, SHADER_TARGET_GLSL_ES);
    EXPECT_TRUE(TranslationGoldenContains(text, "  keep(half1(u));\n")) << text;
    // The comparison brings its own brackets and the if statement adds another pair, so two are
    // expected on each side. The constant 0.25 is written with six decimals.
    EXPECT_TRUE(TranslationGoldenContains(text, "  if((half1(u) > 0.250000))\n")) << text;
}

TEST(TranslationGolden, ParametersLeaveWithTheirFunction) {
    // A parameter's name used as a local of a later function is declared there again.
    GlslProgram program;
    // The name d is a parameter of twice and then a local of main. Names already declared get no
    // type when they are assigned, so the translator has to forget the parameters at the end of
    // each function. If it kept d, main would assign to a variable that was never declared.
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform float u;\n"
                 "float twice(float d) { return d * 2.0; }\n"
                 "void main() { float d = twice(u); gl_FragColor = vec4(d); }\n");
    const std::string text = Translate(program, true, SHADER_TARGET_HLSL4);
    EXPECT_TRUE(TranslationGoldenContains(text, "float twice(float d)\n{\n")) << text;
    // The type in front of d is the point of the test: it shows that the assignment in main counts
    // as the first one.
    EXPECT_TRUE(TranslationGoldenContains(text, "float d = twice(u);\n")) << text;
}

// Usually the first assignment carries the type. Here it lies inside the braces of the if
// statement, where a declaration would end with the block, and both the else branch and the last
// line would use an unknown name. The declaration therefore has to stand before the branch.
TEST(TranslationGolden, LocalsFirstAssignedInABranchAreDeclaredBeforeIt) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform float f;\n"
                 "void main() {\n"
                 "  vec4 picked;\n"
                 "  if (f > 0.5) { picked = vec4(1.0); } else { picked = vec4(f); }\n"
                 "  gl_FragColor = picked;\n"
                 "}\n");
    const std::string es = Translate(program, true, SHADER_TARGET_GLSL_ES);
    // The piece runs from the opening brace to the if, so nothing else can stand between the
    // declaration and the branch.
    EXPECT_TRUE(TranslationGoldenContains(es, "void main()\n{\n  vec4 picked;\n  if(")) << es;
    // Two spellings are accepted, with the scalar repeated for each component or given once, since
    // both build the same vector.
    EXPECT_TRUE(TranslationGoldenContains(es, "     picked = vec4(f, f, f, f);\n") ||
                TranslationGoldenContains(es, "picked = vec4(f)"))
        << es;
    // Neither branch may declare the name again, because that would hide the outer variable and
    // leave it without a value.
    EXPECT_FALSE(TranslationGoldenContains(es, "vec4 picked =")) << es;
    // In HLSL the result variable outColor is declared first, and the locals that were moved out
    // of a branch follow it.
    EXPECT_TRUE(TranslationGoldenContains(Translate(program, true, SHADER_TARGET_HLSL4),
                                          "{\n  float4 outColor;\n  float4 picked;\n"));
}

// In HLSL a comparison of vectors gives one result per component, while a condition needs a single
// one. For (1, 2, 3) and (1, 0, 3) the result of == is true, false, true: all() makes that false.
// The result of != is false, true, false, and any() makes that true.
TEST(TranslationGolden, VectorComparisonsCompareTheWholeVector) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform vec3 a;\nuniform vec3 b;\n"
                 "void main() { if (a == b) gl_FragColor = vec4(1.0); if (a != b) gl_FragColor = vec4(0.0); }\n");
    const std::string hlsl = Translate(program, true, SHADER_TARGET_HLSL4);
    EXPECT_TRUE(TranslationGoldenContains(hlsl, "if(all(a == b))")) << hlsl;
    EXPECT_TRUE(TranslationGoldenContains(hlsl, "if(any(a != b))")) << hlsl;
    // GLSL compares whole vectors with == and gives one bool, so nothing is wrapped round it
    // there.
    EXPECT_TRUE(TranslationGoldenContains(Translate(program, true, SHADER_TARGET_GLSL_ES), "if((a == b))"));
}

// The four constants cover both sides of the rule. 0.25 and 2.0 are exact with six decimals.
// 0.0000001 would become 0.000000 and lose its value altogether.
TEST(TranslationGolden, ConstantsKeepTheirValue) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform float f;\n"
                 "void main() { gl_FragColor = vec4(f / 6.2831853, f + 0.0000001, f * 0.25, f - 2.0); }\n");
    const std::string text = Translate(program, true, SHADER_TARGET_GLSL_ES);
    // Six decimals where they keep the value, more where they would change it.
    EXPECT_TRUE(TranslationGoldenContains(text, "(f / 6.2831855)")) << text;
    EXPECT_TRUE(TranslationGoldenContains(text, "(f + 0.0000001)")) << text;
    EXPECT_TRUE(TranslationGoldenContains(text, "(f * 0.250000)")) << text;
    EXPECT_TRUE(TranslationGoldenContains(text, "(f - 2.000000)")) << text;
}

TEST(TranslationGolden, UnsupportedBuiltinsWriteTheirLabelAndArguments) {
    GlslProgram program;
    ParseProgram(program, "void main() { gl_Position = vec4(0.0); }",
                 "uniform vec3 i;\nuniform vec3 n;\n"
                 "void main() { gl_FragColor = vec4(refract(i, n, 0.5), 1.0); }\n");
    const std::string text = Translate(program, true, SHADER_TARGET_HLSL4);
    // The arguments are translated as usual, which the constant 0.500000 shows. The text then ends
    // with a line break, even though the call stands inside a constructor.
    EXPECT_TRUE(TranslationGoldenContains(text, "refract(i, n, 0.500000)\n")) << text;
}

} // namespace
