// The player on the demo's hall, in this process.
#include "tests/editor/build/DemoHallRun.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "graphics/render/GraphicsInterface.h"
#include "platform/ContainerMode.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/TGameControl.h"
#include "tests/glcontext/GLDriverLeaks.h"

// Plays a game in this process and hands back its last screen, so that two builds of one game can
// be compared by picture. ExpectSameHall does this twice in turn, and each run starts and shuts
// down its own player. When the start fails, the rows come back empty and width and height keep
// the caller's values.
std::vector<uint8_t> RunDemoHall(const std::string& game, const std::string& log, int32_t& width,
                                 int32_t& height) {
    constexpr int32_t kPasses = 60;
    TPlayer player;
    int exitCode = 0;
    // The built config.ini asks for the desktop's size; every run uses the game's.
    const char* argv[] = {"qelplayer", "-w", "-r", "Game", "-lf", log.c_str(), game.c_str(), "-sc", "Hall"};
    std::vector<uint8_t> rows;
    // As in a fresh player process: a packed game run before in this process left the file access
    // routed through its containers.
    SetContainerMode(false);
    // The 9 is the number of entries in argv and must change with them.
    if (!InitPlayer(player, 9, argv, exitCode)) {
        ADD_FAILURE() << "the player did not start " << game;
        ShutdownPlayer(player);
        return rows;
    }
    KeepDriversLoaded();
    for (int32_t i = 0; i < kPasses; ++i) {
        EXPECT_TRUE(player.runtime->Loop().RunPass());
        SDL_Delay(5);
    }
    EXPECT_EQ(player.runtime->Control().GetCurrentScene().GetName().ToStdString(), "Hall");
    const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(width, height, true);
    // The renderer's rows start at the bottom, so the last one is copied first: at 4 x 3 pixels
    // that is bytes 24 to 35. The copy must finish before the player, and its renderer, shut down.
    for (int32_t y = height - 1; y >= 0; --y)
        rows.insert(rows.end(), bottomUp + size_t(y) * size_t(width) * 3,
                    bottomUp + size_t(y + 1) * size_t(width) * 3);
    ShutdownPlayer(player);
    return rows;
}

void ExpectSameHall(const std::string& unpackedGame, const std::string& packedGame,
                    const std::string& logFolder) {
    int32_t width = 0, height = 0, packedWidth = 0, packedHeight = 0;
    const std::vector<uint8_t> unpacked =
        RunDemoHall(unpackedGame, logFolder + "/unpacked.log", width, height);
    const std::vector<uint8_t> packed =
        RunDemoHall(packedGame, logFolder + "/packed.log", packedWidth, packedHeight);
    ASSERT_EQ(packedWidth, width);
    ASSERT_EQ(packedHeight, height);
    // Equal sizes keep the index below within both pictures.
    ASSERT_EQ(packed.size(), unpacked.size());
    // Two failed starts would otherwise compare as equal.
    ASSERT_FALSE(packed.empty());
    int32_t wrong = 0;
    for (size_t i = 0; i < packed.size(); ++i)
        wrong += std::abs(int(packed[i]) - int(unpacked[i])) > 8;
    // The count is of channel bytes, so a pixel off in all three channels adds 3. At 800 x 600, up
    // to 2400 are accepted.
    EXPECT_LE(wrong, width * height / 200);
}
