// Script numbers that become 32-bit integers: a number without such a value (beyond the range,
// or NaN) raises the argument error of Lua's integer check, or fails the command, and nothing is
// set; in-range numbers are truncated as before. Under the sanitizers a cast of such a number
// would end the test program.
#include <cstring>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "graphics/render/CompositionState.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/player/script/PlayerTestGame.h"
#include "text/TextEffectsDrawing.h"

namespace {

constexpr const char* kNoInteger = "number has no integer representation";
const char* const kWithoutInt32[] = {"3e9", "1e20", "-1e20", "0/0"};

class ScriptIntegerArgumentsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        const TQelObjRef hall =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        ASSERT_EQ(Eval("shaderCompile('textured')"), "1");
    }
    void TearDown() override {
        lua_gc(state, LUA_GCCOLLECT); // the handles go while the device lives
        for (TShader* shader : GetCompositionState().userShaders)
            delete shader;
        GetCompositionState() = CompositionState{};
        TextGlyphRecordMap().clear();
        PlayerGameTest::TearDown();
    }
    // The call with the number in place of "%".
    static std::string With(const std::string& call, const char* number) {
        std::string code = call;
        code.replace(code.find('%'), 1, number);
        return code;
    }

    RecordingDevice device;
};

} // namespace

TEST_F(ScriptIntegerArgumentsTest, LuaFunctionsRaiseTheIntegerArgumentError) {
    ASSERT_EQ(Run("i = graphics.createIndexBuffer(false, 16) i:update({0, 1, 2}) i:bind() "
                  "s = debug.getregistry()['Quelvarine.Sprite'].new() graphics.fontShaderIndizes = {4, 5}"),
              "ok");
    RecBuffer* indices = device.currentIndexBuffer;
    ASSERT_NE(indices, nullptr);
    const char* const calls[] = {
        "i:update({0, %, 2})",
        "graphics.shaderUniform(1, '_i_count', %)",
        "graphics.shaderUniform(9, '_i_count', %)", // an argument error even outside the list
        "Scenes.Hall:getInt(%)",
        "Scenes.Hall:getInts(%)",
        "Scenes.Hall:getLink(%)",
        "Scenes.Hall:getLinks(%)",
        "Scenes.Hall:clearLink(%)",
        "Scenes.Hall:getTextStr(%)",
        "Scenes.Hall:setTextStr(%, 'text')",
        "graphics.playObjectMovie(Scenes.Hall, 'clip.mkv', false, 1, {x = %, y = 0}, false)",
        "graphics.fontShaderIndizes = {1, %}",
    };
    for (const char* call : calls)
        for (const char* number : kWithoutInt32) {
            const std::string code = With(call, number);
            EXPECT_NE(Run(code).find(kNoInteger), std::string::npos) << code;
        }
    // Nothing was uploaded or replaced by the refused calls.
    EXPECT_EQ(indices->uploads, 1);
    EXPECT_EQ(TextGlyphRecordMap(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(GetCompositionState().userShaders.size(), 1u);
    EXPECT_EQ(static_cast<RecShader*>(GetCompositionState().userShaders[0])->uniforms.count("count"), 0u);

    // A colour is 32 unsigned bits: 3e9 is one, the numbers without an integer value are not.
    for (const char* number : {"1e20", "-1e20", "0/0"}) {
        const std::string code = With("graphics.drawSprite(s, 1, %)", number);
        EXPECT_NE(Run(code).find(kNoInteger), std::string::npos) << code;
    }

    // Numbers with a 32-bit value are truncated toward zero.
    EXPECT_EQ(Run("i:update({-1.9, 2147483647.5, -2147483648})"), "ok");
    uint32_t words[3] = {};
    ASSERT_EQ(indices->bytes.size(), sizeof words);
    std::memcpy(words, indices->bytes.data(), sizeof words);
    EXPECT_EQ(words[0], uint32_t(-1));
    EXPECT_EQ(words[1], 2147483647u);
    EXPECT_EQ(words[2], 0x80000000u);
    EXPECT_EQ(Run("graphics.fontShaderIndizes = {2.9, -2.9}"), "ok");
    EXPECT_EQ(TextGlyphRecordMap(), (std::vector<int32_t>{2, -2}));
    EXPECT_EQ(Run("graphics.shaderUniform(1, '_i_count', -2147483648.7)"), "ok");
    EXPECT_EQ(static_cast<RecShader*>(GetCompositionState().userShaders[0])->uniforms["count"],
              std::vector<float>{-2147483648.0f});
}

TEST_F(ScriptIntegerArgumentsTest, CommandsFailOnNumbersWithoutA32BitValue) {
    for (const char* number : kWithoutInt32) {
        const std::string uniform = With("shaderUniform(1, '_i_count', %)", number);
        EXPECT_EQ(Run(uniform), "Failed to execute command shaderUniform") << uniform;
        const std::string pass = With("shaderSetOptions({{target = 1}, {shader = %}})", number);
        EXPECT_EQ(Run(pass), "Failed to execute command shaderSetOptions") << pass;
        // The passes read before the refused one stay.
        ASSERT_EQ(GetCompositionState().passLists.size(), 1u);
        EXPECT_EQ(GetCompositionState().passLists[0].size(), 1u);
    }
    EXPECT_EQ(static_cast<RecShader*>(GetCompositionState().userShaders[0])->uniforms.count("count"), 0u);
    // Too many render buffers are kept to the layers; NaN is no count at all.
    EXPECT_EQ(Run("shaderSetOptions({renderbuffers = 1e20})"), "ok");
    EXPECT_EQ(Run("shaderSetOptions({renderbuffers = 0/0})"), "Failed to execute command shaderSetOptions");
}
