// PlayerCommandLine: the command line on which the editor starts the player for a test run:
// the player beside the editor, the options of the player settings, options a caller left for
// the next start, the project file and, for a scene run, the scene; the temporary binary copy
// of a run without saving, and the scene the current tab shows.
#pragma once

#include <string>

#include "platform/wxString.h"

class TIniFile;
struct WorkspaceTab;

struct PlayerSettings {
    bool textureCompression = false;
    bool fullscreen = false;
    bool noSound = false;
    bool noVideos = false;
    wxString logLevel;
};

PlayerSettings ReadPlayerSettings(const TIniFile& settings);

// The quoted player path, the options, the pending options (UTF-8, each followed by a blank)
// and the quoted project path (empty for a project never saved); both paths in the system's
// form.
wxString BuildPlayerCommandLine(const wxString& playerPath, const PlayerSettings& settings,
                                const std::string& pendingOptions, const wxString& projectPath);

// " -sc " and the scene's name as one quoted argument, then a blank.
wxString PlayerSceneOption(const wxString& sceneName);

// The project's folder, "_tmp_" + its base name, extension "qeb".
wxString TemporaryProjectCopyPath(const wxString& projectPath);

// The name of the last scene in the tab's history; empty when there is none.
wxString CurrentSceneName(const WorkspaceTab& tab);

// The player program beside the editor's program.
wxString PlayerProgramPath();
