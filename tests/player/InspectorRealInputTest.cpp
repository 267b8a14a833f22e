// The inspector worked by real key presses: qelplayer runs a game from its project file in a
// window of a private X server, and xdotool types Tab and page letters at it. The screen, read
// back from the server, shows the dialog after Tab, another page after v, the first page again
// after o, and the game alone after the second Tab.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayerRunSupport.h"
#include "data/game/TQuelvarineGame.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"

namespace {

// The whole screen as RGB bytes.
std::vector<uint8_t> Screen() {
    const std::string bytes = CommandOutput("import -silent -window root -depth 8 rgb:- 2>/dev/null");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

int32_t DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int32_t count = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24)
            ++count;
    return count;
}

// Types at the player's window; the screen once it changed from the one before and settled
// (the first Tab builds the dialog, which then opens over several frames).
std::vector<uint8_t> AfterKeys(const std::string& window, const std::string& keys,
                               const std::vector<uint8_t>& before) {
    std::system(("xdotool key --window " + window + " " + keys).c_str());
    std::vector<uint8_t> now = Screen();
    for (int i = 0; i < 100 && DifferingPixels(before, now) < int32_t(now.size() / 3 / 200); ++i) {
        usleep(200000);
        now = Screen();
    }
    usleep(1500000);
    return Screen();
}

} // namespace

TEST(InspectorRealInput, TabAndPageLettersTypedAtThePlayersWindow) {
    if (std::system("command -v xdotool >/dev/null && command -v import >/dev/null") != 0)
        GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
    TestXServer server;
    std::string error;
    ASSERT_TRUE(server.Start(error, "640x480x24", false)) << error;
    TempFolder folder;
    {
        TQuelvarineGame game;
        MakeHallGame(game, "RealInput");
        ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));
    }
    const std::string log = folder.Os("player.log");
    const std::string project = folder.Os("game.qed");
    const pid_t player = fork();
    ASSERT_GE(player, 0);
    if (player == 0) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(QEL_PLAYER_PROGRAM, QEL_PLAYER_PROGRAM, "-w", "-lf", log.c_str(), project.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string window;
    for (int i = 0; i < 600 && window.empty(); ++i) {
        window =
            CommandOutput("xdotool search --onlyvisible --pid " + std::to_string(player) + " 2>/dev/null");
        if (window.find('\n') != std::string::npos) window.resize(window.find('\n'));
        if (window.empty()) usleep(100000);
    }
    ASSERT_FALSE(window.empty()) << ReadTextFile(log);
    // Keys reach the window that has the focus; the game pauses while it gains it.
    std::system(("xdotool windowfocus --sync " + window).c_str());
    usleep(2000000);

    const std::vector<uint8_t> game = Screen();
    ASSERT_FALSE(game.empty());
    const int32_t pixels = int32_t(game.size() / 3);
    const std::vector<uint8_t> overview = AfterKeys(window, "Tab", game);
    const std::vector<uint8_t> values = AfterKeys(window, "v", overview);
    const std::vector<uint8_t> overviewAgain = AfterKeys(window, "o", values);
    const std::vector<uint8_t> closed = AfterKeys(window, "Tab", overviewAgain);
    kill(player, SIGTERM);
    int status = 0;
    waitpid(player, &status, 0);
    server.Stop();
    unsetenv("DISPLAY");

    EXPECT_GT(DifferingPixels(game, overview), pixels / 20) << "Tab opens the dialog";
    EXPECT_GT(DifferingPixels(overview, values), pixels / 200) << "v shows the Values page";
    EXPECT_LT(DifferingPixels(overview, overviewAgain), pixels / 200) << "o shows the Overview again";
    EXPECT_LT(DifferingPixels(game, closed), pixels / 200) << "the second Tab closes it";
}
