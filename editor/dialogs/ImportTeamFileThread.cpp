/*
 * Runs the step chosen at construction and posts one result kind to the target as its last action,
 * so the step's results are in place before the event goes out. Project, team and state are held
 * by reference and must outlive the thread.
 */
#include "editor/dialogs/ImportTeamFileThread.h"

#include "data/game/LoadGame.h"
#include "data/game/TeamProject.h"
#include "data/model/TQuelvarine.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"

void ImportTeamFileThread::Entry() {
    int32_t kind = kTeamFileNoConflict;
    switch (step) {
    case Step::Load:
        // The file is opened where it is; the open project's relative paths keep their folder.
        kind = LoadGame(team, ToNativePath(teamPath), u"", 2, false, nullptr, nullptr) == 1 ? kTeamFileLoaded
                                                                                            : kTeamFileLoadFailed;
        break;
    case Step::ImportNew:
        ImportNewObjects(project, team, state);
        kind = kTeamFileNewImported;
        break;
    case Step::FindConflict:
        MergeStep(project, team, state);
        // MergeStep leaves the conflict it stopped at in the state; an empty local object means
        // none was found.
        kind = state.localObject.IsEmpty() ? kTeamFileNoConflict : kTeamFileConflict;
        break;
    }
    PostEvent(target, ImportTeamFileProgressEvent(kind));
}
