// The Direct3D shader compiler found by name and one HLSL stage compiled into the container
// entry that the back ends read; driven through the tests' echoing compiler module.
#include <gtest/gtest.h>

#include <string>

#include "graphics/CompileHlslStage.h"
#include "graphics/D3DCompilerLibrary.h"
#include "graphics/ShaderBinary.h"

namespace {

const std::string kLayout = "position;2;4;POSITION;#mvp_mat;0;0;#size;16;";

// The missing module is looked up first: once loaded, the echoing module answers by its
// module name as an already loaded compiler.
TEST(CompileHlslStage, FindsTheCompilerAndWritesEachStageAsTheReaderTakesIt) {
    const D3DCompilerEntries missing = FindD3DCompiler("qel_no_such_compiler.dll");
    EXPECT_FALSE(missing.moduleFound);
    EXPECT_EQ(missing.compile, nullptr);

    const D3DCompilerEntries noEntry = FindD3DCompiler(QEL_FAKE_D3DCOMPILER, "NoSuchCompile");
    EXPECT_TRUE(noEntry.moduleFound);
    EXPECT_EQ(noEntry.compile, nullptr);
    EXPECT_NE(noEntry.disassemble, nullptr);

    const D3DCompilerEntries compiler = FindD3DCompiler(QEL_FAKE_D3DCOMPILER);
    ASSERT_NE(compiler.compile, nullptr);
    struct Case {
        bool fragment, shaderModel4;
        const char *target, *stage, *profile;
    };
    for (const Case& test :
         {Case{true, true, "hlsl4", "ps", "ps_4_0"}, Case{false, true, "hlsl4", "vs", "vs_4_0"},
          Case{false, false, "hlsl3", "vs", "vs_3_0"}}) {
        const std::string source = "float4 main() : SV_Target { return 1; }\n";
        const HlslStageCode code =
            CompileHlslStage(compiler, source, test.fragment, test.shaderModel4, kLayout);
        ShaderBinaryEntry entry;
        ASSERT_TRUE(ReadShaderBinaryEntry("QSBIN\n" + code.entry, "t", test.target, test.stage, entry))
            << test.profile;
        EXPECT_EQ(entry.code, std::string(test.profile) + " main 34816 0\n" + source + "\n");
        EXPECT_EQ(entry.constantSize, 16);
        ASSERT_EQ(entry.attributes.size(), 1u);
        EXPECT_EQ(entry.attributes[0].semantic, "POSITION");
        EXPECT_EQ(code.listing, "listing of " + std::to_string(entry.code.size() - 1) + " bytes, flags 3");
        EXPECT_TRUE(code.messages.empty());
    }

    const HlslStageCode rejected = CompileHlslStage(compiler, "// Branch: Kill\n", true, true, kLayout);
    EXPECT_TRUE(rejected.entry.empty());
    EXPECT_EQ(rejected.messages, "shader(tmp)(1,1): error X3000: syntax error: Branch: Kill");
    EXPECT_TRUE(rejected.listing.empty());
}

} // namespace
