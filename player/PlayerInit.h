// The player's start-up and shutdown. InitPlayer runs the start-up steps in their order:
// options, message log, crash reports, the single-instance lock, SDL, log levels, config.ini,
// the debugger link and the profiler, network files, the game-client services, the game file's
// first pass, the game's names with the log moved to its user folder, the user's config.ini, the
// window with the loading screen, the second pass, the languages, the script commands, the
// plug-ins, the running game, the definition scripts, the start action (or the savegame that -sg
// names) and the controller mappings. With -cdiag it writes the controller diagnostics after SDL
// starts, and ends.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/TInstanceLock.h"
#include "player/game/TPlayerRuntime.h"
#include "player/game/TPlayerScriptConfig.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/startup/PlayerConfig.h"
#include "player/startup/PlayerOptions.h"

class TFrameProfiler;
class TQuelvarineGame;

struct TPlayer {
    TPlayer();
    ~TPlayer();
    PlayerOptions options;
    PlayerConfig config;
    wxString gameFile;
    bool packed = false; // the game file is a packed container
    FILE* log = nullptr;
    TInstanceLock instance;
    bool sdlStarted = false;
    std::unique_ptr<TFrameProfiler> profiler; // -prof frame
    TGameClientSDK clients;
    std::unique_ptr<TQuelvarineGame> game;
    wxPoint windowSize;
    bool commandsRegistered = false;
    std::unique_ptr<TPlayerScriptConfig> scriptConfig;
    std::unique_ptr<TPlayerRuntime> runtime;
};

// True when the game runs; otherwise exitCode says how the player ends.
bool InitPlayer(TPlayer& player, int argc, const char* const* argv, int& exitCode);
// The running game, the script commands, window, SDL, the message log file and the lock, in
// that order.
void ShutdownPlayer(TPlayer& player);

// With -deb host:port, connects the debugger link, trying again every 200 ms until it succeeds.
void ConnectDebugger(const PlayerOptions& options);

// The password of exported movies: config.ini's MOVIEPASSWORD, else the build's default.
wxString ChooseMoviePassword(const PlayerConfig& config);
// The game file: the input file, else config.ini's FILE, else "Main.qel" in the folder.
wxString ChooseGameFile(const PlayerOptions& options, const PlayerConfig& config,
                        const wxString& programFolder);
