// TMainFrame: the editor's main window: the top row (the menu button and the workspace
// buttons, the title filler that carries the title and drags the window, the run buttons with
// their save menu, the search box, the debugging workspaces and the window buttons), the tabs
// bar, the current tab's workspace content and the status row with the four colour-scheme
// buttons. It holds the path of the open project's file and its title, and replaces, saves and
// names the project (TMainFrameProjectFiles.cpp); builds its menus and toolbars
// (TMainFrameMenus.cpp); switches workspaces and tabs and keeps their history
// (TMainFrameWorkspaces.cpp); sees every event first (TMainFrameCommands.cpp); runs the game
// (TMainFrameRun.cpp), searches the project (TMainFrameSearch.cpp), exports and imports team
// files (TMainFrameTeamFiles.cpp) and texts (TMainFrameTexts.cpp) and builds the game
// (TMainFrameBuild.cpp). While a load or a save runs only its overlay is drawn, never views
// over the project being read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/MenuShortcut.h"
#include "editor/app/QelWindow.h"
#include "editor/app/SearchResultRows.h"
#include "editor/app/WorkspaceTab.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/PictureList.h"
#include "platform/wxString.h"

class BaseContainer;
class Component;
struct BuildRequest;
class Container;
class DlgBuild;
class DlgBuildProgress;
class DlgIntegrityCheck;
class DlgLoadSaveProgress;
class MenuOverlayHandler;
class ScrollPane;
class SearchOverlayHandler;
class TQelObjRef;
struct TextExportChoice;
struct TextImportChoice;
struct TreeViewItem;
class ItemStyle;
class Label;
class StatusBar;
class SwitchableComponent;
class TabBar;
class TextBox;
class Toolbar;
class TreeView;

class TMainFrame : public QelWindow {
public:
    // Called exactly once with the result; may be empty.
    using Completion = std::function<void(bool)>;

    TMainFrame(int32_t width, int32_t height);
    ~TMainFrame() override;

    // Builds the window: the first tab and the layout.
    void SetUp();
    // Rebuilds the layout with the colour scheme stored in "UI/ColorScheme".
    void ApplyColorScheme();

    // Every event of the window goes through ProcessEvent.
    bool HandleEvent(Event* event) override;
    void Paint() override;
    void OnCloseRequest() override;
    void OnResized(int32_t width, int32_t height) override;
    void OnHistoryButton(bool forward) override;
    void ShowStatus(const std::string& text) override;

    // Project files. A new project from the template takes the template folder's pictures
    // and runs its "CreateTemplate" script.
    bool NewGame(bool fromTemplate, std::function<void()> done);
    // The new-game note first, unless "General/HideNewGameInfo" switched it off.
    void NewGameWithNote(bool fromTemplate, std::function<void()> done);
    void OpenGame(std::function<void()> done);
    void LoadGameFile(const wxString& path, Completion done);
    void Save(Completion done);
    void SaveToPath(const wxString& path, Completion done);
    void SaveAs(Completion done);
    void SaveNumberedCopy(Completion done);
    void UpdateNumberedCopy();
    // A copy saved under a new name: the recent list, the next numbered copy and the home page.
    void RememberSavedCopy(const wxString& path);
    // Whether the open project may be given up: asks first when it is modified.
    void CanClose(Completion done);
    void CloseWindow();
    void UpdateTitle(const wxString& path, bool modified);

    const wxString& GetProjectFilePath() const { return projectFilePath; }
    void SetProjectFilePath(const wxString& path) {
        projectFilePath = path;
        SetProjectSaved(true);
    }
    const wxString& GetNumberedCopyPath() const { return numberedCopyPath; }
    const std::string& GetTitleText() const { return titleText; }
    bool IsLoadingOrSaving() const { return loadSave != nullptr; }
    StatusBar* GetStatusBar() const { return statusBar; }
    const std::vector<std::unique_ptr<WorkspaceTab>>& GetTabs() const { return tabs; }
    size_t GetCurrentTabIndex() const { return currentTab; }

    // The window-wide keys and the shortcuts, then the root.
    void ProcessEvent(Event* event);
    const std::vector<MenuShortcut>& GetShortcuts() const { return shortcuts; }
    // The context menus of a right press; true when the object menu took the event.
    bool OpenContextMenus(const Event& event);
    // Forgets the workspace's stored layout; the shown workspace is entered again.
    void ResetWorkspaceLayout(int32_t workspaceId);

    // Workspaces, tabs and the navigation history.
    void SwitchWorkspace(int32_t id);
    void RefreshWorkspace();
    void PushNavigationHistory(const TQelObjRef& object);
    void SetNavigationDetail(int32_t workspaceId, const TQelObjRef& object);
    void NavigateToObject(const TQelObjRef& object, TreeViewItem* item, const std::string& searchText);
    void NavigateBack();
    void NavigateForward();
    void UpdateTabsBar();
    void SelectTab(size_t index);
    void CloseTab(size_t index);
    // A tab that starts with the current tab's last objects and newest history entry.
    void AddTab();
    int32_t GetHistoryPosition() const { return historyPosition; }
    Toolbar* GetLeftToolbar() const { return leftToolbar; }
    Toolbar* GetRightToolbar() const { return rightToolbar; }
    int32_t GetBackButton() const { return backButton; }
    int32_t GetForwardButton() const { return forwardButton; }
    int32_t GetMenuButton() const { return menuButton; }
    // The toolbar button of a workspace id; -1 when it has none.
    int32_t GetWorkspaceButton(int32_t workspaceId) const;
    MenuOverlayHandler* GetMenuOverlay() const { return menuOverlay; }
    MenuOverlayHandler* GetSaveMenu() const { return saveMenu; }
    TextBox* GetSearchBox() const { return searchBox; }

    // The project search (TMainFrameSearch.cpp): the objects that link to the object, listed
    // in the search overlay; its rows follow the worker's results at the next paint.
    void FindReferences(const TQelObjRef& object);
    // A Lua query ("lref:" or "ldef:" and a name) in the search box, handed to the worker; the
    // rows shown stay until its results arrive.
    void StartLuaSearch(const std::string& query);
    SearchOverlayHandler* GetSearchOverlay() const { return searchOverlay; }
    TreeView* GetSearchResults() const { return searchResults; }

    // Running the game.
    // The player's command line on the project file, or on the given copy of it.
    wxString BuildPlayerCommandLine(const wxString& project = wxString());
    // False (after the failure message) when the player could not be started.
    bool StartPlayerAndReport(const wxString& commandLine);
    void RunGame();
    void RunGameAfterSave(bool saved);
    void RunSceneAfterSave(bool saved);
    void RunSceneAfterNumberedSave(bool saved);
    void RunSceneWithoutSave();
    void OpenEditorLogFolder();
    void OpenGameLogFolder();
    // Options for the next player start only, each followed by a blank (UTF-8).
    std::string pendingPlayerOptions;

    // A master copy marked as a team project, written beside the saved master.
    void ExportTeamFile();
    // A team member's file merged into the master, saved first when modified.
    void ImportTeamFile();

    // The game's texts (TMainFrameTexts.cpp), through the installed text transfer. A character
    // or a dialog presets the RTF export of that character's dialogs; any other object, or
    // none, exports every text.
    void ExportTexts(const TQelObjRef& object);
    void OnExportTextsConfirmed(bool confirmed, const TextExportChoice& choice);
    void ImportTexts();
    void OnImportTextsConfirmed(bool confirmed, const TextImportChoice& choice);
    void ImportSpeechFiles();

    // The menu's dialogs (TMainFrameDialogs.cpp).
    void ShowOptionsDialog();
    // The integrity check of the open project, started at once without repairs.
    void ShowIntegrityCheck();
    void ShowCommandQueueDialog();
    void ShowExecuteCommandDialog();
    // The data explorer, unless one is open.
    void ShowExplorer();
    // The developer's editor of the action-part definitions.
    void OpenActionPartAdministration();
    void ShowAboutDialog();
    // The editor's documentation with the desktop's default handler; a failure is not reported.
    void ShowHelp();

    // Building the game (TMainFrameBuild.cpp): the build dialog; a confirmed dialog stores its
    // values, saves the project and then starts the build in its progress dialog. The rules
    // are stored whatever the answer, when they changed.
    void ShowBuildDialog();
    void OnBuildDialogConfirmed(DlgBuild& dialog, bool confirmed);
    void StartBuild(BuildRequest& request, bool saved);
    // The open build dialog and the progress dialog of the build; null when not shown.
    DlgBuild* GetBuildDialog() const { return buildDialog; }
    DlgBuildProgress* GetBuildProgress() const { return buildProgress; }

private:
    void BuildLayout();
    void BuildTopRow(class AlignSizer& rootSizer);
    void BuildMenuOverlay();
    void BuildWorkspaceButtons();
    void BuildRunButtons();
    void BuildSaveMenu();
    void AddWorkspaceButton(Toolbar& toolbar, int32_t workspaceId, const std::string& icon,
                            const std::string& tooltipKey);
    // The click of a workspace button: leave hook, new view, restore.
    void EnterWorkspace(int32_t id);
    // A new view of the workspace: the home page, else a placeholder with its name.
    Component* BuildWorkspaceView(int32_t id);
    Toolbar* WorkspaceToolbar(int32_t id) const;
    void ShowTab(size_t index);
    void UpdateHistoryButtons();
    void NavigateToHistoryEntry();
    // The scene option of the current tab's scene; empty without one.
    wxString SceneOption() const;
    void BuildStatusRow(class AlignSizer& rootSizer);
    void DrawTitle();
    // Runs the load or save behind the overlay; the completion gets the worker's result.
    void RunLoadSave(const wxString& path, bool load, Completion finished);
    void OnGameLoaded(const wxString& path, bool succeeded, const Completion& done);
    void ShowMessage(const char* message, const char* title);
    // A message already in the user's language, with the title's key.
    void ShowTextReport(const std::string& message, const char* title);
    void BuildSearchOverlay();
    // The script editors' searches and hints stop reaching this window.
    void ReleaseScriptSearch();
    // The result tree shows only "#Searching" until the worker's results arrive.
    void ShowSearching();
    // The search box's text becomes the worker's query; the box takes the focus.
    void HandOverSearch();
    void OnSearchTextChanged();
    // The rows hold objects of the open project: a replaced project takes them along.
    void ForgetSearchResults();
    void TransferSearchResults();
    void OnSearchResultChosen();

    wxString projectFilePath;
    wxString numberedCopyPath;
    wxString titlePath;
    // Whether the title shows the project as modified.
    bool titleModified = false;
    std::string titleText;
    TextCache titleCache;
    std::vector<std::unique_ptr<WorkspaceTab>> tabs;
    size_t currentTab = 0;
    TabBar* tabsBar = nullptr;
    SwitchableComponent* content = nullptr;
    Toolbar* leftToolbar = nullptr;
    Toolbar* runToolbar = nullptr;
    Toolbar* rightToolbar = nullptr;
    TextBox* searchBox = nullptr;
    TreeView* searchResults = nullptr;
    ScrollPane* searchScroll = nullptr;
    SearchOverlayHandler* searchOverlay = nullptr;
    PictureList searchImages;
    SearchRowHits searchRowHits;
    std::string searchQuery;
    StatusBar* statusBar = nullptr;
    Label* numberedCopyLabel = nullptr;
    std::vector<MenuShortcut> shortcuts;
    // Workspace id -> button id on its toolbar.
    std::map<int32_t, int32_t> workspaceButtons;
    int32_t menuButton = -1;
    int32_t backButton = -1;
    int32_t forwardButton = -1;
    int32_t historyPosition = 0;
    // The click that closed the menu by taking its focus must not open it again.
    bool menuClosed = false;
    MenuOverlayHandler* menuOverlay = nullptr;
    MenuOverlayHandler* saveMenu = nullptr;
    float lastPointerX = 0, lastPointerY = 0;
    std::unique_ptr<ItemStyle> titleStyle;
    // The root a colour-scheme switch replaced: the event that switched is still in it.
    std::unique_ptr<BaseContainer> previousRoot;
    DlgLoadSaveProgress* loadSave = nullptr;
    DlgIntegrityCheck* integrityCheck = nullptr;
    DlgBuild* buildDialog = nullptr;
    DlgBuildProgress* buildProgress = nullptr;
};

// Editor-wide: the workspace shown (-2, Home, after set-up) and whether a history entry is
// being replayed (pushes are ignored meanwhile).
int32_t& CurrentWorkspaceId();
bool& NavigatingHistory();
