// The Orvex Graphics and Picture classes on a recording device, on machine code and
// interpreted: pictures load with their pose at rest, shader members address the scripts'
// compiled shaders by id, buffers and indexed draws stay within what was made and bound, and
// the blend, culling, noise and font-shader members reach the back end and the text drawing.
#include <cstring>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/NoiseFunctions.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/player/script/OrvexPlayerFixture.h"
#include "text/TextEffectsDrawing.h"

namespace {

// Adds a recording device to the player fixture. As a member it is built anew for each test and
// before SetUp runs, so the draw and framebuffer counts below start from nothing and the scripts
// find a device to work with.
class OrvexGraphics : public OrvexPlayerFixture {
protected:
    // The cast is unchecked and the result is dereferenced at once, so the id must be that of a
    // shader compiled on the recording device.
    RecShader& Listed(int32_t id) { return *static_cast<RecShader*>(ScriptShaderAt(id)); }

    RecordingDevice device;
};

// The text goes into the script as it stands. It must hold no quote or backslash, since the script
// compiler would read those as syntax.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST_P(OrvexGraphics, PicturesLoadWithTheirPoseAtRestAndKeepWhatIsSet) {
    const std::string folder = TestFolder();
    std::vector<uint8_t> rgba(3 * 2 * 4, 255);
    ASSERT_TRUE(WritePngFile(folder + "/three.png", rgba, 3, 2, false));
    const int64_t live = LiveScriptObjects();
    // The "qelpath:" form loads the same file; a missing file gives null.
    EXPECT_EQ(Run("Picture p = Graphics.LoadFromFile(" + Quoted(folder + "/three.png") +
                  ");"
                  "Picture q = Graphics.LoadFromFile(" +
                  Quoted("qelpath:" + folder + "/three.png") +
                  ");"
                  "Picture none = Graphics.LoadFromFile(" +
                  Quoted(folder + "/missing.png") +
                  ");"
                  "point s = q.Size; point c = p.RotationCenter;"
                  "return (none == null ? 1 : 0) + s.x * 10 + s.y * 100"
                  " + (p.Scale == 1.0 && p.ScaleY == 1.0 && p.Rotation == 0.0 ? 1000 : 0)"
                  " + (c.x == -1 && c.y == -1 ? 10000 : 0) + p.ShaderSet * 100000;"),
              1 + 30 + 200 + 1000 + 10000);
    // The three scripts below start with this text, so each works on a picture of its own with its
    // values moved off their defaults.
    const std::string set = "Picture p = Graphics.LoadFromFile(" + Quoted(folder + "/three.png") +
                            ");"
                            "p.Scale = 2.0; p.ScaleY = 3.0; p.Rotation = 0.5; p.Position = point(4, 5);"
                            "p.RotationCenter = point(1, 2); p.ShaderSet = 7;";
    // Scale is written but ScaleX is read, so the two must name the same value. The terms are 20,
    // 300, 5000 and 700000, each in a decimal place of its own, so a wrong digit in 705320 shows
    // which member is off.
    EXPECT_EQ(Run(set +
                  "return (int)(p.ScaleX * 10.0) + (int)(p.ScaleY * 100.0) + (int)(p.Rotation * 10000.0)"
                  " + p.ShaderSet * 100000;"),
              20 + 300 + 5000 + 700000);
    EXPECT_EQ(Run(set + "point at = p.Position; point c = p.RotationCenter;"
                        "return at.x + at.y * 10 + c.x * 100 + c.y * 1000;"),
              4 + 50 + 100 + 2000);
    // Without a picture renderer nothing can be drawn, and nothing is.
    EXPECT_EQ(Run(set + "p.Draw(1.0, 255); p.Draw(mat4.Translate(1.0, 2.0, 0.0).Mat3(), 1.0, 255);"
                        "p.Draw(mat4(), 1.0, 255); return 1;"),
              1);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(LiveScriptObjects(), live);
}

// The members of a picture that did not load fail the script as a null check.
TEST_P(OrvexGraphics, AMissingPictureFailsItsMembersAsANullCheck) {
    const std::string missing = "Picture p = Graphics.LoadFromFile(\"no/such/picture.png\");";
    for (const char* use :
         {"p.Draw(1.0, 255);", "p.Draw(mat4(), 1.0, 255);", "p.Scale = 2.0;", "point s = p.Size;"}) {
        CapturedLog log(0);
        // The failing member ends the script before its return, and the call then gives 0 in place
        // of 1.
        EXPECT_EQ(Run(missing + use + "return 1;"), 0) << use;
        EXPECT_NE(log.Text().find("nullcheck fail"), std::string::npos) << use;
    }
}

TEST_P(OrvexGraphics, ShaderMembersReachTheCompiledShaderOfTheirId) {
    device.failingShaders.insert("broken");
    // One number carries both ids and the attribute lookups. With ids 1 and 2 and a location of 1
    // it is 2 * 10000 + 1 * 100 + 10 = 20110; the lookups with id 0 and with the id past the last
    // add 0.
    const int64_t code =
        Run("int a = Shader.Compile(\"first\"); int b = Shader.Compile(\"broken\");"
            "Graphics.ShaderUniform(a, \"i\", 3); Graphics.ShaderUniform(a, \"f\", 0.5);"
            "Graphics.ShaderUniform(a, \"v2\", 1.0, 2.0); Graphics.ShaderUniform(a, \"v3\", 1.0, 2.0, 3.0);"
            "Graphics.ShaderUniform(a, \"v4\", 1.0, 2.0, 3.0, 4.0);"
            "Graphics.ShaderUniform(a, \"m3\", mat3(1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0));"
            "Graphics.ShaderUniform(a, \"m4\", mat4.Translate(5.0, 6.0, 7.0));"
            "Graphics.ShaderUniform(b, \"i\", 4); Graphics.ShaderUniform(b + 1, \"i\", 9);"
            "Graphics.ShaderUniform(0, \"i\", 9); Graphics.ShaderUse(a); Graphics.ShaderUse(b + 1);"
            "return b * 10000 + a * 100 + Graphics.ShaderAttrib(a, \"uv\") * 10"
            " + Graphics.ShaderAttrib(0, \"uv\") + Graphics.ShaderAttrib(b + 1, \"uv\");");
    const int32_t first = int32_t(code % 10000 / 100), broken = int32_t(code / 10000);
    ASSERT_EQ(broken, first + 1) << code;
    EXPECT_EQ(code % 100, 10);
    // The count equals the last id: a shader that failed to build is counted, and the calls with
    // id 0 and with b + 1 have added none.
    EXPECT_EQ(ScriptShaderCount(), broken);
    using Values = std::vector<float>;
    RecShader& shader = Listed(first);
    EXPECT_EQ(shader.uniforms["i"], Values{3});
    EXPECT_EQ(shader.uniforms["f"], Values{0.5f});
    EXPECT_EQ(shader.uniforms["v2"], (Values{1, 2}));
    EXPECT_EQ(shader.uniforms["v3"], (Values{1, 2, 3}));
    EXPECT_EQ(shader.uniforms["v4"], (Values{1, 2, 3, 4}));
    EXPECT_EQ(shader.uniforms["m3"], (Values{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(shader.uniforms["m4"].size(), 16u);
    // A matrix goes over column by column, so the x of the translation is the first value of the
    // fourth column.
    EXPECT_EQ(shader.uniforms["m4"][12], 5.0f);
    // A shader that did not build keeps its id and takes the calls; pictures do not draw with it.
    EXPECT_EQ(Listed(broken).uniforms["i"], Values{4});
    EXPECT_EQ(FindScriptShader(broken), nullptr);
    // ShaderUse with an unknown id comes after ShaderUse(a) and must leave that shader current.
    EXPECT_EQ(device.currentShader, &shader);
    EXPECT_EQ(shader.textureBinds, 1);
}

TEST_P(OrvexGraphics, IndexedDrawsStayWithinTheIndexBufferBoundLast) {
    CapturedLog log(0);
    // The 32 bytes take eight floats and the 12 bytes three ints of four bytes. With two floats a
    // corner, the indices 0, 1 and 2 point into the first three of four corners.
    const std::string made =
        "Buffer v = Graphics.CreateBuffer(false, 32); Buffer i = Graphics.CreateIndexBuffer(true, 12);"
        "float[] corners = new float[](8); int[] three = new int[](3); three[1] = 1; three[2] = 2;"
        "v.Update(corners); i.Update(three); Graphics.SetupOffsets(0, 2, 8, 0);";
    // The first draw uses all three indices. The second would run from 1 to 4, one past the end,
    // and the third starts before the buffer, so both are refused.
    EXPECT_EQ(Run(made +
                  "Graphics.DrawIndexed(0, 3); Graphics.DrawIndexed(1, 3); Graphics.DrawIndexed(-1, 1);"
                  "return 0;"),
              0);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 3);
    EXPECT_EQ(device.draws[0].vertices.size(), 8u);
    EXPECT_NE(log.Text().find("DrawIndexed: indices 1 to 4 are outside the bound index buffer of 3"),
              std::string::npos)
        << log.Text();
    // Once the index buffer is gone, nothing is bound for indexed draws; a negative size makes no buffer.
    EXPECT_EQ(Run("Graphics.DrawIndexed(0, 3); Buffer bad = Graphics.CreateIndexBuffer(false, -4); "
                  "bad.Bind(); return 0;"),
              0);
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_NE(log.Text().find("CreateIndexBuffer: a buffer of -4 bytes cannot be made"), std::string::npos);
    // The script still gets an object for the refused size, not null, so Bind reaches it and logs.
    EXPECT_NE(log.Text().find("buffer without a back-end buffer"), std::string::npos);
}

TEST_P(OrvexGraphics, FramebuffersAreMadeWithinTheDevicesLimits) {
    // Makes 64 the widest size allowed and 65 the first one refused.
    device.maxTexture = 64;
    CapturedLog log(0);
    // Reading the made framebuffer gives 64 * 2 * 4 = 512 bytes, and the refused one an empty
    // array rather than a failure, so the script returns 5120.
    EXPECT_EQ(Run("Framebuffer f = Graphics.CreateFramebuffer(64, 2); Framebuffer big = "
                  "Graphics.CreateFramebuffer(65, 2);"
                  "Framebuffer none = Graphics.CreateFramebuffer(0, 2); byte[] empty = big.Read();"
                  "return f.Read().Len * 10 + empty.Len;"),
              64 * 2 * 4 * 10);
    EXPECT_EQ(device.framebuffersMade, 1);
    EXPECT_NE(log.Text().find("CreateFramebuffer: a framebuffer of 65x2 cannot be made"), std::string::npos);
    EXPECT_NE(log.Text().find("CreateFramebuffer: a framebuffer of 0x2 cannot be made"), std::string::npos);
}

TEST_P(OrvexGraphics, BlendCullingNoiseAndTheFontShaderReachTheBackEnd) {
    const int32_t noise1 = int32_t(SimplexNoise1(0.3f) * 100000.0f),
                  noise2 = int32_t(SimplexNoise2(0.3f, 1.7f) * 100000.0f);
    EXPECT_EQ(Run("Graphics.SetBlendMode(2, 6, 0, 0); return (int)(Graphics.Noise(0.3) * 100000.0);"),
              noise1);
    // The script's factor numbers are translated: 2 arrives as BLEND_ONE and 6 as
    // BLEND_INV_SRC_ALPHA.
    EXPECT_EQ(device.blend[0], BLEND_ONE);
    EXPECT_EQ(device.blend[1], BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(Run("Graphics.SetBlendMode(5, 6, 2, 6); return (int)(Graphics.Noise(0.3, 1.7) * 100000.0);"),
              noise2);
    EXPECT_EQ(device.blend[2], BLEND_ONE);
    EXPECT_EQ(Run("Graphics.EnableCulling = true; return Graphics.EnableCulling ? 1 : 0;"), 0);
    // The array is copied on assignment: the later glyphs[1] = 9 must not reach back, so the
    // result is 23406 and not 23496.
    EXPECT_EQ(
        Run("Graphics.FontShader = 2; int[] glyphs = new int[](3); glyphs[0] = 4; glyphs[2] = 6;"
            "Graphics.FontIndizes = glyphs; int[] back = Graphics.FontIndizes; glyphs[1] = 9;"
            "return Graphics.FontShader * 10000 + back.Len * 1000 + back[0] * 100 + back[1] * 10 + back[2];"),
        2 * 10000 + 3000 + 400 + 6);
    EXPECT_EQ(GetTextShaderIndex(), 2);
    EXPECT_EQ(TextGlyphRecordMap(), (std::vector<int32_t>{4, 0, 6}));
    // Null empties the list, which then reads back as an array of length 0. It also clears the
    // text drawing's state, which outlives the test.
    EXPECT_EQ(Run("Graphics.FontShader = 0; Graphics.FontIndizes = null; return Graphics.FontIndizes.Len;"),
              0);
    EXPECT_EQ(GetTextShaderIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvexGraphics, testing::Values(false, true), OrvexModeName);

} // namespace
