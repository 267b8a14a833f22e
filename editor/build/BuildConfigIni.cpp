// Writing config.ini for the player.
#include "editor/build/BuildConfigIni.h"

#include <string>
#include <vector>

#include "platform/FileReplacement.h"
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

// The previous file is kept as config.ini.bak and the new one renamed into place whole: a build
// killed at any moment leaves a config.ini and a config.ini.bak that are each a whole file.
bool WriteBuildConfigIni(const wxString& outputFolder, const wxString& mainContainerName) {
    const wxString path = outputFolder + u"config.ini";
    std::vector<wxString> lines;
    lines.push_back(mainContainerName.Find(u" ") >= 0 ? u"FILE = \"" + mainContainerName + u"\""
                                                      : u"FILE = " + mainContainerName);
    if (FileExists(path)) {
        std::vector<wxString> previous = SplitTextLines(ReadFileToString(path.ToUtf8().c_str()));
        // The line end of the last line makes no line of its own.
        if (!previous.empty() && previous.back().empty()) previous.pop_back();
        for (const wxString& line : previous)
            if (!line.StartsWith(u"FILE")) lines.push_back(line);
    } else {
        for (const char16_t* line : kConfigTemplate)
            lines.push_back(line);
    }
    std::string bytes;
    for (const wxString& line : lines)
        bytes += line.ToUtf8() + "\r\n";
    if (ReplaceFileContent(path, bytes)) return true;
    QEL_LOG(LOG_ERROR, u"Failed to write '%s'.", ToShownPath(path));
    return false;
}
