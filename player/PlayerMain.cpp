// The player's start-up as far as the engine is built: the options, the message log file and
// its level, and the network-files switch. The game runtime comes later, so the player stops
// after start-up with a line saying so.
#include "player/PlayerMain.h"

#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/NetworkFiles.h"
#include "platform/TCmdLineParser.h"

namespace {

const TCmdLineEntryDesc kPlayerOptions[] = {
    {CmdLineOption, "ll", "loglevel", "log level: Error, Warning, Info or Max", 0, 0},
    {CmdLineOption, "lf", "logfile", "log file", 0, 0},
    {CmdLineSwitch, "net", "network", "network files", 0, 0},
    {CmdLineParam, nullptr, nullptr, "input file", 0, 0},
    {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
};

} // namespace

int PlayerMain(int argc, const char* const* argv) {
    TCmdLineParser parser(argc, argv);
    parser.SetDesc(kPlayerOptions);
    parser.Parse();

    wxString logFile;
    parser.Found(u"lf", &logFile);
    FILE* log = OpenMessageLogFile(logFile);

    SetLogLevel(LOG_INFO);
    wxString levelName;
    if (parser.Found(u"ll", &levelName)) {
        int32_t level = LOG_INFO;
        if (LogLevelFromName(levelName, level))
            SetLogLevel(level);
        else
            QEL_LOG(LOG_WARNING, u"PlayerMain: unknown log level '%s'", levelName);
    }
    SetNetworkFilesSwitch(parser.Found(u"net"));

    wxString gameFile = parser.GetParamCount() > 0 ? parser.GetParam() : wxString(u"Main.qel");
    QEL_LOG(LOG_INFO, u"qelplayer: game file '%s'", gameFile);
    QEL_LOG(LOG_ERROR, u"qelplayer: this build has no game runtime yet; the game cannot be started");

    CloseMessageLogFile(log);
    return 1;
}
