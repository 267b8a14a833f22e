// The main window: construction, set-up, layout, colour schemes and paint.
#include "editor/app/TMainFrame.h"

#include <SDL2/SDL.h>

#include "data/game/TQuelvarineGame.h"
#include "devtools/OverrideableComponent.h"
#include "editor/dialogs/ProjectWorkerDialog.h"
#include "devtools/SkinFolders.h"
#include "editor/app/CodeFont.h"
#include "editor/app/WorkspaceLayouts.h"
#include "editor/dialogs/DlgLoadSaveProgress.h"
#include "editor/dialogs/DlgSplash.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/SearchHit.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/MenuBar.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/StatusBar.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TextBox.h"
#include "platform/TIniFile.h"

namespace {

constexpr int32_t kColorSchemes = 4;
// No workspace: switching from it to the shown one builds that view again.
constexpr int32_t kRebuildWorkspace = -20;
// The title is drawn this far below the top of the title filler.
constexpr float kTitleDrop = 10;

} // namespace

TMainFrame::TMainFrame(int32_t width, int32_t height) : QelWindow(width, height) {}

TMainFrame::~TMainFrame() {
    ReleaseScriptSearch();
    if (titleStyle && titleStyle->GetParent()) titleStyle->SetParent(nullptr);
    titleStyle.reset();
    // The content component does not own the tabs' switchers.
    if (content) content->Switch(nullptr);
    for (auto& tab : tabs)
        delete tab->content;
    tabs.clear();
}

void TMainFrame::SetUp() {
    previousRoot.reset();
    tabs.push_back(std::make_unique<WorkspaceTab>());
    currentTab = 0;
    // The first window reads the workspaces' stored layouts.
    static bool layoutsRead = false;
    if (!layoutsRead)
        if (const TIniFile* settings = GetEditorSettings()) {
            ReadWorkspaceLayouts(*settings);
            layoutsRead = true;
        }
    BuildLayout();
    // The first window loads the script editors' font and colour theme.
    static bool codeFontLoaded = false;
    if (!codeFontLoaded) {
        LoadCodeFont(GetEditorSettings(), EditorBaseFolder(), GetUiScale());
        LoadCodeColorTheme(GetEditorSettings(), EditorBaseFolder());
        codeFontLoaded = true;
    }
    const int32_t shown = CurrentWorkspaceId();
    CurrentWorkspaceId() = shown == -2 ? -3 : -2;
    SwitchWorkspace(shown);
}

void TMainFrame::BuildLayout() {
    numberedCopyLabel = nullptr;
    std::unique_ptr<BaseContainer> old = ReplaceRoot(std::make_unique<BaseContainer>());
    if (old) previousRoot = std::move(old);
    BaseContainer* root = GetRoot();
    titleStyle = std::make_unique<ItemStyle>("title");
    auto* rows = new AlignSizer;
    rows->vertical = 1;
    root->SetSizer(rows);

    BuildTopRow(*rows);

    tabsBar = new TabBar(false, "tabsbar", "tabsbutton");
    rows->Add(tabsBar, 1, 0);
    tabsBar->Hide();

    // Every tab keeps a switcher of its own; a new tab gets one here.
    for (auto& tab : tabs)
        if (!tab->content) {
            tab->content = new SwitchableComponent(true);
            tab->content->Switch(BuildWorkspaceView(-2));
        }
    auto* contentRow = new AlignSizer;
    rows->AddSizer(contentRow, 1, 0);
    content = new SwitchableComponent(false);
    contentRow->Add(content, 1, 0);
    content->Switch(tabs[currentTab]->content);

    BuildStatusRow(*rows);
    root->Layout();
    UpdateHistoryButtons();
    UpdateTabsBar();
    RefreshWorkspace();
    (new DlgSplash)->Show(root);
}

void TMainFrame::BuildTopRow(AlignSizer& rows) {
    auto* menuBar = new MenuBar;
    // Taller than a plain menu bar: it carries the toolbars.
    menuBar->SetName("toprow");
    rows.Add(menuBar, 0, 0);
    auto* row = static_cast<AlignSizer*>(menuBar->GetSizer());
    auto* filler = new EmptySpace(10000, 10000);
    titleFiller = filler;
    row->Add(filler, 0, 1);
    leftToolbar = new Toolbar(0, "topbar");
    row->Add(leftToolbar, 0, 0);
    runToolbar = new Toolbar(0, "topbar");
    row->Add(runToolbar, 3, 1);
    searchBox = new TextBox;
    searchBox->SetName("search");
    searchBox->SetPreferredSize(230, 24);
    searchBox->SetPlaceholder(GetLanguageText("#Search"));
    searchBox->SetSingleLine();
    row->Add(searchBox, 4, 1);
    rightToolbar = new Toolbar(0, "topbar");
    row->Add(rightToolbar, 5, 1);
    // The title filler alone takes the width the row has left.
    for (Toolbar* toolbar : {leftToolbar, runToolbar, rightToolbar})
        toolbar->SetFitToContent();

    shortcuts.clear();
    workspaceButtons.clear();
    BuildMenuOverlay();
    BuildWorkspaceButtons();
    BuildRunButtons();
    BuildSaveMenu();
    BuildSearchOverlay();
    for (Toolbar* toolbar : {leftToolbar, runToolbar, rightToolbar})
        toolbar->Fit();
}

void TMainFrame::BuildStatusRow(AlignSizer& rows) {
    auto* row = new AlignSizer;
    rows.AddSizer(row);
    statusBar = new StatusBar;
    row->Add(statusBar, 1, 1);
    for (int32_t scheme = 0; scheme < kColorSchemes; ++scheme) {
        auto* button = new OverrideableComponent("skinButton" + std::to_string(scheme));
        button->SetPreferredSize(20, 20);
        OverrideableComponent* self = button;
        button->onDraw = [self] {
            const GuiDrawOrigin origin = DrawOrigin();
            const TRectF& area = self->GetRect();
            self->DrawSkin({origin.x, origin.y, area.width, area.height}, true, self->IsHovered(), false,
                           false);
        };
        button->onEvent = [this, scheme](Event* event) {
            if (event->type != kEventLeftUp) return;
            if (TIniFile* settings = GetEditorSettings()) {
                settings->WriteInt(u"UI/ColorScheme", scheme);
                settings->Save();
            }
            ApplyColorScheme();
        };
        row->Add(button, scheme + 2, 1);
    }
}

void TMainFrame::ApplyColorScheme() {
    if (titleStyle && titleStyle->GetParent()) titleStyle->SetParent(nullptr);
    titleStyle.reset();
    // A workspace view belongs to the root it was built in: its overlays are layers of that
    // root and its rows were measured in that root's skin. The views go with the old root (the
    // scheduled deletion runs before the old root deletes its layers) and are built again in
    // the new layout: the current tab's for its workspace, the other tabs' as the Home page.
    content->Switch(nullptr);
    for (size_t i = 0; i < tabs.size(); ++i) {
        WorkspaceTab& tab = *tabs[i];
        tab.content->SetParent(nullptr);
        ScheduleDelete(tab.content);
        tab.content = nullptr;
        tab.restore = nullptr;
        // The current tab leaves its view through the workspace switch below.
        if (i != currentTab) tab.leaveHook = nullptr;
    }
    int32_t scheme = 0;
    if (TIniFile* settings = GetEditorSettings()) settings->ReadInt(u"UI/ColorScheme", scheme);
    if (scheme < 0 || scheme >= kColorSchemes) scheme = 0;
    SetRootSkinClass("skin" + std::to_string(scheme));
    if (SkinManager* skins = GetSkinManager()) {
        skins->SetSkinDirectory(GetSkinIconDirectory() + "../");
        skins->LoadSkin();
    }
    BuildLayout();
    const int32_t shown = CurrentWorkspaceId();
    CurrentWorkspaceId() = kRebuildWorkspace;
    SwitchWorkspace(shown);
    RefreshWorkspace();
    UpdateTitle(titlePath, GetEditorGame() && GetEditorGame()->IsModified());
}

void TMainFrame::ShowStatus(const std::string& text) {
    if (statusBar) statusBar->SetText(text);
}

void TMainFrame::OnCloseRequest() {
    CloseWindow();
}

void TMainFrame::OnResized(int32_t width, int32_t height) {
    QelWindow::OnResized(width, height);
    UpdateTitle(titlePath, GetEditorGame() && GetEditorGame()->IsModified());
}

void TMainFrame::Paint() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    // While a worker reads or changes the project, the views would draw from it: only the
    // worker's dialog and what lies above it are drawn.
    size_t firstAlone = root->GetLayerCount();
    for (size_t i = 0; i < root->GetLayerCount() && firstAlone == root->GetLayerCount(); ++i)
        if (auto* worker = dynamic_cast<ProjectWorkerDialog*>(root->GetLayer(i)); worker && worker->IsWorkingOnProject())
            firstAlone = i;
    if (loadSave || firstAlone < root->GetLayerCount()) {
        for (size_t i = loadSave ? 0 : firstAlone; i < root->GetLayerCount(); ++i) {
            Component* layer = root->GetLayer(i);
            if (loadSave && layer != loadSave) continue;
            const TRectF& at = layer->GetRect();
            DrawOrigin() = {at.x, at.y};
            layer->Draw();
        }
        DrawOrigin() = {};
        return;
    }
    TransferSearchResults();
    root->Draw();
    // Commands, undo and redo change the project between paints; the title follows.
    const bool modified = GetEditorGame() && GetEditorGame()->IsModified();
    if (modified != titleModified) UpdateTitle(titlePath, modified);
    DrawTitle();
}

void TMainFrame::DrawTitle() {
    if (!titleStyle || !titleFiller) return;
    if (!titleStyle->GetParent()) titleStyle->SetParent(GetRoot());
    titleStyle->Layout();
    if (!titleStyle->font || !titleShown || titleText.empty()) return;
    int32_t x = 0, y = 0;
    titleFiller->LocalToGlobal(x, y);
    titleStyle->font->textColor = titleStyle->GetTextColor();
    if (leftToolbar) titleStyle->font->backgroundColor = leftToolbar->backgroundColor & 0xFFFFFF;
    titleStyle->font->DrawText(float(x), float(y) + kTitleDrop, titleText, 1.0f, &titleCache);
}
