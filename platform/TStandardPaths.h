// Where the running program keeps its per-user files: configuration and log folders (made on
// demand), savegames, the program's folder, data and temporary folders. The per-user bases
// are the XDG folders: local data under $XDG_DATA_HOME, roaming data under $XDG_CONFIG_HOME.
#pragma once

#include "platform/wxString.h"

class TStandardPaths {
public:
    virtual ~TStandardPaths() = default;

    wxString GetConfigDir() const; // ends in a separator; created when missing
    // The configuration folder of the editor (editorMode) or of the game, whatever the
    // process-wide mode; created when missing.
    wxString GetConfigDir(bool editorMode) const;
    // The same folder, not created: for reading what may have been stored there (the player
    // reads the editor's settings on a machine that has no editor).
    wxString FindConfigDir(bool editorMode) const;
    wxString GetLogDir() const; // the same folder
    // The log folder the player uses for a game of these names, whatever the process-wide mode
    // and names; not created.
    wxString GetGameLogDir(const wxString& company, const wxString& game, const wxString& fileBaseName) const;
    wxString GetSavegameDir() const; // the configuration folder and "Savegames"
    // The working directory when asked for, outside the packed container and the editor;
    // otherwise the program's folder.
    wxString GetDataDir(bool useWorkingDirectory) const;
    wxString GetProgramDir() const;
    wxString GetTempDir() const;
    wxString GetRoamingDir() const;

    // Names from the game file become folder names; each is reduced to a safe single
    // folder name (no separators, no "." or "..", no control characters).
    static void SetNames(const wxString& company, const wxString& game, const wxString& fileBaseName);
    static void SetEditorMode(bool on);
    static void SetConfigDirOverride(const wxString& folder);
    static void SetUseLocalAppData(bool on);

private:
    wxString ComposeUserDir(bool forLog, bool editorMode) const;
};

// The per-user base folders, without a trailing separator; empty when no home is known.
wxString GetLocalAppDataFolder();
wxString GetRoamingAppDataFolder();
