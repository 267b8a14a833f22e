// The player's start-up as far as the engine is built: the options, the message log file and
// its level, and the network-files switch. The game runtime comes later, so the player stops
// after start-up with a line saying so.
#include "player/PlayerMain.h"

#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/NetworkFiles.h"
#include "player/PlayerOptions.h"
#include "player/SavegameDecoding.h"

int PlayerMain(int argc, const char* const* argv) {
    const PlayerOptions options = ParsePlayerOptions(argc, argv);
    FILE* log = OpenMessageLogFile(options.logFile);

    SetLogLevel(LOG_INFO);
    if (options.hasLogLevel) SetLogLevel(options.logLevel);
    LogPlayerOptionProblems(options);
    SetNetworkFilesSwitch(options.network);
    if (!options.decodeFile.empty()) {
        const int code = PrintDecodedSavegame(options.decodeFile, options.password, stdout);
        CloseMessageLogFile(log);
        return code;
    }

    const wxString gameFile = options.inputFile.empty() ? wxString(u"Main.qel") : options.inputFile;
    QEL_LOG(LOG_INFO, u"qelplayer: game file '%s'", gameFile);
    QEL_LOG(LOG_ERROR, u"qelplayer: this build has no game runtime yet; the game cannot be started");

    CloseMessageLogFile(log);
    return 1;
}
