// Running the game from the main window: the player started on the project (or a temporary
// copy of it) with the options of the player settings, and the log folders opened in the
// system's file browser.
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/PlayerCommandLine.h"
#include "editor/app/RecentFiles.h"
#include "editor/app/TMainFrame.h"
#include "editor/dialogs/DlgLoadSaveProgress.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/ChildProcess.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TIniFile.h"
#include "platform/TStandardPaths.h"

namespace {

// The folder in the system's file browser; a missing one is said first.
void OpenLogFolder(BaseContainer* root, const wxString& folder) {
    if (!IsDirectory(folder)) {
        auto* message =
            new MessageDialog("The folder does not exist, maybe the game has not been run.", "Error", false);
        message->Show(root);
    }
    RunProcess(std::vector<wxString>{u"xdg-open", ToShownPath(folder)});
}

} // namespace

wxString TMainFrame::BuildPlayerCommandLine(const wxString& project) {
    PlayerSettings settings;
    if (const TIniFile* store = GetEditorSettings()) settings = ReadPlayerSettings(*store);
    const wxString line = ::BuildPlayerCommandLine(PlayerProgramPath(), settings, pendingPlayerOptions,
                                                   project.empty() ? projectFilePath : project);
    pendingPlayerOptions.clear();
    return line;
}

bool TMainFrame::StartPlayerAndReport(const wxString& commandLine) {
    if (RunProcess(commandLine) == 0) return true;
    auto* message = new MessageDialog(GetLanguageText("#MsgRunFailed") + commandLine.ToUtf8(),
                                      GetLanguageText("#TitleRunFailed"), false);
    message->ShowModalDefaultSize(GetRoot(), nullptr);
    return false;
}

wxString TMainFrame::SceneOption() const {
    const wxString scene = CurrentSceneName(*tabs[currentTab]);
    return scene.empty() ? wxString() : PlayerSceneOption(scene);
}

void TMainFrame::RunGame() {
    StartPlayerAndReport(BuildPlayerCommandLine());
}

void TMainFrame::RunGameAfterSave(bool saved) {
    if (saved) RunGame();
}

void TMainFrame::RunSceneAfterSave(bool saved) {
    if (!saved) return;
    StartPlayerAndReport(BuildPlayerCommandLine() + SceneOption());
}

void TMainFrame::RunSceneAfterNumberedSave(bool saved) {
    if (!saved) return;
    if (TIniFile* settings = GetEditorSettings()) AddRecentFile(*settings, numberedCopyPath);
    UpdateNumberedCopy();
    RunSceneAfterSave(true);
}

void TMainFrame::RunSceneWithoutSave() {
    // A project never saved has no folder for the copy: it is saved under a name first.
    if (projectFilePath.empty()) {
        SaveAs(nullptr);
        return;
    }
    const wxString copy = TemporaryProjectCopyPath(projectFilePath);
    TQuelvarineGame* project = GetEditorGame();
    // Writing the copy clears the project's modified flag; the project file was not written.
    const bool modified = project && project->IsModified();
    const uint32_t writes = project ? project->GetWriteCount() : 0;
    RunLoadSave(copy, false, [this, copy, modified, writes](bool saved) {
        if (TQuelvarineGame* game = GetEditorGame()) game->RestoreModified(modified, writes);
        if (!saved) return;
        StartPlayerAndReport(BuildPlayerCommandLine(copy) + SceneOption());
    });
}

void TMainFrame::OpenEditorLogFolder() {
    OpenLogFolder(GetRoot(), TStandardPaths().GetLogDir());
}

void TMainFrame::OpenGameLogFolder() {
    const TQuelvarineGame* project = GetEditorGame();
    if (!project) return;
    const TQelObjRef game = project->GetGameObject();
    const wxString folder = TStandardPaths().GetGameLogDir(
        game.GetString(XmlId::GameCompanyName), game.GetString(XmlId::GameGameName),
        ExtractFileBaseName(ToNativePath(projectFilePath)));
    OpenLogFolder(GetRoot(), folder);
}
