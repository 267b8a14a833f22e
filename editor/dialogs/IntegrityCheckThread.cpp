/*
 * Runs the check on the worker thread and turns each line it reports into a posted status event;
 * the done event follows once Run returns, cancelled or not.
 */
#include "editor/dialogs/IntegrityCheckThread.h"

#include "editor/build/BuildProgress.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/dialogs/IntegrityCheck.h"
#include "platform/PostedEvents.h"

void IntegrityCheckThread::Entry() {
    check.Run(
        [this](const wxString& line) {
            BuildProgressEvent status(kBuildStatus);
            status.statusText = line;
            PostEvent(target, status);
        },
        [] { return IsBuildCancelRequested(); });
    PostEvent(target, BuildProgressEvent(kBuildDone));
}
