// qelplayer playing the demo game, with its music, in a window on a private X server that then
// goes away: the player notices the lost connection, shuts down in order (the audio thread
// stops before the sound tables go) and exits 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PlayerRunSupport.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/platform/TempFolder.h"

TEST(PlayerDisplayLoss, AGoneXServerEndsThePlayerCleanly) {
    TempFolder folder;
    const std::string make =
        std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "' > /dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    TestXServer display;
    std::string error;
    ASSERT_TRUE(display.Start(error, "640x480x24", false)) << error;
    const std::string log = folder.Os("run.log");
    // Half a second of the title with its music, then the server goes.
    int watched = 0;
    const int status = RunPlayerOnDisplay(folder, {"-w", "-lf", log, folder.Os("demo/Demo.qed")}, [&] {
        if (ReadTextFile(log).find("qelplayer: the game starts") != std::string::npos && ++watched == 100)
            display.Stop();
    });
    const std::string text = ReadTextFile(log);
    EXPECT_EQ(status, 0) << text;
    EXPECT_TRUE(ContainsInOrder(text, {"qelplayer: the game starts",
                                       "The connection to the display was lost; the player closes",
                                       "qelplayer: the game ended"}))
        << text;
}
