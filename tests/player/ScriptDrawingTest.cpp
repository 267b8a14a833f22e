// Scripts drawing in the running player (Mesa's software OpenGL): frame hooks at their three
// points of the frame drawing boxes, gradients, sprites and nine-slice boxes over the scene;
// text scroll panes; the scene's scroll position set by a script.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/LuaRenderTargets.h"
#include "player/script/PlayerCommands.h"
#include "player/script/PlayerGameControl.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TTextScrollPaneBase.h"
#include "script/commands/CommandSystem.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/OffscreenWindow.h"
#include "text/TCFont.h"

namespace {

constexpr int32_t kQuietField = TQuelvarineObject::kQuietIfDifferent;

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

// Twenty lines broken by "<br/>": a wide first line, narrow ones after it.
std::string PaneCredits() {
    std::string text = "WWWWWWWWWW";
    for (int i = 2; i <= 20; ++i)
        text += "<br/>I";
    return text;
}

class ScriptDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreenGameWindow());
        folder = TestFolder();
        ASSERT_TRUE(WritePngFile(folder + "/back.png", Solid(320, 200, 0, 0, 255), 320, 200, false));
        ASSERT_TRUE(WritePngFile(folder + "/nine.png", NineSlicePicture(), 6, 6, false));
        ASSERT_TRUE(WritePngFile(folder + "/dot.png", Solid(10, 10, 255, 255, 0), 10, 10, false));
        // The text scroll panes' background, thumb and buttons.
        ASSERT_TRUE(WritePngFile(folder + "/black.png", Solid(4, 4, 0, 0, 0), 4, 4, false));
        ASSERT_TRUE(WritePngFile(folder + "/thumb.png", Solid(8, 10, 255, 0, 0), 8, 10, false));
        ASSERT_TRUE(WritePngFile(folder + "/button.png", Solid(8, 10, 0, 255, 0), 8, 10, false));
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

    // A game font: loaded with the game when made before the runtime.
    TQelObjRef TrueTypeFont() {
        TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetBool(XmlId::FontTrueTypeFont, true, kQuietField);
        font.SetPath(XmlId::FontTrueTypeFontPath, u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                     kQuietField);
        font.SetFloat(XmlId::FontSize, 16, kQuietField);
        font.SetInt(XmlId::FontColor, 0xFFFFFF, kQuietField);
        return font;
    }
    // A text in the current language: made after the started game chose it.
    TQelObjRef Text(const char* utf8) {
        TTextRef made(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        made.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        return TQelObjRef(made);
    }
    static void SetObjectGlobal(const char* name, const TQelObjRef& object) {
        PushLuaObject(GetLuaState(), object.Get());
        lua_setglobal(GetLuaState(), name);
    }
    // The globals of the panes' script: the credits text and the font.
    void SetPaneGlobals(const TQelObjRef& font) {
        SetObjectGlobal("credits", Text(PaneCredits().c_str()));
        SetObjectGlobal("font", font);
    }
    static lua_Integer Integer(const std::string& expression) {
        lua_State* state = GetLuaState();
        if (luaL_dostring(state, ("return " + expression).c_str()) != LUA_OK) return -99999;
        const lua_Integer value = lua_tointeger(state, -1);
        lua_settop(state, 0);
        return value;
    }
    // Pixels of the colour in the rectangle of the frame.
    int CountIn(int32_t left, int32_t top, int32_t width, int32_t height, const std::vector<int>& colour) {
        int count = 0;
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = left; x < left + width; ++x)
                count += PixelAt(x, y) == colour;
        return count;
    }

    TQuelvarineGame game;
    TGameClientSDK clients;
    std::string folder;
};

const std::vector<int> kScriptDrawingRed{255, 0, 0}, kGreen{0, 255, 0}, kScriptDrawingBlue{0, 0, 255},
    kWhite{255, 255, 255}, kYellow{255, 255, 0};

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
    EXPECT_EQ(PixelAt(15, 15), kScriptDrawingBlue);
    EXPECT_EQ(PixelAt(45, 15), kScriptDrawingRed);
    const std::vector<int> top = PixelAt(80, 10), bottom = PixelAt(80, 29);
    EXPECT_GT(top[1], 240);
    EXPECT_LT(top[0], 20);
    EXPECT_GT(bottom[0], 230); // nearly white at the bottom edge
    EXPECT_EQ(PixelAt(160, 60), kGreen);
    // A failing string is logged and the next frames still draw.
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(45, 15), kScriptDrawingRed);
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
    EXPECT_EQ(PixelAt(100, 100), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(199, 159), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(150, 100), kGreen);
    EXPECT_EQ(PixelAt(100, 130), kGreen);
    EXPECT_EQ(PixelAt(150, 130), kWhite);
    EXPECT_EQ(PixelAt(201, 130), kScriptDrawingBlue);
    // Scaled about its rotation centre, its top left: twice its size from its position.
    EXPECT_EQ(PixelAt(218, 38), kYellow);
    EXPECT_EQ(PixelAt(222, 42), kScriptDrawingBlue);
    // Without a centre about the target's origin: position and size doubled.
    EXPECT_EQ(PixelAt(42, 142), kYellow);
    EXPECT_EQ(PixelAt(58, 158), kYellow);
    EXPECT_EQ(PixelAt(38, 138), kScriptDrawingBlue);
}

// Bytes from memory may come from downloads: a picture wider than the device's largest
// texture is refused before its pixels are decoded.
TEST_F(ScriptDrawingTest, MemoryPicturesAreCappedAtTheLargestTexture) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    const int32_t wide = PlayerRenderer()->GetMaxTextureSize() + 1;
    ASSERT_TRUE(WritePngFile(folder + "/wide.png", Solid(wide, 1, 0, 0, 0), wide, 1, false));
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
    EXPECT_EQ(PixelAt(300, 190), kScriptDrawingBlue);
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
    EXPECT_EQ(at(12, 12), kScriptDrawingRed);
    EXPECT_EQ(at(12, 3), kScriptDrawingRed);
}

// A scene object's particle component draws in the player: its settings go through the Lua
// particle class with its picture, and a user shader given by number draws them after its
// object callback has run with the owner; scripts reach the system through the object.
TEST_F(ScriptDrawingTest, SceneObjectParticlesDrawAlsoWithAUserShaderAndItsCallback) {
    ASSERT_TRUE(WritePngFile(folder + "/spark.png", Solid(8, 8, 255, 0, 0), 8, 8, false));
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
    EXPECT_EQ(PixelAt(160, 40), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(156, 36), kYellow);
    // Each spark is centred on the emitter: 40 pixels wide from 20 to its left.
    EXPECT_EQ(PixelAt(80, 100), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(65, 85), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(95, 115), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(55, 100), kScriptDrawingBlue);
    EXPECT_EQ(PixelAt(240, 100), kGreen);
    EXPECT_EQ(PixelAt(160, 100), kScriptDrawingBlue);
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
    const TQelObjRef font = TrueTypeFont();
    // The texts are written in the language the started game chose.
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    const TQelObjRef shown = Text("WHITE WHITE"), silent = Text("SILENT");
    runtime.Control().ShowText(shown, TQelObjRef(), 0, font, wxPoint(20, 20));
    SetObjectGlobal("shown", shown);
    SetObjectGlobal("silent", silent);
    ASSERT_EQ(Run("graphics.addDrawFunc('graphics.drawTextObject(shown, 20, 120.9) "
                  "graphics.drawTextObject(silent, 20, 160)', 1)"),
              "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    const auto whiteIn = [&](int32_t top) { return CountIn(20, top, 160, 24, kWhite); };
    EXPECT_GT(whiteIn(20), 20);
    EXPECT_GT(whiteIn(120), 20);
    EXPECT_EQ(whiteIn(160), 0);
    EXPECT_EQ(whiteIn(70), 0);
}

namespace {

// A pane of the credits at (20, 20) 200 x 100 with padding 5: its inner rectangle is (25, 25)
// 190 x 90; an 8 x 10 red thumb and green 8 x 10 buttons leave a track of 70.
std::string PaneScript(const std::string& folder) {
    return "pane = graphics.createTextScrollPane()\n"
           "assert(pane.lineHeight == 0 and pane.scrollPosition == 0 and pane.nothing == nil)\n"
           "pane.rect = {x = 20, y = 20, width = 200, height = 100}\n"
           "pane.padding = 5\n"
           "pane.bg = 'qelpath:" +
           folder +
           "/black.png'\n"
           "pane.bg9R = {x = 1, y = 1, width = 1, height = 1}\n"
           "pane.scroll = '" +
           folder +
           "/thumb.png'\n"
           "pane.scrollUp = '" +
           folder +
           "/button.png'\n"
           "pane.scrollDown = '" +
           folder +
           "/button.png'\n"
           "pane:addText(credits, font, 0xFFFFFF, 0, 0, '', {})\n"
           "pane:show()\n"
           "pane:show()\n";
}

} // namespace

// The scroll position stays within the content; the wheel moves three lines, the buttons
// three lines, a click on the track below the thumb one page. A destroyed pane leaves the
// shown list and its handle does nothing.
TEST_F(ScriptDrawingTest, ATextScrollPaneScrollsWithinItsContent) {
    const TQelObjRef font = TrueTypeFont();
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    TGameControl& control = runtime.Control();
    SetPaneGlobals(font);
    ASSERT_EQ(Run(PaneScript(folder)), "ok");
    EXPECT_EQ(control.GetShownTextPanes().size(), 1u);

    const int64_t step = Integer("pane.lineHeight");
    TCFont* loaded = control.GetFontManager().FindFont(font);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(step, loaded->GetLineHeight() + font.GetInt(XmlId::VerticalLetterSpacing));
    ASSERT_GT(step, 5);
    // Twenty lines only when every "<br/>" broke one.
    const int64_t content = 20 * step, maximum = content + 2 * 5 - 100;
    ASSERT_EQ(Run("pane.scrollPosition = -5"), "ok");
    EXPECT_EQ(Integer("pane.scrollPosition"), 0);
    ASSERT_EQ(Run("pane.scrollPosition = 100000"), "ok");
    EXPECT_EQ(Integer("pane.scrollPosition"), maximum);
    ASSERT_EQ(Run("pane.scrollPosition = 0"), "ok");

    control.SetCursorPosition(wxPoint(100, 60));
    EXPECT_TRUE(control.HandleTextPaneMouse(13)); // wheel down
    EXPECT_EQ(Integer("pane.scrollPosition"), 3 * step);
    EXPECT_TRUE(control.HandleTextPaneMouse(12));
    EXPECT_EQ(Integer("pane.scrollPosition"), 0);

    // In the scrollbar column (x 207..214), under the thumb at the track's top.
    const int64_t thumb = std::min<int64_t>(int64_t(90.0 / double(content) * 70.0), 70);
    control.SetCursorPosition(wxPoint(210, int32_t(35 + thumb + 5)));
    EXPECT_TRUE(control.HandleTextPaneMouse(1));
    EXPECT_TRUE(control.HandleTextPaneMouse(4));
    const int64_t page = int64_t(double(thumb) / 70.0 * double(content));
    EXPECT_EQ(Integer("pane.scrollPosition"), page);
    // The up button takes three lines back.
    control.SetCursorPosition(wxPoint(210, 28));
    EXPECT_TRUE(control.HandleTextPaneMouse(1));
    EXPECT_TRUE(control.HandleTextPaneMouse(4));
    EXPECT_EQ(Integer("pane.scrollPosition"), std::max<int64_t>(page - 3 * step, 0));
    // Outside the pane nothing is taken.
    control.SetCursorPosition(wxPoint(300, 150));
    EXPECT_FALSE(control.HandleTextPaneMouse(3));

    EXPECT_NE(Run("pane:addText(1, font, 0, 0, 0, '', {})").find("Quelvarine.TQuelvarineObject expected"),
              std::string::npos);
    EXPECT_NE(Run("pane.show(5)").find("Quelvarine.TextScrollPane expected"), std::string::npos);
    EXPECT_NE(Run("pane:addText(credits, font, 0, 0, 0, '')").find("table expected"), std::string::npos);
    ASSERT_EQ(Run("pane:destroy()"), "ok");
    EXPECT_TRUE(control.GetShownTextPanes().empty());
    EXPECT_EQ(Run("assert(pane.scrollPosition == nil and pane.lineHeight == nil)\n"
                  "pane:show() pane:destroy() pane:addText(credits, font, 0, 0, 0, '', {})\n"
                  "pane.scrollPosition = 3"),
              "ok");
    EXPECT_TRUE(control.GetShownTextPanes().empty());
}

// Drawn over the scene: the background, the lines clipped to the inner rectangle (the padding
// stays black, nothing spills below), the buttons and the thumb where the pane has scrolled.
// An empty pane that always shows its scrollbar draws its buttons and no thumb.
TEST_F(ScriptDrawingTest, ATextScrollPaneDrawsItsLinesClippedAndItsThumbWhereItScrolled) {
    const TQelObjRef font = TrueTypeFont();
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    SetPaneGlobals(font);
    ASSERT_EQ(Run(PaneScript(folder) +
                  "empty = graphics.createTextScrollPane()\n"
                  "empty.rect = {x = 240, y = 20, width = 60, height = 60}\n"
                  "empty.alwaysShowScrollbar = true\n"
                  "empty.scroll = '" +
                  folder +
                  "/thumb.png'\n"
                  "empty.scrollUp = '" +
                  folder +
                  "/button.png'\n"
                  "empty.scrollDown = '" +
                  folder +
                  "/button.png'\n"
                  "empty:show()\n"),
              "ok");
    const int64_t step = Integer("pane.lineHeight");
    ASSERT_TRUE(runtime.Loop().RunPass());
    const int wideLine = CountIn(25, 25, 180, int32_t(step), kWhite);
    EXPECT_GT(wideLine, 60);
    EXPECT_EQ(CountIn(20, 115, 200, 5, kWhite), 0); // the bottom padding
    EXPECT_EQ(CountIn(0, 120, 320, 80, kWhite), 0); // nothing below the pane
    EXPECT_EQ(PixelAt(22, 118), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(PixelAt(211, 27), kGreen);  // up
    EXPECT_EQ(PixelAt(211, 110), kGreen); // down
    EXPECT_EQ(PixelAt(211, 37), kScriptDrawingRed); // the thumb at the track's top
    EXPECT_EQ(CountIn(292, 20, 8, 60, kScriptDrawingRed), 0);
    EXPECT_EQ(PixelAt(295, 22), kGreen);
    EXPECT_EQ(PixelAt(295, 77), kGreen);

    // Half a line up: the wide line is cut at the inner top, the padding above stays black.
    ASSERT_EQ(Run("pane.scrollPosition = " + std::to_string(step / 2)), "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(CountIn(20, 20, 200, 5, kWhite), 0);
    const int cut = CountIn(25, 25, 180, int32_t(step), kWhite);
    EXPECT_GT(cut, 0);
    EXPECT_LT(cut, wideLine);

    ASSERT_EQ(Run("pane.scrollPosition = 100000"), "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_LT(CountIn(25, 25, 180, int32_t(step), kWhite), 20); // only a narrow line
    EXPECT_NE(PixelAt(211, 37), kScriptDrawingRed);
    EXPECT_EQ(PixelAt(211, 102), kScriptDrawingRed); // the thumb at the track's bottom
}

// setScrollPosition scrolls the shown scene and stores the position in the game, which a
// savegame keeps; getScrollPosition reads the scene's scroll back.
TEST_F(ScriptDrawingTest, TheScrollPositionOfAScriptMovesTheSceneAndIsSaved) {
    TempFolder saves;
    // A scene twice the screen's width: red on the left half, green on the right.
    std::vector<uint8_t> wide = Solid(640, 200, 255, 0, 0);
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 320; x < 640; ++x) {
            const size_t at = (size_t(y) * 640 + size_t(x)) * 4;
            wide[at] = 0;
            wide[at + 1] = 255;
        }
    ASSERT_TRUE(WritePngFile(folder + "/wide.png", wide, 640, 200, false));
    const TQelObjRef hall = game.GetGameObject().GetLink(XmlId::GameFirstScene);
    hall.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(folder + "/wide.png")), kQuietField);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true, u"", saves.Engine("saves"));
    runtime.StartGame();
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(250, 100), kScriptDrawingRed);

    ASSERT_EQ(Run("graphics.setScrollPosition(100, 0)"), "ok");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(250, 100), kGreen);
    EXPECT_EQ(Run("local x, y = graphics.getScrollPosition() assert(x == 100 and y == 0)"), "ok");
    const TQelObjRef gameObject = game.GetGameObject();
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), wxPoint(100, 0));

    ASSERT_TRUE(runtime.Control().SaveGame(1));
    ASSERT_EQ(Run("graphics.setScrollPosition(0 / 0, 0)"), "ok"); // NaN scrolls to 0
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), wxPoint(0, 0));
    runtime.Control().LoadSavegame(1);
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), wxPoint(100, 0));
}

// A pane attached to a button rides on the button's entity, where the interface's render pass
// draws it; destroying it takes it off the entity.
TEST_F(ScriptDrawingTest, ATextScrollPaneOnAButtonIsDrawnWithTheButtonsInterface) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef bar = game.CreateObject(TableId::Interfaces, gameObject, XmlId::GameInterfaces, false);
    bar.SetBool(XmlId::InterfaceVisible, true, kQuietField);
    bar.SetBool(XmlId::InterfaceShowAlways, true, kQuietField);
    const TQelObjRef button = game.CreateObject(TableId::Buttons, bar, XmlId::InterfaceButtons, false);
    button.SetInt(XmlId::ButtonType, 3, kQuietField);
    button.SetInt(XmlId::ButtonVisibility, 100, kQuietField);
    button.SetFloat(XmlId::ButtonScale, 1.0f, kQuietField);
    button.SetFloat(XmlId::ButtonScaleX, 1.0f, kQuietField);
    button.SetFloat(XmlId::ButtonScaleY, 1.0f, kQuietField);
    button.SetInt(XmlId::ButtonShaderSet, -1, kQuietField);
    button.SetPointList(XmlId::ButtonPolygon, {{20, 150}, {60, 150}, {60, 190}, {20, 190}}, kQuietField);
    // Interfaces are shown through the current character.
    const TQelObjRef hero =
        game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
    hero.SetBool(XmlId::CharacterActive, true, kQuietField);
    hero.StoreLink(XmlId::CharacterScene, gameObject.GetLink(XmlId::GameFirstScene), false, false);
    hero.SetLinks(XmlId::CharacterInterfaces, {bar}, false);
    gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_TRUE(runtime.Loop().RunPass());
    const int32_t entity = runtime.Control().FindEntityOfObject(button);
    ASSERT_GE(entity, 0);
    SetObjectGlobal("button", button);
    ASSERT_EQ(Run("pane = graphics.createTextScrollPane()\n"
                  "pane.rect = {x = 100, y = 100, width = 40, height = 40}\n"
                  "pane.bg = '" +
                  folder +
                  "/black.png'\n"
                  "pane.bg9R = {x = 1, y = 1}\n" // borders read up to the first missing field
                  "pane.button = button\n"
                  "pane:show()"),
              "ok");
    EXPECT_TRUE(GetEntityRegistry().Has<TTextScrollPaneBase*>(uint32_t(entity)));
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(120, 120), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(Run("pane:destroy()"), "ok");
    EXPECT_FALSE(GetEntityRegistry().Has<TTextScrollPaneBase*>(uint32_t(entity)));
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(120, 120), kScriptDrawingBlue);
}
