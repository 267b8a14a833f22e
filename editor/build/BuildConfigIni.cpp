// Writing config.ini for the player.
#include "editor/build/BuildConfigIni.h"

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

bool WriteBuildConfigIni(const wxString& outputFolder, const wxString& mainContainerName) {
    const wxString path = outputFolder + u"config.ini";
    const wxString backup = path + u".bak";
    std::vector<wxString> lines;
    lines.push_back(mainContainerName.Find(u" ") >= 0 ? u"FILE = \"" + mainContainerName + u"\""
                                                      : u"FILE = " + mainContainerName);
    if (FileExists(path)) {
        if (FileExists(backup)) RemoveFile(backup);
        if (!RenameFile(path, backup)) return false;
        TTextFile old;
        if (old.Open(backup)) {
            uint32_t count = old.GetLineCount();
            // The line end of the last line makes no line of its own.
            if (count > 0 && old.GetLine(count - 1).empty()) --count;
            for (uint32_t i = 0; i < count; ++i)
                if (!old.GetLine(i).StartsWith(u"FILE")) lines.push_back(old.GetLine(i));
            old.Close();
        }
    } else {
        for (const char16_t* line : kConfigTemplate)
            lines.push_back(line);
    }
    wxFile file;
    if (!file.Open(path, u"wb")) {
        QEL_LOG(LOG_ERROR, u"Failed to create '%s'.", ToShownPath(path));
        return false;
    }
    bool written = true;
    for (const wxString& line : lines)
        written = file.WriteLine(line) > 0 && written;
    return file.Close() && written;
}
