// WindowsPlaformExporter: the game as a Windows program folder: the player program, named after
// the packed game, and its media and audio libraries beside the build's files; with the settings'
// consent the program carries the game's icon, a manifest and a version block. The player and
// its libraries come from the editor's program folder; no package is needed.
#pragma once

#include "editor/build/PlatformExporter.h"

class WindowsPlaformExporter : public PlatformExporter {
public:
    // The folder that holds "qelplayer.exe" and the libraries; empty: the editor's own.
    explicit WindowsPlaformExporter(wxString programFolder = wxString());

    // The version code must be four numbers joined by dots.
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    // Available while the player program is there.
    int32_t GetPlatformState() override;
    void ObtainPlatform(std::function<void(bool)> callback) override;
    wxString GetPlayerFile() override;
    // False, with a report and a status line naming it, when the player program is missing or
    // the program cannot be written.
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

private:
    wxString programFolder;
};

// The libraries copied beside the program, in copy order.
extern const char16_t* const kWindowsPlayerLibraries[6];
