// The movie preview window in the program's private X server: it opens once, plays a movie
// standalone through its own renderer, refuses a second window and goes away at close.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "audio/al/AudioLayer.h"
#include "audio/movie/MoviePlayer.h"
#include "audio/movie/MoviePreviewWindow.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/MessageLog.h"
#include "tests/audio/movie/MovieClipWriter.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/glcontext/TestXServer.h"

namespace {

// Opens the preview window on a private X server, checks its title, size and renderer, and has a
// second open refused with a log line. It then plays a clip through the preview's renderer, reads
// the centre pixel and closes the window. The server and SDL's driver variables must be in place
// before the window opens, and the player must be closed before the window and its renderer go.
// LoggedText rereads the log from its start and returns at most its first 8192 bytes.
std::string LoggedText(FILE* file) {
    std::string text(8192, '\0');
    rewind(file);
    text.resize(fread(text.data(), 1, text.size(), file));
    return text;
}

TEST(MoviePreviewWindowGLTest, OpensOncePlaysAMovieAndCloses) {
    TestXServer server;
    std::string error;
    ASSERT_TRUE(server.Start(error, "1024x768x24")) << error;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A temporary file without a name to clean up; it vanishes when closed.
    FILE* log = tmpfile();
    SetLogFile(log);

    ASSERT_TRUE(OpenMoviePreviewWindow());
    KeepDriversLoaded();
    SDL_Window* window = GetApplicationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quelvarine Studio - simple preview player");
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 854);
    EXPECT_EQ(height, 510);
    ASSERT_NE(MoviePreviewRenderer(), nullptr);
    EXPECT_FALSE(OpenMoviePreviewWindow());
    EXPECT_NE(LoggedText(log).find("problem to create SDL window - already exists"), std::string::npos);
    EXPECT_EQ(GetApplicationWindow(), window) << "a window that exists is never replaced";

    // A grey movie fills the preview's frames.
    ASSERT_EQ(alcCreateContext(alcOpenDevice(nullptr), nullptr), 1);
    MovieClipSpec spec;
    spec.seconds = 10;
    const std::string clip = TempMoviePath("preview.mkv");
    ASSERT_TRUE(WriteMovieClip(clip, spec));
    {
        // The block ends the player before the audio context and the renderer it uses are
        // destroyed.
        MoviePlayer player;
        ASSERT_TRUE(player.Init(false));
        MovieOpenRequest request;
        request.path = Utf8ToWxString(clip);
        request.renderer = MoviePreviewRenderer();
        ASSERT_TRUE(player.Open(request));
        while (player.GetTime() < 0.5f)
            ASSERT_TRUE(player.Update());
        player.Pause();
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(player.Update());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        int32_t w = 0, h = 0;
        const uint8_t* pixels = MoviePreviewRenderer()->ReadScreenPixels(w, h, true);
        ASSERT_EQ(w, 854);
        // With 854 by 510 pixels this is row 255, column 427: byte (255 * 854 + 427) * 3 = 654591.
        // The bottom-up order hardly matters at the centre, so no row is flipped.
        const uint8_t* centre = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 3;
        EXPECT_GT(centre[0], 20);
        EXPECT_NEAR(centre[0], centre[2], 3);
        player.Close();
    }
    alcDestroyContext(1);
    std::remove(clip.c_str());

    CloseMoviePreviewWindow();
    EXPECT_EQ(GetApplicationWindow(), nullptr);
    EXPECT_EQ(MoviePreviewRenderer(), nullptr);
    // Zero means that SDL's video part has been shut down, not just the window closed.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // Without a window only SDL is shut down again.
    CloseMoviePreviewWindow();
    // The log lets go of the file before it is closed, so no later message is written to a closed
    // file.
    SetLogFile(nullptr);
    fclose(log);
}

} // namespace
