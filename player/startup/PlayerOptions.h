// PlayerOptions: the player's command line, read without side effects. Start-up acts on the
// fields later, once the log is open (LogPlayerOptionProblems reports the bad values then).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/wxString.h"

enum class TResolutionOption : int32_t { None, Auto, Desktop, Game, Size };
enum class TProfileOption : int32_t { None, Frame, Lua };

struct PlayerOptions {
    wxString inputFile; // the last plain argument
    bool windowed = false;           // -w
    TResolutionOption resolution = TResolutionOption::None; // -r
    int32_t resolutionWidth = 0, resolutionHeight = 0;
    bool badResolution = false;
    bool textureCompression = false; // -tc
    bool noSounds = false;           // -ns
    bool noVideos = false;           // -nv
    bool hasLogLevel = false;        // -ll; a bad name gives 2
    int32_t logLevel = 2;
    bool badLogLevel = false;
    wxString logFile;                // -lf
    wxString debugHost;              // -deb host:port; empty: debugger off
    int32_t debugPort = 0;
    TProfileOption profile = TProfileOption::None; // -prof, only with -deb
    wxString startScene;             // -sc
    bool network = false;            // -net
    wxString savePath;               // -sp
    bool userLogDir = true;          // -uld false
    bool hasStartSavegame = false;   // -sg N
    int32_t startSavegame = 0;
    wxString password;               // -pw
    wxString language;               // -lang
    wxString device;                 // -dev gl|dx9|dx11
    wxString decodeFile;             // -dec FILE
    bool controllerDiagnostics = false; // -cdiag
    std::map<std::string, std::string> keyValues; // key=value words (client sign-in)
    std::vector<wxString> unknownOptions;      // single-dash words the player does not know
    std::vector<wxString> optionsWithoutValue; // an option given last, with no value after it
};

PlayerOptions ParsePlayerOptions(int argc, const char* const* argv);
// A resolution text ("Auto", "Desktop", "Game" in any case, or WxH such as 640x480), as -r and
// config.ini's RESOLUTION give it; false leaves the three values as they were.
bool ParseResolution(const wxString& value, TResolutionOption& mode, int32_t& width, int32_t& height);
// The log lines for values the parser rejected.
void LogPlayerOptionProblems(const PlayerOptions& options);
// Writes a line for each unknown option and each option without its value, then the usage line;
// true when there was one, and the player refuses to start (exit status 2, as Linux programs do).
bool ReportRefusedOptions(const PlayerOptions& options, FILE* out);
