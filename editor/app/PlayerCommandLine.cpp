// The player's command line for test runs.
#include "editor/app/PlayerCommandLine.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "editor/app/WorkspaceTab.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TIniFile.h"

namespace {

// A word in quotes that a Windows-style splitter reads back unchanged: backslashes before a
// quote (or before the closing quote) are doubled, and the quote itself escaped.
wxString QuoteArgument(const wxString& text) {
    wxString out = u"\"";
    // Backslashes are held back until the next character shows how to write them: unchanged before
    // an ordinary character, doubled plus one before a quote. So a\"b becomes "a\\\"b".
    size_t backslashes = 0;
    for (char16_t c : text) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            out.append(backslashes * 2 + 1, u'\\');
        } else {
            out.append(backslashes, u'\\');
        }
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, u'\\');
    out.push_back(u'"');
    return out;
}

bool ReadFlag(const TIniFile& settings, const char16_t* key) {
    bool value = false;
    settings.ReadBool(key, value);
    return value;
}

} // namespace

PlayerSettings ReadPlayerSettings(const TIniFile& settings) {
    PlayerSettings result;
    result.textureCompression = ReadFlag(settings, u"General/TextureCompression");
    result.fullscreen = ReadFlag(settings, u"General/PlayerFullscreen");
    result.noSound = ReadFlag(settings, u"General/PlayerNoSound");
    result.noVideos = ReadFlag(settings, u"General/PlayerNoVideos");
    settings.Read(u"General/PlayerLogLevel", result.logLevel);
    return result;
}

wxString BuildPlayerCommandLine(const wxString& playerPath, const PlayerSettings& settings,
                                const std::string& pendingOptions, const wxString& projectPath) {
    // The player is another program: it is given paths as the system writes them.
    wxString line = QuoteArgument(ToShownPath(playerPath)) + u" ";
    if (settings.textureCompression) line += u"-tc ";
    line += settings.fullscreen ? u"-r Desktop " : u"-w ";
    if (settings.noSound) line += u"-ns ";
    if (settings.noVideos) line += u"-nv ";
    wxString level = settings.logLevel;
    level.MakeLower();
    // Compared in lower case, so "Warning" in the settings works too. An empty or unknown level
    // adds no -ll option.
    if (level == u"error" || level == u"warning" || level == u"info") line += u"-ll " + level + u" ";
    // Inserted without quoting: whoever sets these options quotes them, as PlayerSceneOption does,
    // and ends them with a blank, or the last one would run into the project path.
    line += Utf8ToWxString(pendingOptions);
    line += QuoteArgument(ToShownPath(projectPath));
    return line;
}

wxString PlayerSceneOption(const wxString& sceneName) {
    return u" -sc " + QuoteArgument(sceneName) + u" ";
}

wxString TemporaryProjectCopyPath(const wxString& projectPath) {
    wxString path = ToNativePath(projectPath);
    SetFileBaseName(path, u"_tmp_" + ExtractFileBaseName(path));
    SetFileExtension(path, u"qeb");
    return path;
}

wxString CurrentSceneName(const WorkspaceTab& tab) {
    wxString name;
    // The loop goes on after a match, so a later scene replaces an earlier one, and entries of
    // other tables opened after it do not clear the name.
    for (const NavigationEntry& entry : tab.history)
        if (entry.object.IsSet() && entry.object.GetId().table == TableId::Scenes)
            name = entry.object.GetName().ToWxString();
    return name;
}

wxString PlayerProgramPath() {
    char* base = SDL_GetBasePath();
    // SDL returns null when it cannot tell the folder; the current directory then stands in. The
    // string is the caller's to free, which is done after the folder has been made from it, and
    // SDL_free accepts null.
    const wxString folder = FromOsPath(base ? base : "./");
    SDL_free(base);
    return folder + u"qelplayer";
}
