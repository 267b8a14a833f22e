// Differential pixels: a program drawn from its GLSL sources on desktop OpenGL and from
// its GLSL ES translation on OpenGL ES 2 give the same picture. Both contexts come from
// Mesa's software renderer through EGL without a window system.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "ShaderCrossTestSupport.h"
#include "graphics/shadercross/ShaderTarget.h"

#include "tests/glcontext/EglSurfacelessContext.h"

namespace {

constexpr int kSize = 64;

GLuint CompileStage(GLenum kind, const std::string& text) {
    const GLuint shader = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ADD_FAILURE() << log << text;
    }
    return shader;
}

// Draws the program over the whole surface and reads the picture back, rows bottom first.
std::vector<uint8_t> Draw(const std::string& vertex, const std::string& fragment) {
    const GLuint program = glCreateProgram();
    const GLuint stages[] = {CompileStage(GL_VERTEX_SHADER, vertex),
                             CompileStage(GL_FRAGMENT_SHADER, fragment)};
    for (GLuint stage : stages)
        glAttachShader(program, stage);
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aTexCoord");
    glBindAttribLocation(program, 2, "aColor");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    glUseProgram(program);

    // A 4x4 texture of distinct colours, sampled nearest.
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16; ++i)
        texels.insert(texels.end(), {uint8_t(i * 16), uint8_t(255 - i * 12), uint8_t((i * 67) % 256),
                                     uint8_t(128 + i * 8)});
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

    // A slight rotation and scale, column by column.
    const GLfloat matrix[16] = {0.9f, 0.2f, 0, 0, -0.2f, 0.9f, 0, 0, 0, 0, 1, 0, 0.05f, -0.05f, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "m"), 1, GL_FALSE, matrix);
    glUniform4f(glGetUniformLocation(program, "tint"), 0.9f, 0.3f, 0.1f, 1.0f);
    glUniform1f(glGetUniformLocation(program, "strength"), 0.4f);
    glUniform1i(glGetUniformLocation(program, "tex"), 0);

    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
    const GLfloat colours[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, uvs);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, colours);
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);

    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glDisableVertexAttribArray(attribute);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    for (GLuint stage : stages)
        glDeleteShader(stage);
    return pixels;
}

TEST(GlesDifferential, TranslationDrawsTheSamePicture) {
    EglSurfacelessContext contexts;
    std::string error;
    ASSERT_TRUE(contexts.Create(kSize, kSize, error)) << error;
    const std::string base = std::string(QEL_TEST_DATA) + "/graphics/shadercross/differential";
    const std::string vertex = ReadTextFile(base + ".vert");
    const std::string fragment = ReadTextFile(base + ".frag");
    const GlslProgram& program = FixtureProgram("differential");

    ASSERT_TRUE(contexts.MakeCurrent(false));
    const std::vector<uint8_t> original = Draw(vertex, fragment);
    ASSERT_TRUE(contexts.MakeCurrent(true));
    const std::vector<uint8_t> translated = Draw(Translate(program, false, SHADER_TARGET_GLSL_ES),
                                                 Translate(program, true, SHADER_TARGET_GLSL_ES));
    contexts.Destroy();

    // Two compilers may round differently on a discontinuity of the picture (a texel
    // edge, the step of a band), so a few pixels there may flip; any fault in the
    // translation changes whole areas.
    int different = 0;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < original.size(); i += 4) {
        uint32_t colour = 0;
        bool differs = false;
        for (size_t c = 0; c < 4; ++c) {
            differs |= std::abs(original[i + c] - translated[i + c]) > 2;
            colour = colour << 8 | original[i + c];
        }
        different += differs;
        colours.insert(colour);
    }
    EXPECT_LE(different, kSize * kSize / 256);
    // The picture is rich enough for a wrong translation to show.
    EXPECT_GT(colours.size(), 100u);
}

} // namespace
