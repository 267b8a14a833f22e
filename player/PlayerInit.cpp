// Player start-up and shutdown.
#include "player/PlayerInit.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>

#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "devtools/DebuggerSession.h"
#include "devtools/LuaDebugger.h"
#include "devtools/LuaProfiler.h"
#include "devtools/PerformanceCounters.h"
#include "devtools/TFrameProfiler.h"
#include "files/ContainerPassword.h"
#include "files/GameFileAccess.h"
#include "files/MoviePassword.h"
#include "files/TempFiles.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "platform/ChildProcess.h"
#include "platform/DisplayConnection.h"
#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/NetworkFiles.h"
#include "platform/PathFunctions.h"
#include "platform/ProgramEnd.h"
#include "platform/ShownPath.h"
#include "platform/SystemInfo.h"
#include "platform/TDebuggerLink.h"
#include "platform/TStandardPaths.h"
#include "platform/wxFile.h"
#include "player/game/TPlayerRuntime.h"
#include "player/game/TPlayerScriptConfig.h"
#include "player/game/TPlayerVideo.h"
#include "player/input/ControllerDiagnostics.h"
#include "player/input/ControllerMappings.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/LuaPluginLoader.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/PlayerCommands.h"
#include "player/script/SyntheticEvents.h"
#include "player/startup/CrashHandler.h"
#include "player/startup/PlayerLanguages.h"
#include "player/startup/PlayerProfiler.h"
#include "player/startup/PlayerWindow.h"
#include "player/startup/SingleInstance.h"
#include "player/startup/StartupScripts.h"
#include "player/startup/TLoadingControl.h"
#include "player/startup/WindowResolution.h"
#include "runtime/control/SavegameFiles.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandSystem.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/OrvexPlugins.h"
#include "script/orvex/library/ScriptEvents.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "script/orvex/runtime/ScriptGuard.h"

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
            QEL_LOG(LOG_WARNING, u"SDL %s not available: %s", part.name,
                    Utf8CStringToWxString(SDL_GetError()));
}

void ReportUnbuiltOptions(const PlayerOptions& options) {
    if (!options.device.empty() && options.device.CompareNoCase(u"gl") != 0)
        QEL_LOG(LOG_INFO, u"qelplayer: only the OpenGL device exists here; -dev %s is ignored",
                options.device);
}

void InstallCrashReports(const PlayerConfig& config) {
    wxString program;
    config.Get(u"CRASHPROGRAM", program);
    // Words of a command line, never handed to a shell.
    InstallCrashHandler(TStandardPaths().GetLogDir(),
                        program.empty() ? std::vector<wxString>() : SplitCommandLine(program));
}

// A packed game is opened with the build's password unless "-pw" names another.
wxString GamePassword(const TPlayer& player) {
    return player.packed && player.options.password.empty() ? DefaultContainerPassword()
                                                            : player.options.password;
}

// The database of a packed game is its member game.qxx, read from the game's folder.
int32_t LoadGamePass(TPlayer& player, int32_t pass) {
    const PlayerOptions& options = player.options;
    if (!player.packed)
        return LoadGame(*player.game, player.gameFile, options.password, pass, !options.network, nullptr,
                        nullptr);
    SetCurrentDirectoryFromPath(player.gameFile);
    // The database is stored scrambled, for the player's reading only; the rest of the player
    // does not run in the player's data mode yet, so the mode holds for the load alone.
    const bool dataMode = TQuelvarine::IsPlayerDataMode();
    TQuelvarine::SetPlayerDataMode(true);
    const int32_t loaded =
        LoadGame(*player.game, u"game.qxx", GamePassword(player), pass, false, nullptr, nullptr);
    TQuelvarine::SetPlayerDataMode(dataMode);
    return loaded;
}

// Why the game file cannot be what the player reads; empty when it may be.
const char16_t* MissingGameFileReason(const TPlayer& player) {
    if (player.options.network) return nullptr;
    if (IsDirectory(player.gameFile)) return u"it is a folder, not a game file";
    if (!FileExists(player.gameFile)) return u"there is no such file";
    return nullptr;
}

// Step 6: the container and the first pass, which holds what the window needs.
bool LoadFirstPass(TPlayer& player) {
    if (const char16_t* reason = MissingGameFileReason(player)) {
        QEL_LOG(LOG_ERROR, u"qelplayer: cannot load the game file '%s': %s", ToShownPath(player.gameFile),
                wxString(reason));
        return false;
    }
    player.packed = !player.options.network && IsComposedFile(player.gameFile);
    if (player.packed && !OpenGameContainer(player.gameFile, GamePassword(player))) {
        QEL_LOG(LOG_ERROR, u"qelplayer: cannot open the game container '%s'", ToShownPath(player.gameFile));
        return false;
    }
    // A local game's folder becomes the working folder, as its files are named from there.
    if (LoadGamePass(player, 0) != 1) {
        QEL_LOG(LOG_ERROR, u"qelplayer: cannot load the game file '%s'", ToShownPath(player.gameFile));
        return false;
    }
    return true;
}

// Step 8: the companion containers a packed game lists (all but the last, the main one).
void OpenCompanions(TPlayer& player) {
    if (!player.packed) return;
    TStringList names;
    player.game->GetGameObject().GetStringList(XmlId::GameContainers, names);
    const wxString folder = ExtractDirectory(player.gameFile);
    std::vector<std::string> paths;
    for (const TUtf8String& name : names)
        paths.push_back((folder + name.ToWxString()).ToUtf8());
    OpenCompanionContainers(GamePassword(player), paths);
}

// Step 7: the game's names make its user folders; the log moves there unless -lf named one,
// and the user's config.ini overrides the game folder's.
void EnterUserFolders(TPlayer& player, const TQelObjRef& gameObject) {
    TStandardPaths::SetNames(gameObject.GetString(XmlId::GameCompanyName),
                             gameObject.GetString(XmlId::GameGameName), ExtractFileBaseName(player.gameFile));
    if (player.options.logFile.empty() && player.options.userLogDir) {
        CloseMessageLogFile(player.log);
        player.log = OpenMessageLogFile(u"");
    }
    const wxPoint screen = gameObject.GetPoint(XmlId::GameWindowResolution);
    QEL_LOG(LOG_INFO, u"qelplayer: game '%s' of '%s', screen %dx%d",
            gameObject.GetString(XmlId::GameGameName), gameObject.GetString(XmlId::GameCompanyName), screen.x,
            screen.y);
    player.config.Load(TStandardPaths().GetConfigDir() + u"config.ini");
    wxString levelName;
    int32_t level = LOG_INFO;
    if (!player.options.hasLogLevel && player.config.Get(u"LOGLEVEL", levelName) &&
        LogLevelFromName(levelName, level))
        SetLogLevel(level);
}

// -r wins over config.ini's RESOLUTION; the desktop's size serves Desktop and Auto.
wxPoint WindowSizeFor(const TPlayer& player, const wxPoint& screen) {
    TResolutionOption mode = player.options.resolution;
    wxPoint size(player.options.resolutionWidth, player.options.resolutionHeight);
    wxString configured;
    if (mode == TResolutionOption::None && player.config.Get(u"RESOLUTION", configured) &&
        !ParseResolution(configured, mode, size.x, size.y))
        QEL_LOG(LOG_WARNING,
                u"qelplayer: config.ini's RESOLUTION '%s' is not a resolution; the game's is used",
                configured);
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = desktop.h = 0;
    return ChooseWindowSize(mode, size, screen, wxPoint(desktop.w, desktop.h));
}

// Step 9: the window at the configured size and mode, the game's screen drawn into it.
bool OpenWindow(TPlayer& player, const TQelObjRef& gameObject) {
    const PlayerOptions& options = player.options;
    const wxPoint screen = gameObject.GetPoint(XmlId::GameWindowResolution);
    if (screen.x <= 0 || screen.y <= 0) {
        QEL_LOG(LOG_ERROR, u"qelplayer: the game has no screen size (%dx%d)", screen.x, screen.y);
        return false;
    }
    GameWindowOptions window;
    bool fullscreen = false;
    window.fullscreen = !options.windowed && player.config.GetBool(u"FULLSCREEN", fullscreen) && fullscreen;
    bool compression = false;
    window.textureCompression = options.textureCompression ||
                                (player.config.GetBool(u"TEXTURECOMPRESSION", compression) && compression);
    window.nearestNeighbor = gameObject.GetBool(XmlId::GameNearestNeighborInterpolation);
    window.preloadThreads = std::max(1, gameObject.GetInt(XmlId::GamePreloadPicThreads));
    // The window is named after the game, else after its project file.
    wxString name = gameObject.GetString(XmlId::GameGameName);
    if (name.empty()) name = ExtractFileBaseName(player.gameFile);
    const std::string title = name.ToUtf8();
    window.title = title.c_str();
    player.windowSize = WindowSizeFor(player, screen);
    // The memory records of the statistics overlay: what the window and its graphics took.
    BeginMemoryCheckpoint(u"Graphics Init");
    if (!CreateGameWindow(player.windowSize, screen, window)) return false;
    LogMemoryUsage();
    // Step 10: the loading screen stays up while the second pass runs.
    // The loading screens are in the game itself.
    TLoadingControl(PlayerRenderer(), player.game->GetGameObject(), screen).Paint();
    return true;
}

// Step 11: the rest of the game, with picture loading held until it is complete.
bool LoadSecondPass(TPlayer& player) {
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    if (queue) queue->Suspend();
    BeginMemoryCheckpoint(u"Game Load");
    const bool loaded = LoadGamePass(player, 1) == 1;
    LogMemoryUsage();
    if (queue) queue->Resume();
    if (!loaded)
        QEL_LOG(LOG_ERROR, u"qelplayer: cannot load the game file '%s'", ToShownPath(player.gameFile));
    return loaded;
}

// config.ini's volumes, in percent; a missing key keeps the sound system's own.
void ApplyConfiguredVolumes(TPlayer& player) {
    soundengine::TSoundFFMPEG& sound = player.runtime->Sound();
    int32_t volumes[] = {sound.GetMusicVolume(), sound.GetSoundVolume(), sound.GetSpeechVolume(),
                         sound.GetMovieVolume(), sound.GetGlobalVolume()};
    static const char16_t* const kKeys[] = {u"MusicVolume", u"SoundVolume", u"SpeechVolume", u"MovieVolume",
                                            u"GlobalVolume"};
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        wxString text;
        int value = 0;
        if (player.config.Get(kKeys[i], text) && text.ToInt(value, 10))
            volumes[i] = std::clamp(value, 0, 100);
    }
    sound.SetVolumes(volumes[0], volumes[1], volumes[2], volumes[3], volumes[4]);
}

wxString AbsoluteEnginePath(const wxString& commandLinePath) {
    // The command line and SDL speak the system's path form; the engine its own.
    // Absolute, as loading the game moves the working folder to the game's.
    const wxString path = FromOsPath(commandLinePath.ToUtf8());
    return IsAbsolutePath(path) ? path : GetCurrentDirectory() + u"\\" + path;
}

} // namespace

void ConnectDebugger(const PlayerOptions& options) {
    if (options.debugHost.empty()) return;
    // The editor may still be starting its server: keep trying.
    while (!TDebuggerLink::Connect(options.debugHost.ToUtf8(), options.debugPort))
        SDL_Delay(kDebuggerRetryMs);
    QEL_LOG(LOG_INFO, u"qelplayer: debugger link connected");
}

TPlayer::TPlayer() : game(std::make_unique<TQuelvarineGame>()) {}
TPlayer::~TPlayer() = default;

wxString ChooseMoviePassword(const PlayerConfig& config) {
    wxString password;
    return config.Get(u"MOVIEPASSWORD", password) && !password.empty() ? password : DefaultMoviePassword();
}

wxString ChooseGameFile(const PlayerOptions& options, const PlayerConfig& config,
                        const wxString& programFolder) {
    if (options.network) return u"<qel>";
    if (!options.inputFile.empty()) return AbsoluteEnginePath(options.inputFile);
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
    SetProcessDpiAware();

    // The game folder's config.ini names the game; the lock follows the game.
    const wxString programFolder = FromOsPath(TStandardPaths().GetProgramDir().ToUtf8());
    const wxString gameFolder =
        options.inputFile.empty() ? programFolder : ExtractDirectory(FromOsPath(options.inputFile.ToUtf8()));
    player.config.Load(gameFolder + u"config.ini");
    // -sp names the game's user folder: its savegames, its config.ini and its log go there. Set
    // every start, so that a run without it takes the standard folder again.
    const wxString userFolder = options.savePath.empty() ? wxString() : AbsoluteEnginePath(options.savePath);
    TStandardPaths::SetConfigDirOverride(userFolder.empty() ? wxString() : NormalizePath(userFolder));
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
    // What an earlier player that was killed left behind (logged at the level asked for).
    RemoveStaleTempFolders();
    if (options.controllerDiagnostics) {
        RunControllerDiagnostics();
        exitCode = 0;
        return false;
    }
    InstallCrashReports(player.config);
    ReportUnbuiltOptions(options);
    ConnectDebugger(options);
    // Under the debugger Orvex code runs interpreted, set before the library's code is made, and
    // its objects are recorded from the first, so that the debugger reads only live ones.
    if (!options.debugHost.empty()) {
        SetScriptInterpreterMode(true);
        TrackScriptObjects(true);
    }
    player.profiler = StartProfiler(options);
    SetNetworkFilesSwitch(options.network);
    QEL_LOG(LOG_INFO, u"qelplayer: on %s", GetOSDescription());
    QEL_LOG(LOG_INFO, u"qelplayer: game file '%s'", ToShownPath(player.gameFile));

    player.clients.Load(programFolder);
    if (!LoadFirstPass(player)) return false;
    OpenCompanions(player);
    {
        // Names and window settings as the upgrade leaves them (an older game's preload
        // threads, say); the game keeps the file's values for the upgrade after the second pass.
        const std::unique_ptr<TQuelvarine> upgraded = UpgradeFirstPassCopy(*player.game);
        const TQelObjRef settings = upgraded ? upgraded->GetGameObject() : player.game->GetGameObject();
        EnterUserFolders(player, settings);
        RemoveStaleSavegameParts(TStandardPaths().GetSavegameDir());
        InstallCrashReports(player.config);
        if (!OpenWindow(player, settings)) return false;
    }
    if (!LoadSecondPass(player)) return false;
    wxString language = options.language;
    if (language.empty()) player.config.Get(u"LANGUAGE", language);
    SelectStartLanguages(*player.game, language);
    // Scripts see the loaded game; the commands exist before any script runs.
    InstallScriptDebuggerFunctions();
    RegisterPlayerCommands(player.game.get(), TStandardPaths().GetConfigDir(),
                           TStandardPaths().GetDataDir(true));
    player.commandsRegistered = true;
    // Orvex plug-ins and the game's compiled blocks see the built-in library, with the player's
    // natives, and this game.
    InstallOrvexPlayerNatives();
    RegisterBuiltinLibrary(*player.game);
    SetScriptEventCreator([](int32_t kind, int32_t x, int32_t y, int32_t a, int32_t b) {
        PushSyntheticEvent(kind, wxPoint(x, y), a, b);
    });
    // The plug-ins' parts exist before any action runs.
    SetOrvexPluginHook(&LoadOrvexPlugin);
    LoadPlugins(*player.game, ExtractDirectory(player.gameFile));
    player.scriptConfig =
        std::make_unique<TPlayerScriptConfig>(player.config, TStandardPaths().GetConfigDir() + u"config.ini");
    SetScriptConfig(player.scriptConfig.get());
    player.runtime =
        std::make_unique<TPlayerRuntime>(*player.game, PlayerRenderer(), player.clients, options.noSounds,
                                         options.password, TStandardPaths().GetSavegameDir());
    player.runtime->Loop().SetProfiler(player.profiler.get());
    player.runtime->Video().SetMoviePassword(ChooseMoviePassword(player.config));
    TGameControl& control = player.runtime->Control();
    control.videosEnabled = !options.noVideos;
    control.SetScriptDelays(&RunScriptDelays, &ClearScriptDelays);
    control.SetScriptMainLoop(&CallMainLoopHandler);
    control.SetWindowSize(player.windowSize);
    ApplyConfiguredVolumes(player);
    // The editor's breakpoints are in place before the first script runs.
    SetDebuggerConsole(&player.runtime->Console());
    StartDebuggerSession(!IsFrameProfiling());
    RunStartupScripts(player.game->GetGameObject());
    // A link lost during the session's start or an os.exit of a definition script.
    if (TakeProgramEndRequest(exitCode)) return false;
    player.runtime->BuildBehaviours();
    QEL_LOG(LOG_INFO, u"qelplayer: the game starts");
    // A savegame that does not load leaves the game as loaded: it starts from its beginning.
    if (!options.hasStartSavegame || !player.runtime->StartFromSavegame(options.startSavegame))
        player.runtime->StartGame(options.startScene);
    // The run loop opens the attached pads as SDL reports them, with these mappings.
    std::vector<wxString> mappingFolders{programFolder};
    if (!options.network && ExtractDirectory(player.gameFile) != programFolder)
        mappingFolders.push_back(ExtractDirectory(player.gameFile));
    LoadControllerMappings(mappingFolders);
    exitCode = 0;
    return true;
}

void ShutdownPlayer(TPlayer& player) {
    SendLuaProfile();
    SetDebuggerConsole(nullptr);
    // The game control releases its script references while the Lua state lives.
    player.runtime.reset();
    // Its movies and sounds read the extracted files no more.
    DeleteTempFiles();
    // The game's Orvex code goes once nothing holds its objects.
    ClearScriptDelays();
    ReleaseOrvexPlayerNatives();
    UnloadGameScripts();
    ReleaseOrvexPlugins();
    SetScriptConfig(nullptr);
    player.scriptConfig.reset();
    if (player.commandsRegistered) {
        ReleaseBuiltinLibraryProject();
        ClearLuaPluginParts();
        ShutdownCommandSystem();
    }
    player.commandsRegistered = false;
    DestroyGameWindow();
    StopProfiler(player.profiler);
    // SDL's goodbye to a display that is gone would wait for it.
    if (player.sdlStarted && !DisplayConnectionLost()) SDL_Quit();
    player.sdlStarted = false;
    RemoveCrashHandler();
    CloseMessageLogFile(player.log);
    player.log = nullptr;
    player.instance.Release();
}
