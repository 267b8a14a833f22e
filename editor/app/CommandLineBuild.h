// CommandLineBuild: the build that `qeleditor PROJECT -b -p PLATFORM -t OUTPUT` runs once the
// project is loaded: the platform row by name (case ignored; none given builds for Windows),
// the game's build options with "gamename" and "company", and a BuildThread over the saved
// project file reporting to the progress target.
#pragma once

#include <memory>

#include "platform/wxString.h"

class BuildThread;
class EventHandler;
class TQuelvarine;
struct EditorOptions;

// The row index of the platform option; -1 (logged as "unknown build platform") when no row
// has that name.
int32_t CommandLineBuildPlatform(const EditorOptions& options);

// The started build, or null when the options ask for none or name no platform.
std::unique_ptr<BuildThread> StartCommandLineBuild(const EditorOptions& options, const TQuelvarine& project,
                                                   const wxString& projectFile, EventHandler* progressTarget);
