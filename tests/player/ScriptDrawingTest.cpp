// Scripts drawing in the running player (Mesa's software OpenGL): frame hooks at their three
// points of the frame drawing boxes, gradients, sprites and nine-slice boxes over the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/TFramebuffer.h"
#include "graphics/particles/TParticles.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "script/commands/CommandSystem.h"
#include "script/lua/LuaObjectClass.h"
#include "script/lua/LuaState.h"
#include "script/player/LuaRenderTargets.h"
#include "script/player/PlayerCommands.h"
#include "script/player/PlayerGameControl.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/player/OffscreenWindow.h"

namespace {

constexpr int32_t kQuietField = TQuelvarineObject::kQuietIfDifferent;

std::vector<uint8_t> Fill(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int32_t i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

// 6x6: red 2x2 corners, green edges, a white middle.
std::vector<uint8_t> NineSlicePicture() {
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            if (edgeX && edgeY)
                rgba.insert(rgba.end(), {255, 0, 0, 255});
            else if (edgeX || edgeY)
                rgba.insert(rgba.end(), {0, 255, 0, 255});
            else
                rgba.insert(rgba.end(), {255, 255, 255, 255});
        }
    }
    return rgba;
}

class ScriptDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(StartOffscreenSdl(error)) << error;
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            ASSERT_TRUE(CreateGameWindow({320, 200}, {320, 200}));
        }
        KeepDriversLoaded();
        folder = TestFolder();
        ASSERT_TRUE(WritePngFile(folder + "/back.png", Fill(320, 200, 0, 0, 255), 320, 200, false));
        ASSERT_TRUE(WritePngFile(folder + "/nine.png", NineSlicePicture(), 6, 6, false));
        ASSERT_TRUE(WritePngFile(folder + "/dot.png", Fill(10, 10, 255, 255, 0), 10, 10, false));
        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(320, 200), kQuietField);
        const TQelObjRef hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        hall.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(folder + "/back.png")), kQuietField);
        hall.SetInt(XmlId::SceneBrightness, 100, kQuietField);
        gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
        RegisterPlayerCommands(&game, u"", u"");
    }
    void TearDown() override {
        ShutdownCommandSystem();
        DestroyGameWindow();
    }

    std::string Run(const std::string& code) {
        lua_State* state = GetLuaState();
        const bool ok = luaL_dostring(state, code.c_str()) == LUA_OK;
        std::string result = ok ? "ok" : lua_tostring(state, -1);
        lua_settop(state, 0);
        return result;
    }
    std::vector<int> PixelAt(int32_t x, int32_t y) {
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(w, h, true);
        const uint8_t* p = bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    TQuelvarineGame game;
    TGameClientSDK clients;
    std::string folder;
};

const std::vector<int> kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 0};

} // namespace

TEST_F(ScriptDrawingTest, FrameHooksDrawAtTheirPointsOfTheFrame) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    // Colours hold red in the low byte. Layer -1 is covered by the scene, 0 and 1 are not.
    ASSERT_EQ(Run("graphics.addDrawFunc('graphics.drawBox(10, 10, 20, 20, 0x0000FF)', -1)\n"
                  "graphics.addDrawFunc('graphics.drawBox(40, 10, 20, 20, 0x0000FF)', 0)\n"
                  "graphics.addDrawFunc('graphics.drawGradient(70, 10, 20, 20, 0x00FF00, 0xFFFFFF)', 1)\n"
                  "graphics.addDrawFunc('graphics.drawLine(0, 60, 319, 60, 0x00FF00)', 1)\n"
                  "graphics.addDrawFunc('this is not Lua', 1)\n"),
              "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(15, 15), kBlue);
    EXPECT_EQ(PixelAt(45, 15), kRed);
    const std::vector<int> top = PixelAt(80, 10), bottom = PixelAt(80, 29);
    EXPECT_GT(top[1], 240);
    EXPECT_LT(top[0], 20);
    EXPECT_GT(bottom[0], 230); // nearly white at the bottom edge
    EXPECT_EQ(PixelAt(160, 60), kGreen);
    // A failing string is logged and the next frames still draw.
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(45, 15), kRed);
}

TEST_F(ScriptDrawingTest, SpritesAndNineSliceBoxesDrawFromTheirPictures) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_EQ(Run("nine = graphics.loadFromFile('" + folder +
                  "/nine.png')\n"
                  "dot = graphics.loadFromFile('" +
                  folder +
                  "/dot.png')\n"
                  "dot.position = {x = 200, y = 20}\n"
                  "dot.scale = 2\n"
                  "dot.rotationCenter = {x = 200, y = 20}\n"
                  "far = graphics.loadFromFile('" +
                  folder +
                  "/dot.png')\n"
                  "far.position = {x = 20, y = 70}\n"
                  "far.scale = 2\n"
                  "missing = graphics.loadFromFile('" +
                  folder +
                  "/none.png')\n"
                  "graphics.addDrawFunc([[\n"
                  "  graphics.drawSpriteWithNineRect(nine, {x = 100, y = 100, width = 100, height = 60},\n"
                  "                                  {x = 2, y = 2, width = 2, height = 2})\n"
                  "  graphics.drawSprite(dot)\n"
                  "  graphics.drawSprite(far)\n"
                  "]], 1)"),
              "ok");
    EXPECT_EQ(Run("assert(missing == nil and dot.width == 10 and nine.height == 6)"), "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    // Corners keep their two pixels, edges and middle stretch.
    EXPECT_EQ(PixelAt(100, 100), kRed);
    EXPECT_EQ(PixelAt(199, 159), kRed);
    EXPECT_EQ(PixelAt(150, 100), kGreen);
    EXPECT_EQ(PixelAt(100, 130), kGreen);
    EXPECT_EQ(PixelAt(150, 130), kWhite);
    EXPECT_EQ(PixelAt(201, 130), kBlue);
    // Scaled about its rotation centre, its top left: twice its size from its position.
    EXPECT_EQ(PixelAt(218, 38), kYellow);
    EXPECT_EQ(PixelAt(222, 42), kBlue);
    // Without a centre about the target's origin: position and size doubled.
    EXPECT_EQ(PixelAt(42, 142), kYellow);
    EXPECT_EQ(PixelAt(58, 158), kYellow);
    EXPECT_EQ(PixelAt(38, 138), kBlue);
}

// Bytes from memory may come from downloads: a picture wider than the device's largest
// texture is refused before its pixels are decoded.
TEST_F(ScriptDrawingTest, MemoryPicturesAreCappedAtTheLargestTexture) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    const int32_t wide = PlayerRenderer()->GetMaxTextureSize() + 1;
    ASSERT_TRUE(WritePngFile(folder + "/wide.png", Fill(wide, 1, 0, 0, 0), wide, 1, false));
    const auto bytes = [&](const std::string& name) {
        std::ifstream file(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    lua_State* state = GetLuaState();
    const std::string small = bytes("dot.png"), large = bytes("wide.png");
    lua_pushlstring(state, small.data(), small.size());
    lua_setglobal(state, "small");
    lua_pushlstring(state, large.data(), large.size());
    lua_setglobal(state, "large");
    EXPECT_EQ(Run("assert(graphics.loadMemoryPNG(small).width == 10)"), "ok");
    EXPECT_EQ(Run("assert(graphics.loadMemoryPNG(large).width == 0)"), "ok");
    EXPECT_EQ(Run("assert(graphics.loadMemoryPNG('not a picture').width == 0)"), "ok");

    // A JPEG of 9 x 7, the same with its frame header claiming a width past the largest
    // texture, and one cut off in its header.
    std::ifstream file(std::string(QEL_TEST_DATA) + "/graphics/picture-corpus/s420.jpg", std::ios::binary);
    const std::string jpeg(std::istreambuf_iterator<char>(file), {});
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    std::string wideJpeg = jpeg;
    wideJpeg[frame + 7] = char(uint32_t(wide) >> 8);
    wideJpeg[frame + 8] = char(uint32_t(wide) & 0xFF);
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"jpeg", jpeg},
                                      {"wideJpeg", wideJpeg},
                                      {"cutJpeg", jpeg.substr(0, 40)}}) {
        lua_pushlstring(state, bytes.data(), bytes.size());
        lua_setglobal(state, name);
    }
    EXPECT_EQ(Run("local s = graphics.loadMemoryJPG(jpeg) assert(s.width == 9 and s.height == 7)"), "ok");
    EXPECT_EQ(Run("assert(graphics.loadMemoryJPG(wideJpeg).width == 0)"), "ok");
    EXPECT_EQ(Run("assert(graphics.loadMemoryJPG(cutJpeg).width == 0)"), "ok");
    EXPECT_EQ(Run("assert(graphics.loadMemoryJPG('').width == 0)"), "ok");
}

// A shader compiled by a script from GLSL, its uniform set by the script, draws a sprite.
TEST_F(ScriptDrawingTest, ASpriteDrawsWithAShaderTheScriptCompiled) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    const std::string script =
        "local vsh = 'attribute vec2 position; attribute vec2 uv; uniform mat4 mvp_mat; varying vec2 v_uv; "
        "'\n"
        "  .. 'void main() { v_uv = uv; gl_Position = mvp_mat * vec4(position, 0.0, 1.0); }'\n"
        "local fsh = 'uniform sampler2D texel; uniform vec4 tint; varying vec2 v_uv; '\n"
        "  .. 'void main() { gl_FragColor = vec4(tint.rgb, 1.0) * texture2D(texel, v_uv).a; }'\n"
        "tinted = shaderCompile(vsh, fsh)\n"
        "broken = shaderCompile('not a shader', 'void main() {')\n"
        "shaderUniform(tinted, 'tint', {1, 0, 1, 1})\n"
        "dot = graphics.loadFromFile('" +
        folder +
        "/dot.png')\n"
        "dot.position = {x = 30, y = 30}\n"
        "dot.shaderSet = tinted\n"
        "plain = graphics.loadFromFile('" +
        folder +
        "/dot.png')\n"
        "plain.position = {x = 60, y = 30}\n"
        "plain.shaderSet = broken\n"
        "graphics.addDrawFunc('graphics.drawSprite(dot) graphics.drawSprite(plain)', 1)\n";
    ASSERT_EQ(Run(script), "ok");
    EXPECT_EQ(Run("assert(tinted == 1 and broken == 2)"), "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(35, 35), (std::vector<int>{255, 0, 255}));
    // An unusable shader leaves the sprite to the renderer's own.
    EXPECT_EQ(PixelAt(65, 35), kYellow);
}

// Geometry of its own into its own framebuffer: buffers filled and bound, the layout from the
// shader's attribute, an indexed draw with the compiled shader, and back to the frame.
TEST_F(ScriptDrawingTest, AScriptDrawsIntoItsFramebufferWithItsShaderAndBuffers) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    const std::string script =
        "flat = shaderCompile('attribute vec2 position; void main() { gl_Position = vec4(position, 0.0, "
        "1.0); }',\n"
        "                     'uniform vec4 tint; void main() { gl_FragColor = tint; }')\n"
        "shaderUniform(flat, 'tint', {0, 1, 0, 1})\n"
        "fb = graphics.createFramebuffer(16, 16)\n"
        "vb = graphics.createBuffer(false, 32)\n"
        "vb:update({-1, -1, 0, -1, -1, 0, 0, 0})\n"
        "ib = graphics.createIndexBuffer(false, 24)\n"
        "ib:update({0, 1, 2, 2, 1, 3})\n"
        "graphics.addDrawFunc([[\n"
        "  fb:bind()\n"
        "  graphics.clear(1, 0, 0, 1)\n"
        "  graphics.shaderUse(flat)\n"
        "  vb:bind() ib:bind()\n"
        "  graphics.setupOffsets(graphics.shaderAttrib(flat, 'position'), 2, 8, 0)\n"
        "  graphics.drawIndexed(0, 6)\n"
        "  graphics.bindFramebuffer()\n"
        "]], 1)\n";
    ASSERT_EQ(Run(script), "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    // The frame went on into its own target.
    EXPECT_EQ(PixelAt(300, 190), kBlue);
    lua_State* state = GetLuaState();
    lua_getglobal(state, "fb");
    auto* handle = static_cast<LuaFramebufferHandle*>(luaL_checkudata(state, -1, kLuaFramebufferClassName));
    lua_settop(state, 0);
    ASSERT_NE(handle->framebuffer, nullptr);
    std::vector<uint8_t> rgba(16 * 16 * 4);
    handle->framebuffer->Bind();
    handle->framebuffer->ReadAll(rgba.data());
    // Rows come bottom first: the quad covers the lower left quarter.
    const auto at = [&](int x, int row) {
        const uint8_t* p = &rgba[size_t(row * 16 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(3, 3), kGreen);
    EXPECT_EQ(at(12, 12), kRed);
    EXPECT_EQ(at(12, 3), kRed);
}

// A scene object's particle component draws in the player: its settings go through the Lua
// particle class with its picture, and a user shader given by number draws them after its
// object callback has run with the owner; scripts reach the system through the object.
TEST_F(ScriptDrawingTest, SceneObjectParticlesDrawAlsoWithAUserShaderAndItsCallback) {
    ASSERT_TRUE(WritePngFile(folder + "/spark.png", Fill(8, 8, 255, 0, 0), 8, 8, false));
    const TQelObjRef hall = game.GetGameObject().GetLink(XmlId::GameFirstScene);
    const auto sparks = [&](const char* name, int32_t x, const char* shader) {
        TQelObjRef object = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        object.SetName(TUtf8String(name));
        object.SetInt(XmlId::ObjectVisibility, 100, kQuietField);
        object.SetInt(XmlId::ObjectDestVisibility, 100, kQuietField);
        object.SetFloat(XmlId::ObjectScaleX, 1, kQuietField);
        object.SetFloat(XmlId::ObjectScaleY, 1, kQuietField);
        object.SetFloat(XmlId::ObjectRotation, 0, kQuietField);
        const std::string settings =
            std::string("{creationRate = 1000, maximum = 100, warmup = 10, transferMode = 'blend', ") +
            shader + "images = {'qelpath:" + folder +
            "/spark.png'}, emitter = {emitterType = 'point', center = {" + std::to_string(x) +
            ",100}, visibility = {0,1,0,1}, velocity = {0,0,0,0}, life = {0,100,0,100}, size = {0,40,0,40}, "
            "sizeOverLife = {0,1}, visibilityOverLife = {0,1}, velocityOverLife = {0,1}, numberOfEmitted = "
            "{0,5}, "
            "colorOverLife = {0, 0xffffff}}}";
        TQelObjRef container = game.CreateObject(TableId::ParticleContainers, TQelObjRef(), -1, false);
        container.SetString(XmlId::ParticleContainerSettings, TUtf8String(settings.c_str()), kQuietField);
        TQelObjRef component = game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, false);
        component.SetInt(XmlId::ComponentType, 2, kQuietField); // particles
        component.SetString(XmlId::ComponentData, TUtf8String("{'pt':0}"), kQuietField);
        component.AddLink(XmlId::ComponentLinks, container, false);
        return object;
    };
    const TQelObjRef plain = sparks("plain", 80, "");
    sparks("shaded", 240, "shader = 1, ");
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    const std::string script = "green = shaderCompile('attribute vec2 position; uniform mat4 mvp_mat; '\n"
                               "  .. 'void main() { gl_Position = mvp_mat * vec4(position, 0.0, 1.0); }',\n"
                               "  'uniform vec4 tint; void main() { gl_FragColor = tint; }')\n"
                               "graphics.shaderCallback(green, 'paintGreen')\n"
                               "function paintGreen(owner) seen = owner.name graphics.shaderUniform(green, "
                               "'tint', {0, 1, 0, 1}) end\n";
    ASSERT_EQ(Run(script), "ok");
    // A script's own system of two pictures packed together, drawn in a hook over a sprite the
    // same hook drew first: its particles show the first picture.
    ASSERT_EQ(Run("cover = graphics.loadFromFile('" + folder +
                  "/dot.png')\n"
                  "cover.position = {x = 155, y = 35}\n"
                  "own = particleSystem:new({creationRate = 1000, maximum = 10, warmup = 3, transferMode = "
                  "'blend', images = {'" +
                  folder + "/spark.png', '" + folder +
                  "/dot.png'}, emitter = {emitterType = 'point', center = {160, 40}, visibility = {0,1,0,1}, "
                  "life = {0,100,0,100}, size = {0,6,0,6}, sizeOverLife = {0,1}, visibilityOverLife = {0,1}, "
                  "numberOfEmitted = {0,5}, colorOverLife = {0, 0xffffff}}})\n"
                  "graphics.addDrawFunc('graphics.drawSprite(cover) own:draw()', 1)"),
              "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(160, 40), kRed);
    EXPECT_EQ(PixelAt(156, 36), kYellow);
    // Each spark is centred on the emitter: 40 pixels wide from 20 to its left.
    EXPECT_EQ(PixelAt(80, 100), kRed);
    EXPECT_EQ(PixelAt(65, 85), kRed);
    EXPECT_EQ(PixelAt(95, 115), kRed);
    EXPECT_EQ(PixelAt(55, 100), kBlue);
    EXPECT_EQ(PixelAt(240, 100), kGreen);
    EXPECT_EQ(PixelAt(160, 100), kBlue);
    EXPECT_EQ(Run("assert(seen == 'shaded', tostring(seen))"), "ok");

    // The object's handle: the same one each time, driving the component's own system.
    lua_State* state = GetLuaState();
    PushLuaObject(state, plain.Get());
    lua_setglobal(state, "plain");
    PushLuaObject(state, hall.Get());
    lua_setglobal(state, "hall");
    EXPECT_EQ(Run("local a, b = graphics.getParticles(plain), graphics.getParticles(plain)\n"
                  "assert(rawequal(a, b) and getmetatable(a).__name == 'Quelvarine.TParticles')\n"
                  "assert(select('#', graphics.getParticles(hall)) == 0)\n"
                  "a.maximum = 3"),
              "ok");
    const int32_t entity = GetPlayerGameControl()->FindEntityOfObject(plain);
    ASSERT_GT(entity, 0);
    EXPECT_EQ(GetEntityRegistry().Get<RParticles>(uint32_t(entity)).system->maximum, 3);
}

// A running text drawn again by a script at its own place; a text that is not running draws
// nothing and raises nothing.
TEST_F(ScriptDrawingTest, AScriptDrawsARunningTextAgainWhereItSays) {
    constexpr int32_t kQuiet = kQuietField;
    TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    font.SetBool(XmlId::FontTrueTypeFont, true, kQuiet);
    font.SetPath(XmlId::FontTrueTypeFontPath, u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kQuiet);
    font.SetFloat(XmlId::FontSize, 16, kQuiet);
    font.SetInt(XmlId::FontColor, 0xFFFFFF, kQuiet);
    const auto text = [&](const char* utf8) {
        TTextRef made(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        made.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        return TQelObjRef(made);
    };
    // The texts are written in the language the started game chose.
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    const TQelObjRef shown = text("WHITE WHITE"), silent = text("SILENT");
    runtime.Control().ShowText(shown, TQelObjRef(), 0, font, wxPoint(20, 20));
    lua_State* state = GetLuaState();
    PushLuaObject(state, shown.Get());
    lua_setglobal(state, "shown");
    PushLuaObject(state, silent.Get());
    lua_setglobal(state, "silent");
    ASSERT_EQ(Run("graphics.addDrawFunc('graphics.drawTextObject(shown, 20, 120.9) "
                  "graphics.drawTextObject(silent, 20, 160)', 1)"),
              "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    const auto whiteIn = [&](int32_t top) {
        int count = 0;
        for (int32_t y = top; y < top + 24; ++y)
            for (int32_t x = 20; x < 180; ++x)
                count += PixelAt(x, y) == kWhite;
        return count;
    };
    EXPECT_GT(whiteIn(20), 20);
    EXPECT_GT(whiteIn(120), 20);
    EXPECT_EQ(whiteIn(160), 0);
    EXPECT_EQ(whiteIn(70), 0);
}
