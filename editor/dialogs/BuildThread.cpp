// The build thread: a private load of the project file, then the packed-game build.
#include "editor/dialogs/BuildThread.h"

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/build/BuildContext.h"
#include "editor/objects/EditorSettings.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PlatformExporter.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "platform/ShownPath.h"

// Takes over the exporter and the settings; Entry dereferences both unchecked, so neither may be
// null. The progress target is not owned and has to outlive the run, because Entry posts events to
// it.
BuildThread::BuildThread(EventHandler* progressTarget, const wxString& projectFile,
                         const wxString& outputFile, std::unique_ptr<PlatformExporter> exporter,
                         const wxPoint& targetSize, bool convertToWebP, bool keepJpeg,
                         std::unique_ptr<ExporterSettings> settings)
    : progressTarget(progressTarget), projectFile(projectFile), outputFile(outputFile),
      exporter(std::move(exporter)), targetSize(targetSize), convertToWebP(convertToWebP), keepJpeg(keepJpeg),
      settings(std::move(settings)) {}

// Defined here because the header only forward declares PlatformExporter and ExporterSettings, and
// unique_ptr needs the complete types to delete them.
BuildThread::~BuildThread() = default;

void BuildThread::Entry() {
    TQuelvarineGame project;
    // A project that did not load completely would build as a partial or empty game over the
    // last good build: nothing is written then.
    if (LoadGame(project, ToNativePath(projectFile), u"", 2, false, nullptr, nullptr) != 1) {
        const wxString text = wxString::Format(u"Failed to load the project %s. Build stopped.",
                                               ToShownPath(projectFile));
        QEL_LOG(LOG_ERROR, u"%s", text);
        BuildProgressEvent status(kBuildStatus);
        status.statusText = text;
        // The status goes first so that the reason is in the log before the dialog is told the
        // build is over. The done event has to be posted here because this path returns before
        // BuildPackedGame; succeeded stays false.
        PostEvent(progressTarget, status);
        PostEvent(progressTarget, BuildProgressEvent(kBuildDone));
        return;
    }
    BuildContext context;
    context.containerPassword = GetContainerPassword();
    // Written once, after the build has returned; it is atomic because Succeeded() may be called
    // from another thread meanwhile.
    succeeded = BuildPackedGame(context, project, ToNativePath(outputFile), *exporter, u"", *settings,
                                targetSize, convertToWebP, keepJpeg, progressTarget);
}
