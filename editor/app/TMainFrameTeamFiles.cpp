// Team files from the main window: the master hands out a copy of itself marked as a team
// project, written from the master's saved file with the raised revision, and takes a team
// member's file back through the merge behind its dialog.
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TeamProject.h"
#include "gui/core/BaseContainer.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TeamFileMerge.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

// The team copy from the master's file; false when either step failed.
bool WriteTeamCopy(const wxString& masterPath, const wxString& teamPath) {
    TQuelvarineGame copy;
    if (LoadGame(copy, masterPath, u"", 2, false, nullptr, nullptr) != 1) {
        QEL_LOG(LOG_ERROR, u"Team file export: the master %s could not be read back",
                ToShownPath(masterPath));
        return false;
    }
    MakeTeamProject(copy);
    // As for a new game, the chosen folder is made when it does not exist yet.
    CreateParentDirectory(teamPath);
    if (!copy.Save(teamPath, nullptr)) {
        QEL_LOG(LOG_ERROR, u"Team file export: %s could not be written", ToShownPath(teamPath));
        return false;
    }
    return true;
}

} // namespace

void TMainFrame::ExportTeamFile() {
    TQuelvarineGame* project = GetEditorGame();
    if (!project || !MakeMasterProject(*project)) {
        ShowMessage("#MsgExportTeamFileFailed", "#TitleExportTeamFileFailed");
        return;
    }
    FileDialogSpec spec;
    spec.title = GetLanguageText("#ExportTeamFileDlg");
    spec.filter = "QED files (*.qed)|*.qed";
    spec.save = true;
    if (!ShowFileDialog(spec)) return;
    const wxString teamPath = ToNativePath(Utf8ToWxString(spec.path));
    // Writing the team copy over the master would leave no master.
    if (!projectFilePath.empty() && teamPath == ToNativePath(projectFilePath)) {
        ShowMessage("#MsgExportTeamFileFailed", "#TitleExportTeamFileFailed");
        return;
    }
    NextRevision(*project);
    Save([this, teamPath](bool saved) {
        if (!saved) return;
        if (!WriteTeamCopy(ToNativePath(projectFilePath), teamPath)) {
            ShowMessage("#MsgExportTeamFileFailed", "#TitleExportTeamFileFailed");
            return;
        }
        (new MessageDialog(GetLanguageTextWith("#MsgExportTeamFileDone%s", ToShownPath(teamPath).ToUtf8()),
                           GetLanguageText("#TitleExportTeamFile"), false))
            ->ShowModalDefaultSize(GetRoot(), nullptr);
    });
}

void TMainFrame::ImportTeamFile() {
    TQuelvarineGame* project = GetEditorGame();
    if (!project || !project->IsMasterProject()) {
        ShowMessage("#MsgImportTeamFileNoMaster", "#TitleImportTeamFileFailed");
        return;
    }
    const TeamFileMergeStarter& merge = GetTeamFileMerge();
    if (!merge) return;
    FileDialogSpec spec;
    spec.title = GetLanguageText("#ImportTeamFileDlg");
    spec.filter = GetLanguageText("#QedFileWildcard");
    if (!ShowFileDialog(spec)) return;
    const wxString teamPath = ToNativePath(Utf8ToWxString(spec.path));
    const auto start = [this, teamPath](bool saved) {
        if (!saved) {
            ShowMessage("#MsgImportTeamFileSaveFailed", "#TitleImportTeamFileFailed");
            return;
        }
        if (const TeamFileMergeStarter& starter = GetTeamFileMerge()) starter(*GetRoot(), teamPath);
        UpdateTitle(titlePath, GetEditorGame() && GetEditorGame()->IsModified());
    };
    if (project->IsModified())
        Save(start);
    else
        start(true);
}
