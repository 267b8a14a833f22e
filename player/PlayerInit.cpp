// Player start-up and shutdown.
#include "player/PlayerInit.h"

#include <SDL2/SDL.h>

#include "platform/ChildProcess.h"
#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/NetworkFiles.h"
#include "platform/PathFunctions.h"
#include "platform/TDebuggerLink.h"
#include "platform/TStandardPaths.h"
#include "player/CrashHandler.h"
#include "player/PlayerWindow.h"
#include "player/SingleInstance.h"

namespace {

constexpr uint32_t kDebuggerRetryMs = 200;

void StartSdl(TPlayer& player) {
    player.sdlStarted = SDL_Init(0) == 0;
    // Each part on its own: a machine without sound or controllers still plays.
    static const struct {
        Uint32 flag;
        const char16_t* name;
    } kParts[] = {{SDL_INIT_VIDEO, u"video"},
                  {SDL_INIT_AUDIO, u"audio"},
                  {SDL_INIT_GAMECONTROLLER, u"game controllers"},
                  {SDL_INIT_HAPTIC, u"haptics"}};
    for (const auto& part : kParts)
        if (SDL_InitSubSystem(part.flag) != 0)
            QEL_LOG(LOG_WARNING, u"SDL %s not available: %s", part.name, Utf8CStringToWxString(SDL_GetError()));
}

void ConnectDebugger(const PlayerOptions& options) {
    if (options.debugHost.empty()) return;
    // The editor may still be starting its server: keep trying.
    while (!TDebuggerLink::Connect(options.debugHost.ToUtf8(), options.debugPort)) SDL_Delay(kDebuggerRetryMs);
    QEL_LOG(LOG_INFO, u"qelplayer: debugger link connected; the debugger session is not built yet");
}

void ReportUnbuiltOptions(const PlayerOptions& options) {
    if (options.profile != TProfileOption::None)
        QEL_LOG(LOG_WARNING, u"qelplayer: the profiler is not built yet; -prof is ignored");
    if (!options.device.empty() && options.device.CompareNoCase(u"gl") != 0)
        QEL_LOG(LOG_INFO, u"qelplayer: only the OpenGL device exists here; -dev %s is ignored", options.device);
}

void InstallCrashReports(const PlayerConfig& config) {
    wxString program;
    config.Get(u"CRASHPROGRAM", program);
    // Words of a command line, never handed to a shell.
    InstallCrashHandler(TStandardPaths().GetLogDir(), program.empty() ? std::vector<wxString>() : SplitCommandLine(program));
}

} // namespace

wxString ChooseGameFile(const PlayerOptions& options, const PlayerConfig& config, const wxString& programFolder) {
    if (options.network) return u"<qel>";
    if (!options.inputFile.empty()) return options.inputFile;
    wxString file;
    if (config.Get(u"FILE", file) && !file.empty()) return IsAbsolutePath(file) ? file : programFolder + file;
    return programFolder + u"Main.qel";
}

bool InitPlayer(TPlayer& player, int argc, const char* const* argv, int& exitCode) {
    exitCode = 1;
    player.options = ParsePlayerOptions(argc, argv);
    const PlayerOptions& options = player.options;
    player.log = OpenMessageLogFile(options.logFile);
    InstallCrashReports(player.config);

    // The game folder's config.ini names the game; the lock follows the game.
    const wxString programFolder = TStandardPaths().GetProgramDir();
    const wxString gameFolder = options.inputFile.empty() ? programFolder : ExtractDirectory(options.inputFile);
    player.config.Load(gameFolder + u"config.ini");
    player.gameFile = ChooseGameFile(options, player.config, programFolder);
    const wxString lockFolder = GetRuntimeFolder(TStandardPaths().GetConfigDir());
    if (!player.instance.Acquire(InstanceLockPath(player.gameFile, lockFolder))) {
        QEL_LOG(LOG_ERROR, u"qelplayer: this game is running already");
        exitCode = 0;
        return false;
    }
    StartSdl(player);

    SetLogLevel(LOG_INFO);
    if (options.hasLogLevel) SetLogLevel(options.logLevel);
    LogPlayerOptionProblems(options);
    InstallCrashReports(player.config);
    ReportUnbuiltOptions(options);
    ConnectDebugger(options);
    SetNetworkFilesSwitch(options.network);
    QEL_LOG(LOG_INFO, u"qelplayer: game file '%s'", player.gameFile);

    player.clients.Load(programFolder);

    QEL_LOG(LOG_ERROR, u"qelplayer: this build has no game runtime yet; the game cannot be started");
    return false;
}

void ShutdownPlayer(TPlayer& player) {
    DestroyGameWindow();
    if (player.sdlStarted) SDL_Quit();
    player.sdlStarted = false;
    RemoveCrashHandler();
    CloseMessageLogFile(player.log);
    player.log = nullptr;
    player.instance.Release();
}
