// The game rectangle in the window, the coordinate round trip, and the real window with its
// OpenGL renderer on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/startup/PlayerWindow.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/player/OffscreenWindow.h"

namespace {

std::string PlayerWindowText(const TRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

} // namespace

TEST(PlayerWindow, LetterboxAndPillarbox) {
    const struct {
        wxPoint window, render;
        const char* expected;
    } cases[] = {
        {{1280, 720}, {640, 480}, "160,0,960,720"}, // bars left and right
        {{640, 480}, {1280, 720}, "0,60,640,360"},  // bars above and below
        {{1280, 720}, {1280, 720}, "0,0,1280,720"},
        {{1000, 1000}, {320, 200}, "0,187,1000,625"},
        {{800, 600}, {0, 0}, "0,0,800,600"}, // no game size yet: the whole window
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerWindowText(LetterboxRectangle(c.window, c.render)), c.expected);
}

TEST(PlayerWindow, WindowAndGameCoordinatesRoundTrip) {
    const wxPoint render(640, 480);
    const TRect display = LetterboxRectangle({1280, 720}, render);
    EXPECT_EQ(WindowToGame({160, 0}, display, render), wxPoint(0, 0));
    EXPECT_EQ(WindowToGame({1119, 719}, display, render), wxPoint(639, 479));
    EXPECT_EQ(WindowToGame({159, 0}, display, render), wxPoint(-1, 0)); // the bar lies outside the game
    EXPECT_EQ(WindowToGame({1120, 0}, display, render), wxPoint(640, 0));
    for (int32_t x = 0; x < render.x; ++x) {
        const wxPoint back = WindowToGame(GameToWindow({x, x % 480}, display, render), display, render);
        ASSERT_EQ(back, wxPoint(x, x % 480)) << x;
    }
    // Shrunk: every window pixel maps into the game and back onto itself.
    const TRect small = LetterboxRectangle({320, 240}, render);
    for (int32_t x = 0; x < 320; ++x)
        ASSERT_EQ(GameToWindow(WindowToGame({x, 5}, small, render), small, render), wxPoint(x, 5)) << x;
}

TEST(PlayerWindow, CreatesTheWindowRendererAndDisplayRectangle) {
    std::string error;
    ASSERT_TRUE(StartOffscreenSdl(error)) << error;
    {
        QEL_IGNORE_LIBRARY_LEAKS;
        ASSERT_TRUE(CreateGameWindow({1280, 720}, {640, 480}));
    }
    KeepDriversLoaded();
    ASSERT_NE(PlayerWindow(), nullptr);
    EXPECT_EQ(GetApplicationWindow(), PlayerWindow());
    ASSERT_NE(PlayerRenderer(), nullptr);
    EXPECT_NE(GetGraphicsSubSystem(), nullptr);
    EXPECT_EQ(PlayerWindowText(DisplayRectangle), "160,0,960,720");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE); // the game draws its own

    ResizeGameWindow(640, 480);
    EXPECT_EQ(PlayerWindowText(DisplayRectangle), "0,0,640,480");
    ResizeGameWindow(640, 960);
    EXPECT_EQ(PlayerWindowText(DisplayRectangle), "0,240,640,480");

    PlayerRenderer()->BeginFrame(true, 0);
    PlayerRenderer()->EndFrame(true, true);

    DestroyGameWindow();
    EXPECT_EQ(PlayerWindow(), nullptr);
    EXPECT_EQ(PlayerRenderer(), nullptr);
    EXPECT_EQ(GetGraphicsSubSystem(), nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}
