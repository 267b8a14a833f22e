// The main window's project files: new, open, load, save, save as, numbered copies, the
// question before the open project is given up, and the title that names the file.
#include <SDL2/SDL_video.h>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorSound.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/FinishProjectSave.h"
#include "editor/app/NewGameDefaults.h"
#include "editor/app/NumberedCopy.h"
#include "editor/app/RecentFiles.h"
#include "editor/app/SessionFile.h"
#include "editor/blocks/BlockClasses.h"
#include "editor/app/TMainFrame.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/dialogs/DlgLoadSaveProgress.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/ProjectTemplate.h"
#include "editor/objects/SearchWorkers.h"
#include "editor/objects/TextLanguages.h"
#include "editor/online/EditorPluginLoader.h"
#include "editor/properties/animation/AnimationLoading.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/OptionDialog.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"
#include "script/commands/ProjectAccessLock.h"
#include "script/orvex/library/BuiltinLibrary.h"

namespace {

constexpr int32_t kHomeWorkspaceId = -2;
constexpr int32_t kPluginWorkspaceId = 39;
constexpr const char* kProjectFilter = "QED files (*.qed)|*.qed|QEB files (*.qeb)|*.qeb";
// Wider than this (logical pixels) the title filler shows the title.
constexpr float kTitleMinimumWidth = 1280;

void RememberRecentFile(const wxString& path) {
    if (TIniFile* settings = GetEditorSettings()) AddRecentFile(*settings, path);
}

// The project now is another one: nothing of the old one is modified any more, and scripts
// see the new one.
void ProjectReplaced() {
    TQuelvarineGame* project = GetEditorGame();
    if (!project) return;
    // Views forget the old project's objects; the search index is rebuilt from the new one.
    NotifyNewGame();
    // The temporary mirrored animation belonged to the old project.
    ResetTempMirroredAnimation();
    CurrentTextLanguage().Reset();
    SecondTextLanguage().Reset();
    EditorSoundProjectReplaced();
    project->SetModified(false);
    RegisterBuiltinLibrary(*project);
    QueueIndexRequest(TObjectId(-2, -2));
}

} // namespace

void TMainFrame::ShowMessage(const char* message, const char* title) {
    auto* dialog = new MessageDialog(GetLanguageText(message), GetLanguageText(title), false);
    dialog->ShowModalDefaultSize(GetRoot(), nullptr);
}

void TMainFrame::RunLoadSave(const wxString& path, bool load, Completion finished) {
    // The search workers read the project; a load replaces it under them.
    const bool searching = load && SearchWorkersRunning();
    if (searching) StopSearchWorkers();
    if (load) ForgetSearchResults();
    auto* dialog = new DlgLoadSaveProgress;
    if (!dialog->Start(GetEditorGame(), path, load)) {
        delete dialog;
        if (searching) StartSearchWorkers();
        finished(false);
        return;
    }
    loadSave = dialog;
    dialog->ShowModal(GetRoot(), [this, finished, searching](int32_t result) {
        loadSave = nullptr;
        if (searching) StartSearchWorkers();
        finished(result == 1);
    });
}

bool TMainFrame::NewGame(bool fromTemplate, std::function<void()> done) {
    FileDialogSpec spec;
    spec.title = GetLanguageText("#NewGameDlg");
    spec.filter = kProjectFilter;
    spec.save = true;
    if (!ShowFileDialog(spec)) return false;
    TQuelvarineGame* project = GetEditorGame();
    bool created = false;
    if (project) {
        ForgetSearchResults();
        // Search workers may be reading the project that is replaced.
        const ProjectWriteScope writing;
        created = project->InitNewGame();
    }
    if (!created) {
        ShowMessage("#MsgNewFailed", "#TitleNewFailed");
        return false;
    }
    if (numberedCopyLabel) numberedCopyLabel->SetEnabled(false);
    const wxString path = AbsolutePathOf(Utf8ToWxString(spec.path));
    // The chooser answers in the engine's form; the font and the template's pictures go beside
    // the new file.
    GiveNewGameDefaults(*project, ToOsPath(path));
    if (fromTemplate) FillProjectFromTemplate(EditorBaseFolder() + "template", ToOsPath(path));
    SaveToPath(path, [this, path, done](bool saved) {
        if (saved) {
            SetProjectFilePath(path);
            RememberRecentFile(projectFilePath);
            UpdateNumberedCopy();
            UpdateTitle(path, false);
        }
        ProjectReplaced();
        if (done) done();
    });
    return true;
}

void TMainFrame::OpenGame(std::function<void()> done) {
    CanClose([this, done](bool allowed) {
        if (!allowed) return;
        FileDialogSpec spec;
        spec.title = GetLanguageText("#LoadGameDlg");
        spec.filter = GetLanguageText("#QedFileWildcard");
        if (!ShowFileDialog(spec)) return;
        LoadGameFile(Utf8ToWxString(spec.path), [done](bool loaded) {
            if (loaded && done) done();
        });
    });
}

void TMainFrame::LoadGameFile(const wxString& path, Completion done) {
    // However the path was written, the file is recorded under one path: the working folder
    // changes with the load, and the recent list keeps each file once.
    const wxString native = AbsolutePathOf(path);
    if (!FileExists(native)) {
        ShowMessage("#MsgFileNotExists", "#TitleLoadFailed");
        if (done) done(false);
        return;
    }
    RunLoadSave(native, true, [this, native, done](bool loaded) { OnGameLoaded(native, loaded, done); });
}

void TMainFrame::OnGameLoaded(const wxString& path, bool succeeded, const Completion& done) {
    if (!succeeded) {
        // The worker kept the open project; path, title and modified flag stay.
        ShowMessage("#MsgLoadFailed", "#TitleLoadFailed");
        if (done) done(false);
        return;
    }
    QEL_LOG(LOG_INFO, u"Opened %s", ToShownPath(path));
    SetProjectFilePath(path);
    RememberRecentFile(path);
    UpdateNumberedCopy();
    ReadSessionFile(projectFilePath, ExpandedNodes());
    LoadEditorBreakpoints(projectFilePath);
    EditorDebugServer().SetProjectFile(ToOsPath(projectFilePath));
    ProjectReplaced();
    UpdateTitle(path, false);
    // The project's scripts compile against the library registered for it.
    RebuildBlockClasses(*GetEditorGame());
    if (!LoadEditorPlugins(projectFilePath, true)) {
        // The load itself succeeded: the plug-in manager shows what failed.
        auto* dialog = new MessageDialog("One or more plugins have failed to load.",
                                         GetLanguageText("#TitleLoadFailed"), false);
        dialog->ShowModalDefaultSize(GetRoot(), [this](int32_t) { SwitchWorkspace(kPluginWorkspaceId); });
    }
    if (GraphicsInterface* renderer = EditorRenderer())
        renderer->SetNearestFiltering(
            GetEditorGame()->GetGameObject().GetBool(XmlId::GameNearestNeighborInterpolation));
    // The home page shows the kind and revision of the project it was built for.
    if (CurrentWorkspaceId() == kHomeWorkspaceId) EnterWorkspace(kHomeWorkspaceId);
    if (done) done(true);
}

void TMainFrame::Save(Completion done) {
    if (projectFilePath.empty())
        SaveAs(std::move(done));
    else
        SaveToPath(projectFilePath, std::move(done));
}

void TMainFrame::SaveToPath(const wxString& path, Completion done) {
    const wxString native = AbsolutePathOf(path);
    RunLoadSave(native, false,
                [this, native, done](bool saved) { FinishProjectSave(*this, native, done, saved); });
}

void TMainFrame::SaveAs(Completion done) {
    FileDialogSpec spec;
    spec.title = GetLanguageText("#SaveGameDlg");
    spec.filter = kProjectFilter;
    spec.save = true;
    if (!projectFilePath.empty()) {
        spec.defaultFolder = ExtractDirectory(projectFilePath).ToUtf8();
        spec.defaultFileName = ExtractFileName(projectFilePath).ToUtf8();
    }
    if (!ShowFileDialog(spec)) return;
    const wxString path = Utf8ToWxString(spec.path);
    SaveToPath(path, [this, path, done](bool saved) {
        if (saved) RememberSavedCopy(AbsolutePathOf(path));
        if (done) done(saved);
    });
}

void TMainFrame::SaveNumberedCopy(Completion done) {
    // A never saved project has no number to count on from.
    if (numberedCopyPath.empty()) {
        if (done) done(false);
        return;
    }
    const wxString path = numberedCopyPath;
    SaveToPath(path, [this, path, done](bool saved) {
        if (saved) RememberSavedCopy(path);
        if (done) done(saved);
    });
}

void TMainFrame::RememberSavedCopy(const wxString& path) {
    RememberRecentFile(path);
    UpdateNumberedCopy();
    // The home page lists the recent files as they were when it was built.
    if (CurrentWorkspaceId() == kHomeWorkspaceId) EnterWorkspace(kHomeWorkspaceId);
}

void TMainFrame::UpdateNumberedCopy() {
    numberedCopyPath = NextNumberedCopyPath(projectFilePath);
    if (!numberedCopyLabel) return;
    std::string text = GetLanguageText("#SaveGameAsSeq");
    if (!numberedCopyPath.empty()) text += " '" + NumberedCopyLabelName(numberedCopyPath) + "'";
    numberedCopyLabel->SetText(text);
    numberedCopyLabel->SetEnabled(true);
}

void TMainFrame::CanClose(Completion done) {
    // New and Open replace the one project every window shows: always asked when modified.
    const TQuelvarineGame* project = GetEditorGame();
    if (!project || !project->IsModified()) {
        if (done) done(true);
        return;
    }
    auto* question = new OptionDialog(GetLanguageText("#MsgCanCloseGame"),
                                      GetLanguageText("#TitleCanCloseGame"), GetLanguageText("#ButtonYes"),
                                      GetLanguageText("#ButtonNo"), GetLanguageText("#Cancel"), "");
    question->ShowModal(GetRoot(), [this, question, done](int32_t) {
        switch (question->GetChosenOption()) {
        case 0:
            // A project with a file is saved to it; only a new one asks where to.
            Save(done);
            break;
        case 1:
            if (done) done(true);
            break;
        case 2:
            if (done) done(false);
            break;
        default:
            break;
        }
    });
}

void TMainFrame::CloseWindow() {
    // The project file is being read or written: the window stays.
    if (loadSave) return;
    // The project stays open in the other windows.
    if (EditorWindowList::Windows().size() > 1) {
        Close();
        return;
    }
    CanClose([this](bool allowed) {
        if (allowed) Close();
    });
}

void TMainFrame::UpdateTitle(const wxString& path, bool modified) {
    if (titleFiller) {
        int32_t width = 0, height = 0;
        SDL_GetWindowSize(GetSdlWindow(), &width, &height);
        titleShown = float(width) / GetUiScale() > kTitleMinimumWidth;
    }
    wxString text = ToNativePath(path);
    if (titleStyle && titleStyle->font && titleFiller &&
        float(titleStyle->font->GetTextWidth(ToOsPath(text))) > titleFiller->GetRect().width)
        text = ExtractFileName(text);
    // The engine keeps backslashes; the person reads the path as the system writes it.
    text = ToShownPath(text);
    if (const TQuelvarineGame* project = GetEditorGame()) {
        if (project->IsMasterProject())
            text += u" [master]";
        else if (project->IsTeamProject())
            text += u" [team]";
    }
    if (modified) text += u"*";
    titlePath = path;
    titleModified = modified;
    titleText = text.ToUtf8();
    titleCache.glyphCount = 0;
}
