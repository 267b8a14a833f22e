// The player's entry: start-up, the run loop once a game runs, shutdown.
#include "player/PlayerMain.h"

#include "player/PlayerInit.h"

int PlayerMain(int argc, const char* const* argv) {
    TPlayer player;
    int exitCode = 1;
    InitPlayer(player, argc, argv, exitCode);
    ShutdownPlayer(player);
    return exitCode;
}
