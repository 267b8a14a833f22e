// Compile-and-store of the shaders workspace: the compiled text written only when it changed,
// a failure keeping the stored text, two views editing their own shaders in turn, and the log
// naming the targets written.
#include <gtest/gtest.h>

#include "editor/workspaces/ShaderWorkspaceState.h"
#include "graphics/CompiledShaderText.h"
#include "graphics/ShaderBinary.h"
#include "graphics/shadercross/CompileShaderProgram.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Shared by the tests and by ExpectCompiledFrom, so two compilations differ in their fragment
// source alone.
const std::string kVertex = "attribute vec4 aPosition;\nvoid main() { gl_Position = aPosition; }\n";

std::string Fragment(const char* colour) {
    return std::string("void main() { gl_FragColor = ") + colour + "; }\n";
}

class ShaderWorkspaceStateTest : public EditorCommandTest {
protected:
    TQelObjRef NewShader(const char* name) {
        TQelObjRef shader =
            game.CreateObject(TableId::Shaders, game.GetGameObject(), XmlId::GameShaderLinks, false);
        shader.SetName(TUtf8String(name));
        return shader;
    }
    // Unpacks the stored text and returns the code of its glsl "ps" entry, or an empty string when
    // there is no such entry to read. It serves as the failure message of ExpectCompiledFrom,
    // where the readable source says more than the encoded text.
    static std::string GlslFragmentOf(const TQelObjRef& shader) {
        ShaderBinaryEntry entry;
        if (!ReadShaderBinaryEntry(DecodeCompiledShaderText(shader.GetString(XmlId::ShaderCompiled).ToUtf8()),
                                   "test", "glsl", "ps", entry))
            return "";
        return entry.code;
    }
    // The stored text is the compilation of exactly these sources.
    static void ExpectCompiledFrom(const TQelObjRef& shader, const std::string& fragment) {
        // Compiles the sources afresh and compares the whole stored text, so it relies on equal
        // sources giving equal output. CompileShaderProgram takes the fragment first and the
        // vertex source second.
        EXPECT_EQ(shader.GetString(XmlId::ShaderCompiled).ToUtf8(),
                  CompileShaderProgram(fragment, kVertex).result)
            << GlslFragmentOf(shader);
    }
};

TEST_F(ShaderWorkspaceStateTest, StoresTheCompiledTextOnlyWhenItChanges) {
    ShaderWorkspaceState view;
    const TQelObjRef shader = NewShader("Tint");
    view.SetShader(shader);
    // Clears whatever creating and naming the shader did to the flag, so that a set flag
    // afterwards can be put down to Compile storing its result.
    game.SetModified(false);
    ShaderCompileDisplay shown = view.Compile(Fragment("vec4(1.0, 0.5, 0.0, 1.0)"), kVertex);
    ASSERT_TRUE(shown.ok) << shown.log;
    EXPECT_TRUE(game.IsModified());
    ExpectCompiledFrom(shader, Fragment("vec4(1.0, 0.5, 0.0, 1.0)"));
    EXPECT_TRUE(shown.output.starts_with("//gl_100\n"));

    // The same sources again: nothing is written.
    game.SetModified(false);
    EXPECT_TRUE(view.Compile(Fragment("vec4(1.0, 0.5, 0.0, 1.0)"), kVertex).ok);
    EXPECT_FALSE(game.IsModified());

    // A syntax error shows glslang's message and keeps the stored text.
    const wxString stored = shader.GetString(XmlId::ShaderCompiled);
    shown = view.Compile("void main() { gl_FragColor = ; }\n", kVertex);
    EXPECT_FALSE(shown.ok);
    EXPECT_NE(shown.log.find("ERROR"), std::string::npos) << shown.log;
    EXPECT_EQ(shader.GetString(XmlId::ShaderCompiled), stored);
    // The flag has been clear since before the repeated compile, so this covers the failed one as
    // well.
    EXPECT_FALSE(game.IsModified());
}

TEST_F(ShaderWorkspaceStateTest, TwoViewsEditedInTurnKeepTheirOwnShaders) {
    ShaderWorkspaceState left, right;
    const TQelObjRef red = NewShader("Red"), blue = NewShader("Blue");
    left.SetShader(red);
    right.SetShader(blue);
    ASSERT_TRUE(left.Compile(Fragment("vec4(1.0, 0.0, 0.0, 1.0)"), kVertex).ok);
    ASSERT_TRUE(right.Compile(Fragment("vec4(0.0, 0.0, 1.0, 1.0)"), kVertex).ok);
    // Going back to the left view after the right one has compiled is the point of the test: if
    // the views shared a current shader, this text would land in blue and red would keep its first
    // colour.
    ASSERT_TRUE(left.Compile(Fragment("vec4(0.5, 0.0, 0.0, 1.0)"), kVertex).ok);
    ExpectCompiledFrom(red, Fragment("vec4(0.5, 0.0, 0.0, 1.0)"));
    ExpectCompiledFrom(blue, Fragment("vec4(0.0, 0.0, 1.0, 1.0)"));
    // A closed view lets its shader go; the other goes on.
    left.Release();
    // Release empties the view's reference but leaves the shader in the game; red is still read
    // below and holds the last text the left view stored.
    EXPECT_TRUE(left.GetShader().IsEmpty());
    EXPECT_TRUE(right.Compile(Fragment("vec4(0.0, 0.0, 0.5, 1.0)"), kVertex).ok);
    ExpectCompiledFrom(red, Fragment("vec4(0.5, 0.0, 0.0, 1.0)"));
    ExpectCompiledFrom(blue, Fragment("vec4(0.0, 0.0, 0.5, 1.0)"));
}

TEST(ShaderSuccessLog, NamesTheTargetsWrittenAndWarnsWithoutDirect3D) {
    // hlsl3 and hlsl4 are written with ".0" in the log, while glsl and pssl appear as they are.
    EXPECT_EQ(ShaderSuccessLog({"glsl", "hlsl3", "hlsl4"}), "Success compiling for glsl, hlsl3.0, hlsl4.0");
    EXPECT_EQ(ShaderSuccessLog({"glsl", "hlsl3", "hlsl4", "pssl"}),
              "Success compiling for glsl, hlsl3.0, hlsl4.0, pssl");
    const std::string glslOnly = ShaderSuccessLog({"glsl"});
    // The newline ends the list of targets; the note about Direct3D follows on a later line, so it
    // cannot be mistaken for a target.
    EXPECT_TRUE(glslOnly.starts_with("Success compiling for glsl\n")) << glslOnly;
    EXPECT_NE(glslOnly.find("Direct3D"), std::string::npos);
}

} // namespace
