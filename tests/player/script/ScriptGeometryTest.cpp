// The graphics table's buffers, attribute layouts, indexed draws and shader functions on a
// recording device: what is uploaded and drawn, and what is refused.
#include <cstring>

#include "graphics/Matrix4.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/render/CompositionState.h"
#include "player/script/LuaShaderFunctions.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// The device is a member of this class and is destroyed before the base class part, so whatever
// still refers to it has to be gone by the end of TearDown.
class ScriptGeometryTest : public PlayerGameTest {
protected:
    void TearDown() override {
        lua_gc(state, LUA_GCCOLLECT); // the handles go while the device lives
        // The composition state is reached through a global accessor and holds plain pointers.
        // Deleting the shaders and then resetting the state stops them from leaking and lets the
        // next test number its shaders from 1 again.
        for (TShader* shader : GetCompositionState().userShaders)
            delete shader;
        GetCompositionState() = CompositionState{};
        PlayerGameTest::TearDown();
    }
    // Takes the number a script uses, counted from 1; at() throws for a number outside the list.
    // The cast holds only for shaders made by the recording device.
    RecShader& Listed(size_t number) {
        return *static_cast<RecShader*>(GetCompositionState().userShaders.at(number - 1));
    }

    RecordingDevice device;
};

} // namespace

TEST_F(ScriptGeometryTest, UpdatesUploadFourBytesAnElementWithinTheBuffersSize) {
    // Sixteen numbers of four bytes fill the 64 bytes exactly, the largest update that is
    // accepted.
    ASSERT_EQ(Run("v = graphics.createBuffer(false, 64)\n"
                  "v:update({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})"),
              "ok");
    RecBuffer* vertices = device.currentVertexBuffer;
    ASSERT_NE(vertices, nullptr);
    ASSERT_EQ(vertices->bytes.size(), 64u);
    float last = 0;
    // Byte 60 is where the sixteenth element starts (15 * 4). Copying the bytes avoids reading a
    // float through a byte pointer.
    std::memcpy(&last, vertices->bytes.data() + 60, 4);
    EXPECT_EQ(last, 16.0f);
    // Too many for 64 bytes: nothing goes up. A non-number ends the list.
    EXPECT_EQ(Run("v:update({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})"), "ok");
    // Seventeen numbers would need 68 bytes. The script sees no error, so the unchanged upload
    // count is what shows the refusal.
    EXPECT_EQ(vertices->uploads, 1);
    // Reading stops at 'three', so the 4 behind it is not reached and two elements, 8 bytes, go
    // up.
    EXPECT_EQ(Run("v:update({1, 2, 'three', 4})"), "ok");
    EXPECT_EQ(vertices->bytes.size(), 8u);
    // An empty list is not refused: it goes up as zero bytes and replaces the previous eight.
    EXPECT_EQ(Run("v:update({})"), "ok");
    EXPECT_EQ(vertices->bytes.size(), 0u);

    // Indices are stored as 32-bit integers, so 1.9 is cut to 1, found at byte 4.
    ASSERT_EQ(Run("i = graphics.createIndexBuffer(true, 12) i:update({0, 1.9, 2})"), "ok");
    RecBuffer* indices = device.currentIndexBuffer;
    ASSERT_NE(indices, nullptr);
    uint32_t second = 0;
    std::memcpy(&second, indices->bytes.data() + 4, 4);
    EXPECT_EQ(second, 1u);
    // Called with a dot, the function gets 5 in the place of the buffer, and the type check raises
    // an error instead of using it.
    EXPECT_NE(Run("v.update(5, {})").find("Quelvarine.TBuffer expected"), std::string::npos);
}

TEST_F(ScriptGeometryTest, LayoutsAndIndexedDrawsStayWithinWhatTheBackEndHas) {
    // 0 and 6 are the lowest and highest ids accepted; the loop below tries the neighbours -1 and
    // 7.
    EXPECT_EQ(Run("graphics.setupOffsets(0, 2, 8, 0) graphics.setupOffsets(6, 4, 16, 0, 1)"), "ok");
    for (const char* bad : {"graphics.setupOffsets(-1, 2, 8, 0)", "graphics.setupOffsets(7, 2, 8, 0)"})
        EXPECT_NE(Run(bad).find("setupOffsets: invalid id"), std::string::npos) << bad;

    // Nothing bound: no index can be drawn.
    EXPECT_EQ(Run("graphics.drawIndexed(0, 3)"), "ok");
    EXPECT_TRUE(device.draws.empty());
    ASSERT_EQ(Run("i = graphics.createIndexBuffer(false, 24) i:update({0, 1, 2, 2, 1, 3}) i:bind()"), "ok");
    // The buffer holds six indices. (0, 6) and (3, 3) both end exactly at 6 and are drawn; (4, 3)
    // and (0, 7) would end at 7 and -1 starts before the buffer, so these are dropped without an
    // error.
    for (const char* call :
         {"graphics.drawIndexed(0, 6)", "graphics.drawIndexed(3, 3)", "graphics.drawIndexed(4, 3)",
          "graphics.drawIndexed(-1, 3)", "graphics.drawIndexed(0, 7)"})
        EXPECT_EQ(Run(call), "ok") << call;
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].count, 6);
    EXPECT_EQ(device.draws[1].count, 3);
    // A collected index buffer is no longer the bound one.
    ASSERT_EQ(Run("i = nil collectgarbage()"), "ok");
    EXPECT_EQ(Run("graphics.drawIndexed(0, 3)"), "ok");
    // Still the two draws from before: collecting the buffer also cleared the binding, so this
    // call found no indices.
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(ScriptGeometryTest, ShaderFunctionsSetUniformsByTheLuaTypeOfTheValue) {
    ASSERT_EQ(Eval("shaderCompile('textured')"), "1");
    std::map<std::string, std::vector<float>>& uniforms = Listed(1).uniforms;
    // Both calls write the uniform "count", since the "_i_" prefix is taken off the name. The
    // second call has no prefix, so it overwrites the 2 with the uncut 2.7.
    EXPECT_EQ(Run("graphics.shaderUniform(1, '_i_count', 2.7) graphics.shaderUniform(1, 'count', 2.7)"),
              "ok");
    EXPECT_EQ(uniforms["count"], std::vector<float>{2.7f});
    EXPECT_EQ(Run("graphics.shaderUniform(1, '_i_steps', 2.7)"), "ok");
    EXPECT_EQ(uniforms["steps"], std::vector<float>{2});
    EXPECT_EQ(Run("graphics.shaderUniform(1, 'five', {1, 2, 3, 4, 5}) graphics.shaderUniform(1, 'm', {1, 2, "
                  "3, 4, 5, "
                  "6, 7, 8, 9})"),
              "ok");
    // Five numbers match no uniform size and are passed over without an error, while nine are
    // taken as a matrix.
    EXPECT_EQ(uniforms.count("five"), 0u);
    EXPECT_EQ(uniforms["m"].size(), 9u);
    // A framebuffer is accepted as a texture even without a prefix; with "_t_", a userdata of
    // another type, here a Lua file, raises an error.
    EXPECT_EQ(Run("fb = graphics.createFramebuffer(8, 8) graphics.shaderUniform(1, 'tex', fb)"), "ok");
    EXPECT_NE(Run("graphics.shaderUniform(1, '_t_tex', io.stdout)").find("Quelvarine.TFramebuffer expected"),
              std::string::npos);
    EXPECT_NE(Run("graphics.shaderUniform(1, 'flag', true)").find("invalid argument to fastShaderUniform"),
              std::string::npos);
    // Outside the list: nothing, no error.
    EXPECT_EQ(Run("graphics.shaderUniform(5, 'count', 1) graphics.shaderUse(5)"), "ok");
    // select('#') counts the results. An unlisted shader returns none at all, which a script can
    // tell apart from the valid location 0 below.
    EXPECT_EQ(Eval("select('#', graphics.shaderAttrib(5, 'position'))"), "0");
    EXPECT_EQ(Eval("graphics.shaderAttrib(1, 'position')"), "0");
    EXPECT_EQ(Run("graphics.shaderUse(1)"), "ok");
    EXPECT_EQ(device.currentShader, &Listed(1));
    // Only the names are stored here: neither function exists in this test, and that is no error.
    EXPECT_EQ(Run("graphics.shaderDrawCallback(1, 'onQuad') graphics.shaderCallback(1, 'onObject')"), "ok");
    EXPECT_EQ(Listed(1).drawCallbackName, "onQuad");
    EXPECT_EQ(Listed(1).callbackName, "onObject");
}

TEST_F(ScriptGeometryTest, DrawCallbacksGetOneTableOfTheQuadAndFailuresEndOnlyTheCall) {
    ASSERT_EQ(Eval("shaderCompile('textured')"), "1");
    // The function keeps every table it is given, so the tables of two calls can be compared. t[5]
    // is quad[4], because Lua counts from 1.
    ASSERT_EQ(
        Run("seen = {} function onQuad(t, w, h) seen[#seen + 1] = t last = t[5] .. ',' .. w .. ',' .. h end"),
        "ok");
    Listed(1).drawCallbackName = "onQuad";
    float quad[16];
    for (int i = 0; i < 16; ++i)
        quad[i] = float(i);
    RunShaderDrawCallback(Listed(1), quad, 256, 128, nullptr);
    quad[4] = 40;
    RunShaderDrawCallback(Listed(1), quad, 256, 128, nullptr);
    EXPECT_EQ(Eval("last"), "40.0,256,128");
    // Lua compares tables by identity, so one table is refilled for each call. A script that keeps
    // it will see the values of the latest quad.
    EXPECT_EQ(Eval("seen[1] == seen[2]"), "true");
    Listed(1).drawCallbackName = "missing";
    RunShaderDrawCallback(Listed(1), quad, 1, 1, nullptr);
    // A callback name without a function must leave nothing on the Lua stack, or the stack would
    // grow with each draw.
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(ScriptGeometryTest, ProjectionsAndMatrixProperties) {
    ASSERT_EQ(Run("p = graphics.orthogonal(0, 600, 800, 0)"), "ok");
    // The second and third arguments change places between the two calls: the script passes 600
    // before 800, the C++ function takes 800 before 600.
    const Matrix4 expected = MakeOrthoProjection(0, 800, 600, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(std::stof(Eval("p[" + std::to_string(i + 1) + "]")), expected.m[i]) << i;
    EXPECT_EQ(Eval("#graphics.orthogonal()"), "16");
    EXPECT_EQ(Eval("table.concat({graphics.getMatrix1Properties()}, ',')"), "1.0,1.0,0.0,0.0");
    EXPECT_EQ(Run("graphics.matrix1 = {2, 0, 0, 0, 3, 0, 4, 5, 1}"), "ok");
    // Of the nine numbers, the first, fifth, seventh and eighth come back: two scales, then two
    // offsets. The unset matrix above gives 1, 1, 0, 0 accordingly.
    EXPECT_EQ(Eval("table.concat({graphics.getMatrix1Properties()}, ',')"), "2.0,3.0,4.0,5.0");
    EXPECT_EQ(Run("graphics.matrix1 = {}"), "ok");
}
