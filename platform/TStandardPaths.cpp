// TStandardPaths on the XDG base folders.
#include "platform/TStandardPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>
#include <string>

#include "platform/ContainerMode.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

// Composes per-user folder paths from one process-wide settings record that the static setters
// fill and all TStandardPaths objects share. Configuration and log paths come from
// ComposeUserFolder, which only builds the text; ComposeUserDir also creates the folder. Nothing
// is cached, so a setter affects the next path asked for, and names, mode and override belong
// before the first request.
struct Settings {
    wxString company;
    wxString game;
    wxString fileBaseName;
    bool editorMode = false;
    wxString configOverride;
    bool useLocalAppData = true;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// Replaces characters one for one, so "a/b" becomes "a_b" and ".." becomes "__". An empty name
// stays empty, which ComposeUserFolder relies on to skip that level.
wxString SafeFolderName(const wxString& name) {
    wxString safe = name;
    for (char16_t& c : safe)
        if (c == u'/' || c == u'\\' || c < 0x20) c = u'_';
    if (safe == u"." || safe == u"..") safe.assign(safe.size(), u'_');
    return safe;
}

// A HOME that is unset or relative is passed over for the password database entry; the result is
// empty when neither gives a folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// An XDG variable counts only when it holds an absolute path; otherwise HOME and fallback.
wxString XdgFolder(const char* variable, const char* fallback) {
    std::string folder;
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        folder = value;
    } else if (std::string home = HomeFolder(); !home.empty()) {
        folder = home + "/" + fallback;
    }
    // Drops trailing slashes but keeps a lone root: "/data//" becomes "/data", while "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return Utf8ToWxString(folder);
}

bool EndsInBackslash(const wxString& text) {
    return !text.empty() && text.back() == u'\\';
}

} // namespace

wxString GetLocalAppDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
wxString GetRoamingAppDataFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

namespace {

// The folder for the names and modes given, not created.
wxString ComposeUserFolder(const Settings& s, bool forLog, bool editorMode) {
    wxString folder = s.useLocalAppData ? GetLocalAppDataFolder() : GetRoamingAppDataFolder();
    // The two editor branches differ only in where the separator is added: from the base /b both
    // configuration and log end up as /b/Quelvarine Editor/.
    if (editorMode && !forLog) folder += u"/Quelvarine Editor";
    if (!EndsInBackslash(folder)) folder += u'/';
    if (editorMode && forLog) folder += u"Quelvarine Editor/";
    if (!editorMode) {
        const wxString company = SafeFolderName(s.company);
        const wxString game = SafeFolderName(s.game);
        // Either name alone is enough: company "A" without a game gives base/A/. Only when both
        // are empty does the file's base name stand in, under a common folder, so that unnamed
        // games with different file names stay apart.
        if (company.empty() && game.empty()) {
            folder += u"QuelvarineStudio/" + SafeFolderName(s.fileBaseName) + u'/';
        } else {
            if (!company.empty()) folder += company + u'/';
            if (!game.empty()) folder += game + u'/';
        }
    }
    // Comes last because an override replaces the whole path, base and names included; editor,
    // game and log folders then all coincide.
    if (!s.configOverride.empty()) {
        folder = s.configOverride;
        if (!EndsInBackslash(folder)) folder += u'/';
    }
    return folder;
}

} // namespace

wxString TStandardPaths::ComposeUserDir(bool forLog, bool editorMode) const {
    const wxString folder = ComposeUserFolder(TheSettings(), forLog, editorMode);
    // A failed creation is only logged and the path is returned all the same, so callers must
    // expect that opening a file there can fail.
    if (!IsDirectory(folder) && !CreateDirectoryTree(folder)) {
        if (forLog)
            QEL_LOG(LOG_ERROR, u"cannot create directory (%s) for logfile", ToShownPath(folder));
        else
            QEL_LOG(LOG_ERROR, u"cannot create directory (%s) for config", ToShownPath(folder));
    }
    return folder;
}

wxString TStandardPaths::GetConfigDir() const {
    return ComposeUserDir(false, TheSettings().editorMode);
}
wxString TStandardPaths::GetConfigDir(bool editorMode) const {
    return ComposeUserDir(false, editorMode);
}
wxString TStandardPaths::FindConfigDir(bool editorMode) const {
    return ComposeUserFolder(TheSettings(), false, editorMode);
}
wxString TStandardPaths::GetLogDir() const {
    return ComposeUserDir(true, TheSettings().editorMode);
}
wxString TStandardPaths::GetGameLogDir(const wxString& company, const wxString& game,
                                       const wxString& fileBaseName) const {
    // Works on a copy, so the process-wide names stay as they are; the base choice and any
    // override still apply.
    Settings names = TheSettings();
    names.company = company;
    names.game = game;
    names.fileBaseName = fileBaseName;
    return ComposeUserFolder(names, true, false);
}
wxString TStandardPaths::GetSavegameDir() const {
    // Creates the configuration folder on the way, but not Savegames itself, and adds no trailing
    // separator.
    return GetConfigDir() + u"Savegames";
}

wxString TStandardPaths::GetDataDir(bool useWorkingDirectory) const {
    if (useWorkingDirectory && !IsContainerMode() && !TheSettings().editorMode) return GetCurrentDirectory();
    return GetProgramDir();
}

wxString TStandardPaths::GetProgramDir() const {
    // SDL allocates this string, so it must be released with SDL_free after the copy; null gives
    // an empty path.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    wxString folder = Utf8CStringToWxString(base);
    SDL_free(base);
    return folder;
}

wxString TStandardPaths::GetTempDir() const {
    return GetTempDirectory();
}
wxString TStandardPaths::GetRoamingDir() const {
    return GetRoamingAppDataFolder();
}

void TStandardPaths::SetNames(const wxString& company, const wxString& game, const wxString& fileBaseName) {
    // Names are stored raw and made safe only when a path is composed.
    Settings& s = TheSettings();
    s.company = company;
    s.game = game;
    s.fileBaseName = fileBaseName;
}

void TStandardPaths::SetEditorMode(bool on) {
    TheSettings().editorMode = on;
}
void TStandardPaths::SetConfigDirOverride(const wxString& folder) {
    TheSettings().configOverride = folder;
}
void TStandardPaths::SetUseLocalAppData(bool on) {
    TheSettings().useLocalAppData = on;
}
