// The load and save worker.
#include "editor/dialogs/LoadSaveThread.h"

#include "data/game/LoadGame.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

void LoadSaveThread::Setup(TQuelvarine* project, const wxString& path, bool load) {
    this->project = project;
    this->path = path;
    this->load = load;
}

void LoadSaveThread::Entry() {
    const wxString nativePath = ToNativePath(path);
    bool succeeded = false;
    if (load) {
        // The load makes the file's folder the working folder, which the open project's
        // relative paths depend on until the new project has replaced it.
        const wxString workingFolder = GetCurrentDirectory();
        succeeded = LoadGame(*project, nativePath, u"", 2, true, nullptr, progressTarget) == 1;
        if (!succeeded) SetCurrentDirectoryFromNativePath(ToNativePath(workingFolder + u"\\"));
    } else {
        succeeded = project->Save(nativePath, progressTarget);
    }
    if (!succeeded)
        QEL_LOG(LOG_ERROR, load ? u"Failed to load %s" : u"Failed to save %s", ToShownPath(nativePath));
    PostEvent(progressTarget, LoadSaveProgressEvent(succeeded ? u"ProgressLoadSaveFinished" : u"", -1, 0,
                                                    succeeded ? kLoadSaveFinished : kLoadSaveFailed));
}
