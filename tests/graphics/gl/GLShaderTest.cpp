// GLShader: program loading and compiling, location lookups and their log lines, and
// pictures attached to samplers on units from 2 upwards.
#include <GL/glew.h>

#include <unistd.h>

#include <cstdio>

#include "GLTestContext.h"
#include "graphics/Matrix4.h"
#include "graphics/gl/GLShader.h"
#include "graphics/gl/TFramebufferGL.h"
#include "tests/platform/LogRecorder.h"
#include "tests/graphics/FakeShaderPicture.h"

namespace {

using GLShaders = GLTest;

// The smallest vertex stage, paired below with a fragment stage whose one uniform is "color". The
// tests compile the pair directly or wrap it in a container, while others load built-in programs.
// Results are checked through the shader's own lookups, through recorded log lines, and by asking
// OpenGL what the program or texture unit really holds.
const char* kVertex =
    "#version 110\nattribute vec2 position;\nvoid main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* kFragment = "#version 110\nuniform vec4 color;\nvoid main() { gl_FragColor = color; }\n";

// The cast is unchecked, so it may be used only on shaders created by the OpenGL device. It gives
// access to GetProgram.
GLShader& AsGL(TShader& shader) {
    return static_cast<GLShader&>(shader);
}

} // namespace

TEST_F(GLShaders, CompileOnceAndFailuresLeaveNoProgram) {
    std::unique_ptr<TShader> shader(Device().CreateShader());
    EXPECT_FALSE(shader->IsValid());
    ASSERT_TRUE(shader->Compile(kFragment, kVertex, nullptr, nullptr));
    EXPECT_TRUE(shader->IsValid());
    const uint32_t program = AsGL(*shader).GetProgram();
    // A shader that already has a program refuses a second Compile, even of the same sources, and
    // keeps the program it had.
    EXPECT_FALSE(shader->Compile(kFragment, kVertex, nullptr, nullptr));
    EXPECT_EQ(AsGL(*shader).GetProgram(), program);

    struct Case {
        const char* fragment;
        const char* vertex;
        const char* what;
    };
    // One failure for each stage of building. In the last case helper is declared and called but
    // has no body, so both shaders compile and the error appears only at linking.
    const Case broken[] = {
        {"#version 110\nvoid main() { gl_FragColor = undefined; }\n", kVertex, "fragment does not compile"},
        {kFragment, "#version 110\nvoid main() { gl_Position = 1; }\n", "vertex does not compile"},
        {kFragment, "#version 110\nvoid helper();\nvoid main() { helper(); gl_Position = vec4(0.0); }\n",
         "program does not link"},
    };
    for (const Case& c : broken) {
        LogRecorder log(LOG_INFO);
        std::unique_ptr<TShader> bad(Device().CreateShader());
        EXPECT_FALSE(bad->Compile(c.fragment, c.vertex, nullptr, nullptr)) << c.what;
        EXPECT_FALSE(bad->IsValid()) << c.what;
        EXPECT_FALSE(log.Matching("log: ").empty()) << c.what;
        // From here on, using the failed shader must be harmless: the lookup gives -1, and the
        // setter does nothing that is logged as an error.
        LogRecorder quiet(LOG_ERROR);
        EXPECT_EQ(bad->GetUniformLocation("color"), -1);
        bad->SetVec4("color", 1, 1, 1, 1);
        EXPECT_TRUE(quiet.Lines().empty());
    }
}

TEST_F(GLShaders, LoadsContainersFromBuiltinsAndFiles) {
    std::unique_ptr<TShader> shader(Device().CreateShader());
    LogRecorder log(LOG_ERROR);
    // A well-formed container whose single entry is for another target. The same shader object
    // loads a file further down, so this refusal must leave it ready for another attempt.
    EXPECT_FALSE(shader->LoadBinary("QSBIN\nhlsl4;vs;0;1;x", "dx only"));
    EXPECT_EQ(log.Matching("Shader Binary doesnt contain glsl dx only").size(), 1u);
    EXPECT_FALSE(shader->IsValid());

    const std::string vs(kVertex), ps(kFragment);
    // Each text is preceded by its length. The sources contain semicolons themselves, so the
    // separator alone could not mark where a text ends.
    const std::string container = "QSBIN\nglsl;vs;0;" + std::to_string(vs.size()) + ";" + vs + "glsl;ps;0;" +
                                  std::to_string(ps.size()) + ";" + ps;
    // The process id keeps test programs that run at the same time from sharing a file.
    const std::string path = ::testing::TempDir() + "qel-shader-" + std::to_string(getpid()) + ".bin";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(container.data(), 1, container.size(), file);
    std::fclose(file);
    EXPECT_TRUE(shader->LoadFile(path));
    std::remove(path.c_str());
    EXPECT_GE(shader->GetUniformLocation("color"), 0);

    std::unique_ptr<TShader> builtin(Device().CreateShader());
    EXPECT_TRUE(builtin->LoadFile("textured.bin"));
    EXPECT_GE(builtin->GetAttribLocation("uv"), 0);
}

TEST_F(GLShaders, MissingNamesAreLoggedOnceAndSamplersAnswerToTheirPrefix) {
    const auto shader = Builtin("textured.bin");
    LogRecorder log(LOG_INFO);
    shader->SetFloat("missing", 1);
    // A new value but the same missing name: the log must still hold one line for it.
    shader->SetFloat("missing", 2);
    EXPECT_EQ(log.Matching("no uniform missing in shader").size(), 1u);
    EXPECT_EQ(shader->GetAttribLocation("normal"), -1);
    shader->GetAttribLocation("normal");
    EXPECT_EQ(log.Matching("no attrib normal in shader").size(), 1u);
    EXPECT_EQ(shader->GetUniformLocation("_t_texel"), shader->GetUniformLocation("texel"));
    EXPECT_NE(shader->GetUniformLocation("texel"), -1);
    // A lone underscore is too short to carry the sampler prefix and must simply not be found.
    EXPECT_EQ(shader->GetUniformLocation("_"), -1);
    // Below the info level nothing is said.
    LogRecorder quiet(LOG_WARNING);
    shader->SetFloat("other", 1);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(GLShaders, AttachedFramebuffersBindToUnitsTwoAndThree) {
    // Declared first and so destroyed last, after the shader that holds pictures.
    PictureFactoryScope pictures;
    const auto shader = Builtin("commitShift.bin");
    TFramebufferGL first, second, third;
    first.Create(false, false, false, 4, 2, false);
    second.Create(false, false, false, 8, 8, false);
    third.Create(false, false, false, 2, 2, false);
    shader->SetTexture("texel", &first);
    shader->SetTexture("texel2", &third);
    shader->SetTexture("texel2", &second); // replaces the picture's content, keeps the entry
    shader->SetTexture("nothing", &first);
    shader->SetTextureSampling("texel", WRAP_REPEAT, 0, 0, 0, 0);
    // Four calls leave two pictures: "texel2" was set twice, and "nothing" is not a sampler of
    // this program.
    ASSERT_EQ(FakeShaderPicture::Live().size(), 2u);
    EXPECT_EQ(FakeShaderPicture::Live()[0]->shownWidth, 4);
    // The one release comes from replacing third by second.
    EXPECT_EQ(FakeShaderPicture::Live()[1]->releases, 1);
    shader->BindTextures();

    // The units are read back from the program itself, and follow the order in which the names
    // were first attached: "texel" on 2, "texel2" on 3.
    const GLuint program = AsGL(*shader).GetProgram();
    GLint unitOfFirst = -1, unitOfSecond = -1;
    glGetUniformiv(program, glGetUniformLocation(program, "texel"), &unitOfFirst);
    glGetUniformiv(program, glGetUniformLocation(program, "texel2"), &unitOfSecond);
    EXPECT_EQ(unitOfFirst, 2);
    EXPECT_EQ(unitOfSecond, 3);
    GLint bound = 0;
    // The binding query answers for the active unit, so the unit has to be selected before each
    // query.
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), second.GetColorTexture());
    glActiveTexture(GL_TEXTURE2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), first.GetColorTexture());
    Device().BindDefaultFramebuffer();
}

TEST_F(GLShaders, MatrixAndVectorSettersReachTheProgram) {
    const auto shader = Builtin("particles.bin");
    Matrix4 m = Matrix4::Translation(7, 8, 9);
    shader->SetMatrix4("t_mat", m);
    GLfloat back[16];
    glGetUniformfv(AsGL(*shader).GetProgram(), shader->GetUniformLocation("t_mat"), back);
    // Matrices are stored by columns, so the translation 7, 8, 9 sits in elements 12 to 14.
    EXPECT_FLOAT_EQ(back[12], 7);
    EXPECT_FLOAT_EQ(back[14], 9);
    const auto text = Builtin("text.bin");
    const float offset[] = {3, 4};
    text->SetVec2v("offset", offset);
    glGetUniformfv(AsGL(*text).GetProgram(), text->GetUniformLocation("offset"), back);
    // Reading a vec2 overwrites only the first two floats of back; element 1 is the y just set.
    EXPECT_FLOAT_EQ(back[1], 4);
}

// A matrix set for the next binding reaches an unbound program only when it is bound, in the
// order of the calls: an explicit setter afterwards wins, and a bound program gets it at once.
TEST_F(GLShaders, AMatrixSetOnBindArrivesAtTheNextBindingInOrder) {
    const auto shader = Builtin("textured.bin");
    const auto other = Builtin("color.bin");
    const GLuint program = AsGL(*shader).GetProgram();
    const GLint at = shader->GetUniformLocation("mvp_mat");
    // Reads the translation's x from the program itself, bound or not, so a matrix still waiting
    // for a binding does not show up here.
    auto element12 = [&] {
        GLfloat back[16];
        glGetUniformfv(program, at, back);
        return back[12];
    };
    shader->SetMatrix4("mvp_mat", Matrix4::Translation(1, 0, 0));
    // Binding another program takes this one out of use, so the next matrix has to wait and the
    // value stays 1 until Bind.
    other->Bind();
    shader->SetMatrix4vOnBind("mvp_mat", Matrix4::Translation(2, 0, 0).m);
    EXPECT_FLOAT_EQ(element12(), 1);
    shader->Bind();
    EXPECT_FLOAT_EQ(element12(), 2);
    // Bound: at once.
    shader->SetMatrix4vOnBind("mvp_mat", Matrix4::Translation(3, 0, 0).m);
    EXPECT_FLOAT_EQ(element12(), 3);
    other->Bind();
    shader->SetMatrix4vOnBind("mvp_mat", Matrix4::Translation(4, 0, 0).m);
    shader->SetMatrix4("mvp_mat", Matrix4::Translation(5, 0, 0));
    EXPECT_FLOAT_EQ(element12(), 5);
    // Leaving and binding again would bring in the waiting 4 if the explicit setter had not
    // cancelled it.
    other->Bind();
    shader->Bind();
    EXPECT_FLOAT_EQ(element12(), 5);
}
