// The after-save step.
#include "editor/app/FinishProjectSave.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/app/SessionFile.h"
#include "editor/app/TMainFrame.h"
#include "editor/debugger/DebugServer.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

void FinishProjectSave(TMainFrame& window, const wxString& savedPath, const std::function<void(bool)>& done,
                       bool succeeded) {
    if (succeeded) {
        window.SetProjectFilePath(savedPath);
        // A player run from the editor reads the files beside the saved project.
        EditorDebugServer().SetProjectFile(ToOsPath(savedPath));
        // The file now holds every change.
        if (TQuelvarineGame* project = GetEditorGame()) project->SetModified(false);
        window.UpdateTitle(savedPath, false);
        // A session file that cannot be written costs only the expanded nodes.
        if (!WriteSessionFile(savedPath, ExpandedNodes()))
            QEL_LOG(LOG_WARNING, u"Could not write the session file of %s", ToShownPath(savedPath));
    } else {
        auto* message =
            new MessageDialog(GetLanguageText("#MsgSaveFailed"), GetLanguageText("#TitleSaveFailed"), false);
        message->ShowModalDefaultSize(window.GetRoot(), nullptr);
    }
    if (done) done(succeeded);
}
