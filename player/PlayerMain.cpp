// The player's entry: start-up, the run loop once a game runs, shutdown.
#include "player/PlayerMain.h"

#include "platform/MessageLog.h"
#include "player/PlayerInit.h"
#include "player/TPlayerLoop.h"

int PlayerMain(int argc, const char* const* argv) {
    TPlayer player;
    int exitCode = 1;
    if (InitPlayer(player, argc, argv, exitCode)) {
        exitCode = RunEventLoop(player.runtime->Loop());
        QEL_LOG(LOG_INFO, u"qelplayer: the game ended");
    }
    ShutdownPlayer(player);
    return exitCode;
}
