// Writing config.ini for the player.
#include "editor/build/BuildConfigIni.h"

#include <cstdio>
#include <vector>

#include "platform/FileFunctions.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/TTextFile.h"
#include "platform/wxFile.h"

namespace {

constexpr const char16_t* kConfigTemplate[] = {
    u"# ",
    u"# FULLSCREEN = {yes|no}",
    u"# yes - starts the game in fullscreen",
    u"# no - starts the game in a window",
    u"FULLSCREEN = yes",
    u"# ",
    u"# RESOLUTION = {Auto|Desktop|Game}",
    u"# Auto - wide-screen support is activated if a wide-screen display is detected",
    u"# Desktop - current desktop resolution is used when game is started in full screen mode",
    u"# Game - game is initialized with the resolution specified in the game",
    u"RESOLUTION = desktop",
    u"# ",
    u"# INTRO = {yes|no}",
    u"# yes - Show the intro movie on start-up",
    u"# no - Don't show the intro movie",
    u"# ",
    u"# LANGUAGE = {German|English|...}",
    u"# ",
    u"# LOGLEVEL = {Info|Warning|Error}",
    u"LOGLEVEL = info",
};

} // namespace

namespace {

// The bytes into a file beside path, renamed over it once they are all written.
bool WriteBeside(const wxString& path, const std::string& bytes) {
    wxString beside;
    FILE* out = CreateFileBeside(path, beside);
    if (!out) {
        QEL_LOG(LOG_ERROR, u"Failed to create '%s'.", ToShownPath(path));
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = std::fclose(out) == 0 && written;
    if (!written || !RenameFile(beside, path)) {
        QEL_LOG(LOG_ERROR, u"Failed to write '%s'.", ToShownPath(path));
        RemoveFile(beside);
        return false;
    }
    return true;
}

} // namespace

// Each file is renamed into place whole: a build killed at any moment leaves a config.ini and a
// config.ini.bak that are each a whole file, the old or the new.
bool WriteBuildConfigIni(const wxString& outputFolder, const wxString& mainContainerName) {
    const wxString path = outputFolder + u"config.ini";
    const wxString backup = path + u".bak";
    RemoveFilesLeftBeside(path);
    RemoveFilesLeftBeside(backup);
    std::vector<wxString> lines;
    lines.push_back(mainContainerName.Find(u" ") >= 0 ? u"FILE = \"" + mainContainerName + u"\""
                                                      : u"FILE = " + mainContainerName);
    if (FileExists(path)) {
        TTextFile previous;
        if (previous.Open(path)) {
            uint32_t count = previous.GetLineCount();
            // The line end of the last line makes no line of its own.
            if (count > 0 && previous.GetLine(count - 1).empty()) --count;
            for (uint32_t i = 0; i < count; ++i)
                if (!previous.GetLine(i).StartsWith(u"FILE")) lines.push_back(previous.GetLine(i));
            previous.Close();
        }
        if (!WriteBeside(backup, ReadFileToString(path.ToUtf8().c_str()))) return false;
    } else {
        for (const char16_t* line : kConfigTemplate)
            lines.push_back(line);
    }
    std::string bytes;
    for (const wxString& line : lines)
        bytes += line.ToUtf8() + "\r\n";
    return WriteBeside(path, bytes);
}
