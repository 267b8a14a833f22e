// The player's entry: start-up, the run loop once a game runs, shutdown.
#include "player/PlayerMain.h"

#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "player/PlayerInit.h"
#include "player/startup/PlayerOptions.h"
#include "player/startup/SavegameDecoding.h"
#include "player/input/TPlayerLoop.h"

int PlayerMain(int argc, const char* const* argv) {
    const PlayerOptions options = ParsePlayerOptions(argc, argv);
    // A mistyped option would otherwise start the game with it ignored.
    if (ReportRefusedOptions(options, stderr)) return 2;
    // Decoding a savegame touches no game, lock or window.
    if (!options.decodeFile.empty()) {
        FILE* log = OpenMessageLogFile(options.logFile);
        const int code = PrintDecodedSavegame(options.decodeFile, options.password, stdout);
        CloseMessageLogFile(log);
        return code;
    }

    TPlayer player;
    int exitCode = 1;
    if (InitPlayer(player, argc, argv, exitCode)) {
        exitCode = RunEventLoop(player.runtime->Loop());
        QEL_LOG(LOG_INFO, u"qelplayer: the game ended");
    }
    ShutdownPlayer(player);
    return exitCode;
}
