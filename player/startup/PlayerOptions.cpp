// Reading the player's command line into PlayerOptions.
#include "player/startup/PlayerOptions.h"

#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/TCmdLineParser.h"

namespace {

// Turns the argument words into a PlayerOptions value and keeps problems as flags or word lists
// instead of acting on them. The table tells the parser which words exist and which take a value;
// ParsePlayerOptions then asks for each by its short name, so the two must agree. Values that need
// checking go through ParseResolution, ReadDebugger or LogLevelFromName. ReportRefusedOptions and
// LogPlayerOptionProblems later turn what was kept into messages.
const TCmdLineEntryDesc kOptions[] = {
    {CmdLineSwitch, "w", "window", "windowed mode", 0, 0},
    {CmdLineOption, "r", "resolution", "Auto, Desktop, Game or WxH", 0, 0},
    {CmdLineSwitch, "tc", "texturecompression", "texture compression", 0, 0},
    {CmdLineSwitch, "ns", "nosounds", "no sounds", 0, 0},
    {CmdLineSwitch, "nv", "novideos", "no videos", 0, 0},
    {CmdLineOption, "ll", "loglevel", "log level: Error, Warning, Info or Max", 0, 0},
    {CmdLineOption, "lf", "logfile", "log file", 0, 0},
    {CmdLineOption, "deb", "debug", "debugger host:port", 0, 0},
    {CmdLineOption, "prof", "profile", "frame or lua", 0, 0},
    {CmdLineOption, "sc", "scene", "start scene", 0, 0},
    {CmdLineSwitch, "net", "network", "network files", 0, 0},
    {CmdLineOption, "sp", "savepath", "savegame folder", 0, 0},
    {CmdLineOption, "uld", "userlogdir", "log into the user folder", 0, 0},
    {CmdLineOption, "sg", "savegame", "start savegame", 1, 0},
    {CmdLineOption, "pw", "password", "container password", 0, 0},
    {CmdLineOption, "lang", "language", "language", 0, 0},
    {CmdLineOption, "dev", "device", "gl, dx9 or dx11", 0, 0},
    {CmdLineOption, "dec", "decode", "savegame to decode", 0, 0},
    {CmdLineSwitch, "cdiag", "controllerdiag", "controller diagnostics", 0, 0},
    {CmdLineParam, nullptr, nullptr, "input file", 0, 0},
    {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
};

bool ParseSize(const wxString& text, int32_t& width, int32_t& height) {
    const std::vector<wxString> parts = text.Split(u'x');
    if (parts.size() != 2 || !parts[0].IsDecimalNumber() || !parts[1].IsDecimalNumber()) return false;
    // Parsed into locals so that a bad second half leaves the caller's width and height untouched.
    // 640x480 gives two parts and passes; 640x480x2 gives three and 0x480 has a zero side, so both
    // fail.
    int w = 0, h = 0;
    if (!parts[0].ToInt(w, 10) || !parts[1].ToInt(h, 10) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

} // namespace

bool ParseResolution(const wxString& value, TResolutionOption& mode, int32_t& width, int32_t& height) {
    static const struct {
        const char16_t* name;
        TResolutionOption mode;
    } kModes[] = {{u"Auto", TResolutionOption::Auto},
                  {u"Desktop", TResolutionOption::Desktop},
                  {u"Game", TResolutionOption::Game}};
    // The named modes return without touching width and height, which have meaning only with Size.
    for (const auto& entry : kModes) {
        if (value.CompareNoCase(entry.name) == 0) {
            mode = entry.mode;
            return true;
        }
    }
    // Lower case lets 640X480 split at the same letter as 640x480.
    wxString lower = value;
    lower.MakeLower();
    if (!ParseSize(lower, width, height)) return false;
    mode = TResolutionOption::Size;
    return true;
}

namespace {

void ReadDebugger(const wxString& value, PlayerOptions& options) {
    // The last colon separates the port, so a host may itself contain colons: ::1:9000 gives host
    // ::1 and port 9000.
    const int colon = static_cast<int>(value.rfind(u':'));
    // Covers both a missing colon, which becomes -1, and an empty host at 0.
    if (colon <= 0) return;
    int port = 0;
    if (!value.Substring(colon + 1, value.Length() - colon - 1).ToInt(port, 10) || port <= 0 || port > 65535)
        return;
    // Both fields are set only after the port has passed, so a rejected value leaves debugHost
    // empty and the debugger off.
    options.debugHost = value.Substring(0, colon);
    options.debugPort = port;
}

} // namespace

PlayerOptions ParsePlayerOptions(int argc, const char* const* argv) {
    TCmdLineParser parser(argc, argv);
    parser.SetDesc(kOptions);
    parser.Parse();

    PlayerOptions options;
    options.inputFile = parser.GetLastParam();
    options.windowed = parser.Found(u"w");
    options.textureCompression = parser.Found(u"tc");
    options.noSounds = parser.Found(u"ns");
    options.noVideos = parser.Found(u"nv");
    options.network = parser.Found(u"net");
    options.controllerDiagnostics = parser.Found(u"cdiag");
    wxString value;
    if (parser.Found(u"r", &value))
        options.badResolution =
            !ParseResolution(value, options.resolution, options.resolutionWidth, options.resolutionHeight);
    if (parser.Found(u"ll", &value)) {
        options.hasLogLevel = true;
        if (!LogLevelFromName(value, options.logLevel)) {
            // Sets the default again, so the level does not depend on what the failed lookup did
            // to it.
            options.logLevel = 2;
            options.badLogLevel = true;
        }
    }
    if (parser.Found(u"deb", &value)) ReadDebugger(value, options);
    // Must come after -deb has been read, because a profile counts only with a debugger host.
    // Words other than frame and lua leave the profile at None.
    if (parser.Found(u"prof", &value) && !options.debugHost.empty()) {
        if (value.CompareNoCase(u"frame") == 0) options.profile = TProfileOption::Frame;
        if (value.CompareNoCase(u"lua") == 0) options.profile = TProfileOption::Lua;
    }
    // Any value but false, in any case, keeps logging into the user folder on.
    if (parser.Found(u"uld", &value)) options.userLogDir = value.CompareNoCase(u"false") != 0;
    if (parser.Found(u"sg", &value)) {
        int slot = 0;
        // Text that is not a number never reaches ToInt, so slot stays 0 and the flag is false.
        // The flag is what tells a requested slot 0 from no request.
        options.hasStartSavegame = value.IsDecimalNumber() && value.ToInt(slot, 10);
        options.startSavegame = slot;
    }
    // The results are dropped because these fields have no flag beside them; later code has only
    // the text to go by.
    parser.Found(u"lf", &options.logFile);
    parser.Found(u"sc", &options.startScene);
    parser.Found(u"sp", &options.savePath);
    parser.Found(u"pw", &options.password);
    parser.Found(u"lang", &options.language);
    parser.Found(u"dev", &options.device);
    parser.Found(u"dec", &options.decodeFile);
    options.keyValues = parser.KeyValues;
    options.unknownOptions = parser.GetUnknownOptions();
    options.optionsWithoutValue = parser.GetOptionsWithoutValue();
    return options;
}

bool ReportRefusedOptions(const PlayerOptions& options, FILE* out) {
    for (const wxString& word : options.unknownOptions)
        std::fprintf(out, "qelplayer: unknown option '%s'\n", word.ToUtf8().c_str());
    for (const wxString& word : options.optionsWithoutValue)
        std::fprintf(out, "qelplayer: option '%s' needs a value\n", word.ToUtf8().c_str());
    // Checked after both loops, so one run lists every refused word before the single usage line.
    const bool refused = !options.unknownOptions.empty() || !options.optionsWithoutValue.empty();
    if (refused) std::fputs("usage: qelplayer [options] [game file]; the README lists the options\n", out);
    return refused;
}

void LogPlayerOptionProblems(const PlayerOptions& options) {
    // By now logLevel already holds the default, so this only reports the bad name.
    if (options.badLogLevel) QEL_LOG(LOG_ERROR, u"Invalid value for command line parameter 'loglevel'.");
    if (options.badResolution) QEL_LOG(LOG_ERROR, u"Invalid value for command line parameter 'resolution'.");
}
