// TMainFrame: the editor's main window: the top row (left toolbar, the title filler that
// carries the title and drags the window, run toolbar, search box, right toolbar with the
// window buttons), the tabs bar, the current tab's workspace content and the status row with
// the four colour-scheme buttons. It holds the path of the open project's file and its title,
// and replaces, saves and names the project (TMainFrameProjectFiles.cpp). While a load or a
// save runs only its overlay is drawn, never views over the project being read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/QelWindow.h"
#include "editor/app/WorkspaceTab.h"
#include "gui/core/TextCache.h"
#include "platform/wxString.h"

class BaseContainer;
class DlgLoadSaveProgress;
class ItemStyle;
class Label;
class StatusBar;
class SwitchableComponent;
class TabBar;
class TextBox;
class Toolbar;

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

    bool HandleEvent(Event* event) override;
    void Paint() override;
    void OnCloseRequest() override;
    void OnResized(int32_t width, int32_t height) override;

    // Project files.
    bool NewGame(std::function<void()> done);
    void OpenGame(std::function<void()> done);
    void LoadGameFile(const wxString& path, Completion done);
    void Save(Completion done);
    void SaveToPath(const wxString& path, Completion done);
    void SaveAs(Completion done);
    void SaveNumberedCopy(Completion done);
    void UpdateNumberedCopy();
    // Whether the open project may be given up: asks first when it is modified.
    void CanClose(Completion done);
    void CloseWindow();
    void UpdateTitle(const wxString& path, bool modified);

    const wxString& GetProjectFilePath() const { return projectFilePath; }
    void SetProjectFilePath(const wxString& path) { projectFilePath = path; }
    const wxString& GetNumberedCopyPath() const { return numberedCopyPath; }
    const std::string& GetTitleText() const { return titleText; }
    bool IsLoadingOrSaving() const { return loadSave != nullptr; }
    StatusBar* GetStatusBar() const { return statusBar; }
    const std::vector<std::unique_ptr<WorkspaceTab>>& GetTabs() const { return tabs; }

private:
    void BuildLayout();
    void BuildTopRow(class AlignSizer& rootSizer);
    void BuildStatusRow(class AlignSizer& rootSizer);
    void DrawTitle();
    // Runs the load or save behind the overlay; the completion gets the worker's result.
    void RunLoadSave(const wxString& path, bool load, Completion finished);
    void OnGameLoaded(const wxString& path, bool succeeded, const Completion& done);
    void ShowMessage(const char* message, const char* title);

    wxString projectFilePath;
    wxString numberedCopyPath;
    wxString titlePath;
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
    StatusBar* statusBar = nullptr;
    Label* numberedCopyLabel = nullptr;
    std::unique_ptr<ItemStyle> titleStyle;
    // The root a colour-scheme switch replaced: the event that switched is still in it.
    std::unique_ptr<BaseContainer> previousRoot;
    DlgLoadSaveProgress* loadSave = nullptr;
};
