// The shader commands on a recording device: the shader list numbered from 1, compiled shader
// text, render pass configurations with their blend factors and render buffers, and uniforms
// by the kind of their value.
#include <zlib.h>

#include "files/Base64.h"
#include "graphics/render/CompositionState.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

class ShaderCommandsTest : public PlayerGameTest {
protected:
    // The shader list and the passes are global state that outlives the fixture. The list holds
    // plain pointers, so the shaders are deleted before the reset drops them.
    void TearDown() override {
        for (TShader* shader : GetCompositionState().userShaders)
            delete shader;
        GetCompositionState() = CompositionState{};
        PlayerGameTest::TearDown();
    }
    RecShader& Listed(size_t number) {
        return *static_cast<RecShader*>(GetCompositionState().userShaders.at(number - 1));
    }
    // Configurations are counted from 0, unlike the shaders, which scripts count from 1. An id
    // that does not exist throws.
    const std::vector<TCompositionPass>& Passes(size_t id) { return GetCompositionState().passLists.at(id); }

    RecordingDevice device;
};

// The compiled text the editor writes: "QSCBIN", then Base64 of the length and the zlib stream.
std::string CompiledShaderText(const std::string& container) {
    // compressBound gives the worst case, so the buffer is large enough for any input. compress
    // then stores the real length in size, and the resize below cuts off the unused rest.
    uLongf size = compressBound(uLong(container.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(container.data()),
             uLong(container.size()));
    packed.resize(size);
    const uint32_t n = uint32_t(container.size());
    // The length is that of the unpacked container, lowest byte first: for the 15 bytes of
    // "QSBIN\ncontainer" the block starts with 15, 0, 0, 0.
    const std::string block = std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + packed;
    return "QSCBIN" + Base64Encode(block.data(), int32_t(block.size()));
}

} // namespace

TEST_F(ShaderCommandsTest, EveryCompileTakesTheNextNumberEvenWhenItFails) {
    EXPECT_EQ(Eval("shaderCompile('textured')"), "1");
    // This device cannot compile sources: the shader is listed, unusable.
    EXPECT_EQ(Eval("shaderCompile('void main() {}', 'void main() {}')"), "2");
    EXPECT_TRUE(Listed(1).IsValid());
    EXPECT_FALSE(Listed(2).IsValid());
    // An empty second text is the one-text form.
    EXPECT_EQ(Eval("shaderCompile('color', '')"), "3");
    EXPECT_EQ(Listed(3).name, "color");

    // The marker is found behind a leading comment line, so it need not open the text. The text is
    // handed over as a Lua global, which avoids quoting it inside script code.
    lua_pushstring(state, ("-- compiled\n" + CompiledShaderText("QSBIN\ncontainer")).c_str());
    lua_setglobal(state, "blob");
    EXPECT_EQ(Eval("shaderCompile(blob)"), "4");
    EXPECT_EQ(Listed(4).name, "memory-file");
    EXPECT_EQ(Run("shaderCompile('QSCBIN' .. 'AAAAAAAA')"), "Failed to execute command shaderCompile");
    EXPECT_EQ(Run("shaderCompile('QSCBIN')"), "Failed to execute command shaderCompile");
    // Four compiles that returned a number plus the two that failed just above: a failed command
    // still takes its place in the list.
    EXPECT_EQ(GetCompositionState().userShaders.size(), 6u);
    // Calls with missing or wrongly typed arguments are turned away as syntax errors, a different
    // message from a compile that was tried and failed.
    EXPECT_EQ(Run("shaderCompile()"), "Invalid syntax for command shaderCompile");
    EXPECT_EQ(Run("shaderCompile({})"), "Invalid syntax for command shaderCompile");
}

TEST_F(ShaderCommandsTest, ConfigurationsAreCreatedInTurnAndPassesTakeTheirFields) {
    EXPECT_EQ(Run("shaderSetOptions({{shader = 1}})"), "ok");
    ASSERT_EQ(Passes(0).size(), 1u);
    // Only the shader was given, so the checks that follow pin down the default of every other
    // field.
    const TCompositionPass& plain = Passes(0)[0];
    EXPECT_EQ(plain.shader, 1);
    EXPECT_EQ(plain.source, 0);
    EXPECT_EQ(plain.destination, 0);
    EXPECT_EQ(plain.weight, 1.0f);
    EXPECT_EQ(plain.sourceBlend, 2);
    EXPECT_EQ(plain.destinationBlend, 1);
    EXPECT_EQ(plain.clear, 1);

    // Blend values are stored one higher than the script gives them: 4 becomes 5, 5 becomes 6 and
    // 9 becomes 10. The value 42 is out of range and falls back to the default 2.
    EXPECT_EQ(Run("shaderSetOptions({{comp_src = 4, comp_dst = 5}, {comp_src = 42, comp_dst = 9, source = 2, "
                  "target = 1, clear = 0, downsize = 0.5, blur = 3}}, 1)"),
              "ok");
    ASSERT_EQ(Passes(1).size(), 2u);
    // The test does not depend on the order in which the passes were stored; it recognises the
    // first one by its source blend 5 and takes the other as the second.
    const TCompositionPass& first = Passes(1)[0].sourceBlend == 5 ? Passes(1)[0] : Passes(1)[1];
    const TCompositionPass& second = &first == &Passes(1)[0] ? Passes(1)[1] : Passes(1)[0];
    EXPECT_EQ(first.sourceBlend, 5);
    EXPECT_EQ(first.destinationBlend, 6);
    EXPECT_EQ(second.sourceBlend, 2);
    EXPECT_EQ(second.destinationBlend, 10);
    EXPECT_EQ(second.source, 2);
    EXPECT_EQ(second.destination, 1);
    EXPECT_EQ(second.clear, 0);
    // The script's "downsize" ends up in weight, just as "target" ends up in destination.
    EXPECT_EQ(second.weight, 0.5f);

    // Configurations 0 and 1 exist, so id 3 would leave a gap. The command fails and adds nothing.
    EXPECT_EQ(Run("shaderSetOptions({}, 3)"), "Failed to execute command shaderSetOptions");
    EXPECT_EQ(GetCompositionState().passLists.size(), 2u);
    // A negative id is configuration 0, which is refilled.
    EXPECT_EQ(Run("shaderSetOptions({{shader = 2}, {shader = 3}}, -4)"), "ok");
    // Two passes and not three: the one stored at the start of the test was replaced, not added
    // to.
    EXPECT_EQ(Passes(0).size(), 2u);
    EXPECT_EQ(Run("shaderSetOptions(5)"), "Invalid syntax for command shaderSetOptions");
}

TEST_F(ShaderCommandsTest, RenderBuffersStayWithinTheRenderersLayers) {
    // Values are kept between 0 and 7 and fractions are cut, so 8 gives 7, -3 gives 0 and 3.9
    // gives 3. 1e12 does not fit an int32_t, so the limit has to be applied before the conversion.
    const struct {
        const char* value;
        int32_t count;
    } cases[] = {{"2", 2}, {"0", 0}, {"7", 7}, {"8", 7}, {"1e12", 7}, {"-3", 0}, {"3.9", 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run(std::string("shaderSetOptions({renderbuffers = ") + c.value + "})"), "ok");
        EXPECT_EQ(GetCompositionState().layerCount, c.count) << c.value;
    }
}

TEST_F(ShaderCommandsTest, UniformsFollowTheKindOfTheirValue) {
    ASSERT_EQ(Eval("shaderCompile('textured')"), "1");
    std::map<std::string, std::vector<float>>& uniforms = Listed(1).uniforms;
    EXPECT_EQ(Run("shaderUniform(1, '_i_count', 3.7)"), "ok");
    EXPECT_EQ(uniforms["count"], std::vector<float>{3});
    // A name that consists of the prefix alone is kept whole and is not treated as an integer, so
    // 3.5 keeps its fraction.
    EXPECT_EQ(Run("shaderUniform(1, '_i_', 3.5)"), "ok");
    EXPECT_EQ(uniforms["_i_"], std::vector<float>{3.5f});
    // Lists of 2, 3, 4, 9 and 16 numbers are set; a list of 5 sets nothing, yet the command still
    // reports success.
    for (int n : {2, 3, 4, 9, 16, 5}) {
        const std::string name = "list" + std::to_string(n);
        std::string list = "{";
        for (int i = 1; i <= n; ++i)
            list += std::to_string(i) + (i < n ? "," : "}");
        EXPECT_EQ(Run("shaderUniform(1, '" + name + "', " + list + ")"), "ok");
        EXPECT_EQ(uniforms.count(name), n == 5 ? 0u : 1u) << n;
        // operator[] would insert an empty entry for a missing name, so it is used only for the
        // lengths that must have been set.
        if (n != 5) { EXPECT_EQ(uniforms[name].size(), size_t(n)); }
    }
    EXPECT_EQ(Run("shaderUniform(1, '_t_tex', 'qelpath:pictures/noise.png')"), "ok");
    // A table with named keys is no list of numbers and makes the command fail, unlike the list of
    // five above.
    EXPECT_EQ(Run("shaderUniform(1, 'where', {x = 1, y = 2})"), "Failed to execute command shaderUniform");
    EXPECT_EQ(Run("shaderUniform(1, 'flag', true)"), "Failed to execute command shaderUniform");
    // A number outside the list sets nothing and is no failure.
    EXPECT_EQ(Run("shaderUniform(9, 'x', 1)"), "ok");
    // A missing value or a shader number that is not a number counts as wrong syntax, whereas an
    // unlisted number such as 9 passes quietly.
    EXPECT_EQ(Run("shaderUniform(1, 'x')"), "Invalid syntax for command shaderUniform");
    EXPECT_EQ(Run("shaderUniform('one', 'x', 1)"), "Invalid syntax for command shaderUniform");
}
