// CommandLineBuild: the build that `qeleditor PROJECT -b -p PLATFORM -t OUTPUT` runs once the
// project is loaded: the platform row by name (case ignored; none given builds for Windows),
// the game's build options with "gamename" and "company", and the absolute paths of the saved
// project file and the output.
#pragma once

#include <memory>

#include "editor/build/ExporterSettings.h"
#include "editor/build/PlatformExporter.h"
#include "platform/wxString.h"

class TQuelvarine;
struct EditorOptions;

struct CommandLineBuildInputs {
    wxString projectFile;
    wxString outputFile;
    std::unique_ptr<PlatformExporter> exporter;
    std::unique_ptr<ExporterSettings> settings;
};

// The row index of the platform option; -1 (logged as "unknown build platform") when no row
// has that name.
int32_t CommandLineBuildPlatform(const EditorOptions& options);

// The build's inputs, the settings that the project lacks given the build dialog's defaults;
// false (logged) when the options ask for no build, name no platform or give no output file,
// or when the platform refuses the settings.
bool PrepareCommandLineBuild(const EditorOptions& options, const TQuelvarine& project,
                             CommandLineBuildInputs& inputs);
