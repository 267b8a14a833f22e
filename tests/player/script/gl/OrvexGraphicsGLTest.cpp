// The Orvex drawing classes on Mesa's software OpenGL in the OpenGL tests' private X server, on
// the real renderer and picture layer: shader ids count from 1 in a fresh run, a framebuffer
// reads back with every byte less 128, and pictures drawn with their pose, a plane matrix and a
// space matrix show where they belong in their colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/TQuelvarineGame.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/PlayerCommands.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/ScriptRenderer.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TLuaGameScripts.h"
#include "script/commands/CommandSystem.h"
#include "script/orvex/graphics/ScriptShaderList.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "tests/graphics/gl/RendererPicturesGLTest.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

class StillClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return 1000; }
};

// 0xRRGGBB as picture bytes; every pixel opaque.
std::vector<uint8_t> Plain(int32_t width, int32_t height, uint32_t rgb) {
    std::vector<uint8_t> rgba;
    for (int32_t i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255});
    return rgba;
}

class OrvexGraphicsGL : public RendererPicturesGLTest {
protected:
    void SetUp() override {
        RendererPicturesGLTest::SetUp();
        RegisterPlayerCommands(&game, u"", u"");
        control = std::make_unique<TGameControl>(game, clock, &scripts, nullptr);
        SetPlayerGameControl(control.get());
        InstallOrvexPlayerNatives();
        ASSERT_EQ(RegisterBuiltinLibrary(game), 0);
        SetScriptRenderer(renderer.get());
        folder = TestFolder();
    }
    void TearDown() override {
        SetScriptRenderer(nullptr);
        ReleaseOrvexPlayerNatives();
        unit.reset();
        SetPlayerGameControl(nullptr);
        control.reset();
        ReleaseBuiltinLibraryProject();
        ShutdownCommandSystem();
        RendererPicturesGLTest::TearDown();
    }

    // The body as a static int function of its own unit, on machine code.
    int64_t Run(const std::string& body) {
        unit = std::make_unique<CompiledUnit>("class T { static int Run() { " + body + " } }", false);
        return unit->compiled ? unit->Run("T", "Run") : -1000;
    }
    std::string Picture(const std::string& name, int32_t side, uint32_t rgb) {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(WritePngFile(path, Plain(side, side, rgb), side, side, false));
        return "\"" + path + "\"";
    }
    // Red, green and blue of a window pixel, top row first, after the frame.
    std::vector<int> PixelAt(int32_t x, int32_t y) {
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = renderer->ReadScreenPixels(w, h, true);
        const uint8_t* p = bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    TQuelvarineGame game;
    StillClock clock;
    TLuaGameScripts scripts;
    std::unique_ptr<TGameControl> control;
    std::unique_ptr<CompiledUnit> unit;
    std::string folder;
};

// First in the program: the list of a fresh run is empty.
TEST_F(OrvexGraphicsGL, ShaderIdsCountFromOneInAFreshRun) {
    ASSERT_EQ(ScriptShaderCount(), 0);
    EXPECT_EQ(Run("return Shader.Compile(\"textured.bin\") * 10 + Shader.Compile(\"no such shader\");"), 12);
    // The built-in program builds; the unknown one keeps its id without a program.
    EXPECT_NE(FindScriptShader(1), nullptr);
    EXPECT_EQ(FindScriptShader(2), nullptr);
    EXPECT_NE(ScriptShaderAt(2), nullptr);
}

TEST_F(OrvexGraphicsGL, AFramebufferReadsBackEveryByteLessItsBias) {
    const std::string white = Picture("white.png", 2, 0xFFFFFF);
    // Red in the colour's lowest byte: opaque red reads 127, -128, -128, 127 (bytes are signed, and
    // scripts see them as text only).
    EXPECT_EQ(Run("Picture p = Graphics.LoadFromFile(" + white +
                  "); Framebuffer f = Graphics.CreateFramebuffer(2, 2);"
                  "f.Bind(); p.Draw(mat4.Ortho(0.0, 0.0, 2.0, 2.0), 1.0, 16777215); byte[] w = f.Read();"
                  "p.Draw(mat4.Ortho(0.0, 0.0, 2.0, 2.0), 1.0, 255); byte[] r = f.Read();"
                  "int whites = 0; int reds = 0;"
                  "for (int i = 0; i < 16; i++) { if (w[i].ToString() == \"127\") { whites++; }"
                  "  string expected = i % 4 == 1 || i % 4 == 2 ? \"-128\" : \"127\"; if (r[i].ToString() == "
                  "expected) { reds++; } }"
                  "return w.Len * 10000 + whites * 100 + reds;"),
              16 * 10000 + 16 * 100 + 16);
}

TEST_F(OrvexGraphicsGL, PicturesShowWithTheirPoseAndMatrices) {
    const std::string red = Picture("red.png", 8, 0xFF0000), white = Picture("white.png", 8, 0xFFFFFF);
    const std::string load = "Graphics.LoadFromFile(";
    renderer->BeginFrame(true, 0);
    // At its position; scaled twice about its own corner with a shader id beyond the list (the
    // default shader draws); moved by a plane matrix and tinted blue (red in the colour's lowest
    // byte); under a space matrix that turns the rows upside down, tinted green; and the renderer
    // drawing on after it.
    const std::string body =
        "Picture p = " + load + red + "); p.Position = point(10, 20); p.Draw(1.0, 16777215);" +
        "Picture q = " + load + red + "); q.Position = point(40, 40); q.Scale = 2.0;" +
        "q.RotationCenter = point(40, 40); q.ShaderSet = 99; q.Draw(1.0, 16777215);" + "Picture w = " + load +
        white + "); w.Position = point(10, 20);" +
        "w.Draw(mat4.Translate(20.0, 0.0, 0.0).Mat3(), 1.0, 16711680);" + "Picture s = " + load + white +
        "); s.Position = point(0, 48);" + "s.Draw(mat4.Ortho(0.0, 0.0, 64.0, 64.0), 1.0, 65280);" +
        "p.Position = point(20, 50); p.Draw(1.0, 16777215); return 0;";
    EXPECT_EQ(Run(body), 0);
    renderer->EndFrame(false, true);
    using Rgb = std::vector<int>;
    const struct {
        int32_t x, y;
        Rgb rgb;
    } pixels[] = {
        {12, 22, {255, 0, 0}}, {5, 5, {0, 0, 0}},    {52, 52, {255, 0, 0}}, {58, 58, {0, 0, 0}},
        {33, 22, {0, 0, 255}}, {2, 12, {0, 255, 0}}, {2, 52, {0, 0, 0}},    {22, 52, {255, 0, 0}},
    };
    for (const auto& pixel : pixels)
        EXPECT_EQ(PixelAt(pixel.x, pixel.y), pixel.rgb) << pixel.x << "," << pixel.y;
}

} // namespace
