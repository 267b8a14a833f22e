// The window, cursor and screenshot commands in an offscreen player window: the cursor moved
// through the letterboxed game rectangle and read back, screenshots written as PNG files with the
// frame's pixels, the window's size and mode.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <lua.hpp>
#include <png.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaState.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandSystem.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/player/OffscreenWindow.h"

namespace {

// Runs window, cursor and screenshot commands as Lua code against a real SDL window kept
// offscreen, then checks the effect through SDL, libpng or a second script. SetUp builds the
// window first, then a one-scene game with a plain background picture, and registers the commands
// last. Each test makes its own runtime on the shared game, so that runtime is gone before
// TearDown shuts down the commands and destroys the window. Input reaches a test's runtime only
// when the test runs a loop pass.
class WindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(StartOffscreenSdl(error)) << error;
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            ASSERT_TRUE(CreateGameWindow({1280, 720}, {640, 480}));
        }
        KeepDriversLoaded();
        folder = TestFolder();
        std::vector<uint8_t> rgba;
        // One opaque colour fills the whole 640x480 picture, so a screenshot can be checked at
        // nearly any point the box does not cover.
        for (int32_t i = 0; i < 640 * 480; ++i)
            rgba.insert(rgba.end(), {0, 128, 255, 255});
        ASSERT_TRUE(WritePngFile(folder + "/back.png", rgba, 640, 480, false));
        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(640, 480),
                            TQuelvarineObject::kQuietIfDifferent);
        const TQelObjRef hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        hall.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(folder + "/back.png")),
                       TQuelvarineObject::kQuietIfDifferent);
        hall.SetInt(XmlId::SceneBrightness, 100, TQuelvarineObject::kQuietIfDifferent);
        // The first scene is what puts the picture on screen once a test starts the game.
        gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
        RegisterPlayerCommands(&game, u"", u"");
        // Events left from creating the window would otherwise be waiting in the queue when a test
        // looks for its own motions.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        ShutdownCommandSystem();
        DestroyGameWindow();
    }

    // Gives "ok" or the Lua error message. The message is copied before the stack is cleared,
    // because Lua owns the string; values returned by the script are dropped.
    std::string Run(const std::string& code) {
        lua_State* state = GetLuaState();
        const bool ok = luaL_dostring(state, code.c_str()) == LUA_OK;
        std::string result = ok ? "ok" : lua_tostring(state, -1);
        lua_settop(state, 0);
        return result;
    }
    // The motion events waiting in SDL's queue, taken out.
    std::vector<SDL_Point> PushedMotions() {
        std::vector<SDL_Point> motions;
        SDL_Event event;
        SDL_PumpEvents();
        // Minimum and maximum type are the same, so other events stay queued for the loop. Taking
        // the motions out means a second call sees just what came after the first.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1)
            motions.push_back({event.motion.x, event.motion.y});
        return motions;
    }

    TQuelvarineGame game;
    TGameClientSDK clients;
    std::string folder;
};

} // namespace

// 640x480 in 1280x720: the game shows 960x720 from x = 160.
TEST_F(WindowCommandsTest, TheCursorMovesThroughTheLetterboxedGameRectangle) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_EQ(DisplayRectangle.x, 160);
    // The scale is 960 / 640 = 1.5, so x = 160 + 320 * 1.5 = 640 and y = 240 * 1.5 = 360.
    ASSERT_EQ(Run("setCursorPos({x = 320, y = 240})"), "ok");
    // The warp may add a motion of its own; every one is at the point.
    std::vector<SDL_Point> motions = PushedMotions();
    ASSERT_FALSE(motions.empty());
    for (const SDL_Point& m : motions) EXPECT_TRUE(m.x == 640 && m.y == 360) << m.x << "," << m.y;
    // The bottom row gives 479 * 1.5 = 718.5, cut to 718; x = 0 lands on the rectangle's left
    // edge, 160, not on the window's.
    ASSERT_EQ(Run("setCursorPos({x = 0, y = 479})"), "ok");
    motions = PushedMotions();
    ASSERT_FALSE(motions.empty());
    for (const SDL_Point& m : motions) EXPECT_TRUE(m.x == 160 && m.y == 718) << m.x << "," << m.y;

    // The game's input takes the pushed move back into game pixels.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 360;
    SDL_PushEvent(&motion);
    ASSERT_TRUE(runtime.Loop().RunPass());
    // The way back is (640 - 160) / 1.5 = 320 and 360 / 1.5 = 240. The assert's message carries
    // the position actually read, so a failure shows it.
    EXPECT_EQ(Run("local p = getCursorPos() assert(p.x == 320 and p.y == 240, p.x .. ',' .. p.y)"), "ok");

    // Without a resolution there is no scale: nothing moves.
    game.GetGameObject().SetPoint(XmlId::GameWindowResolution, wxPoint(0, 480),
                                  TQuelvarineObject::kQuietIfDifferent);
    // A zero width alone is enough to stop the move, and the command still succeeds.
    ASSERT_EQ(Run("setCursorPos({x = 320, y = 240})"), "ok");
    EXPECT_TRUE(PushedMotions().empty());
}

TEST_F(WindowCommandsTest, AScreenshotIsAPngFileOfTheGameArea) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_EQ(Run("graphics.addDrawFunc('graphics.drawBox(0, 0, 10, 10, 0x0000FF)', 1)"), "ok");
    // The draw function is only registered so far; a pass has to draw the frame before it can be
    // captured.
    ASSERT_TRUE(runtime.Loop().RunPass());
    // The upper-case extension is deliberate: it must be accepted like ".png", while ".jpg", no
    // extension and an empty name are refused below.
    const std::string path = folder + "/shot.PNG";
    ASSERT_EQ(Run("createScreenshot('" + path + "')"), "ok");
    EXPECT_EQ(RunCommand("pngcheck -q '" + path + "'"), 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format is set between the two read calls: the buffer size depends on it, and RGB gives
    // the three bytes per pixel that the lookup counts on.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 960u);
    EXPECT_EQ(image.height, 720u);
    const auto at = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &pixels[(size_t(y) * image.width + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The low byte of 0x0000FF comes out as red.
    EXPECT_EQ(at(3, 3), (std::vector<int>{255, 0, 0})); // the box, top left
    const std::vector<int> back = at(500, 400);
    EXPECT_EQ(back[0], 0);
    EXPECT_NEAR(back[1], 128, 2);
    EXPECT_EQ(back[2], 255);
    for (const char* bad : {"createScreenshot('shot.jpg')", "createScreenshot('shot')",
                            "createScreenshot('')", "createScreenshot('a.png', {flags = 1, clear = false})"})
        EXPECT_EQ(Run(bad), "Failed to execute command createScreenshot") << bad;
}

TEST_F(WindowCommandsTest, TheWindowTakesItsTitleAndSizeAndReportsItsMode) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    // An empty title is accepted but leaves the earlier one in place.
    ASSERT_EQ(Run("setWindowTitle('Quest'); setWindowTitle('')"), "ok");
    EXPECT_STREQ(SDL_GetWindowTitle(PlayerWindow()), "Quest");
    EXPECT_EQ(Run("assert(getWindowMode() == false)"), "ok");
    ASSERT_EQ(Run("setWindowSize({x = 800, y = 600})"), "ok");
    int w = 0, h = 0;
    SDL_GetWindowSize(PlayerWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

// The system table reads the real window: the game's resolution, and the window's size as the
// loop learns it from SDL; scripts cannot write either.
TEST_F(WindowCommandsTest, TheSystemTableReadsTheRealWindowsSizes) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    // Run passes back nothing but error text, so the sizes are raised as an error; level 0 keeps
    // Lua from putting a source position in front.
    const auto sizes = [&] {
        return Run("local s, w = system.screenResolution, system.windowResolution "
                   "error(s.x .. 'x' .. s.y .. ' ' .. w.x .. 'x' .. w.y, 0)");
    };
    // The size is changed through SDL, not by a command, so the script sees it only after the pass
    // has handled the event.
    SDL_SetWindowSize(PlayerWindow(), 800, 600);
    ASSERT_TRUE(runtime.Loop().RunPass());
    int w = 0, h = 0;
    SDL_GetWindowSize(PlayerWindow(), &w, &h);
    ASSERT_EQ(w, 800);
    EXPECT_EQ(sizes(), "640x480 " + std::to_string(w) + "x" + std::to_string(h));
    // Writing raises no error; the values simply stay as they were.
    EXPECT_EQ(Run("system.windowResolution = {x = 10, y = 10} system.screenResolution = {x = 10, y = 10}"),
              "ok");
    EXPECT_EQ(sizes(), "640x480 800x600");
}
