// The main window's workspaces, tabs and navigation history. Home shows the home page, the plug-in
// workspace the plug-in manager, and the game, characters, scenes, items, interfaces, cursors,
// fonts, texts, scripts, shaders, particle systems, audio mixer, blocks and debugger workspaces their views;
// the other workspaces' own views come with their subsystems, until then each shows a placeholder with its
// name.
#include <algorithm>
#include <iterator>
#include <utility>

#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "editor/app/EditorVersion.h"
#include "editor/app/HomePage.h"
#include "editor/app/NavigationHistory.h"
#include "editor/app/ObjectChain.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/WorkspaceLayouts.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/debugger/view/ProfilerView.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/PluginPage.h"
#include "editor/online/translation/TranslationWorkspace.h"
#include "editor/particles/ParticleSystemView.h"
#include "editor/workspaces/BlocksWorkspace.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "editor/workspaces/CursorsWorkspace.h"
#include "editor/workspaces/FontsWorkspace.h"
#include "editor/workspaces/GameWorkspace.h"
#include "editor/workspaces/InterfacesWorkspace.h"
#include "editor/workspaces/ItemsWorkspace.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "editor/workspaces/ScriptsWorkspace.h"
#include "editor/workspaces/ShadersWorkspace.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"

namespace {

// The same -2 is written out as the start value in CurrentWorkspaceId, in WorkspaceToolbar and in
// AddTab, so a change here has to be made there too.
constexpr int32_t kHomeWorkspace = -2;
constexpr int32_t kPluginWorkspace = 39;

// Gives the language key that BuildPlaceholderWorkspaceView turns into text. The numbers are the
// ids that the window switches by, and an id without a case gives an empty key.
const char* WorkspaceNameKey(int32_t id) {
    switch (id) {
    case -4:
        return "#Debug";
    case -3:
        return "#Profiler";
    case -2:
        return "#Home";
    case -1:
        return "#GameProperties";
    case 0:
        return "#Characters";
    case 1:
        return "#Interfaces";
    case 3:
        return "#Fonts";
    case 4:
        return "#Scenes";
    case 6:
        return "#Items";
    case 14:
        return "#Texts";
    case 15:
        return "#Cursors";
    case 23:
        return "#Particles";
    case 30:
        return "#Scripts";
    case 36:
        return "#Shaders";
    case 37:
        return "#Audio";
    case 39:
        return "#Plugins";
    case 40:
        return "#Block";
    default:
        return "";
    }
}

// The view of a workspace whose subsystem has not come yet: its name in the middle.
Component* BuildPlaceholderWorkspaceView(int32_t id) {
    auto* view = new Container("workspace");
    auto* rows = new AlignSizer;
    rows->vertical = 1;
    view->SetSizer(rows);
    auto* name = new Label(GetLanguageText(WorkspaceNameKey(id)), "", "workspaceplaceholder");
    rows->Add(name, 0, 1);
    return view;
}

// Workspaces a navigation can land in: the game and the object views.
bool IsObjectWorkspace(int32_t table) {
    // NavigateToObject asks this before it switches. For a table that is not listed, such as 14,
    // it stays in the current workspace and lets that view try to show the object.
    switch (table) {
    case -1:
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 15:
    case 23:
    case 30:
    case 36:
    case 37:
    case 40:
        return true;
    default:
        return false;
    }
}

} // namespace

// One id for the whole process: it is kept neither per tab nor per window. EnterWorkspace and
// SwitchWorkspace both write it.
int32_t& CurrentWorkspaceId() {
    static int32_t id = -2;
    return id;
}

// Raised by NavigateToHistoryEntry while it replays an entry. PushNavigationHistory hands it on,
// so that a selection caused by the replay can be told from one made by the user.
bool& NavigatingHistory() {
    static bool navigating = false;
    return navigating;
}

// Home, debugger, profiler and plug-in views need no tab and return early. The others get hooks
// that tie them to the current tab, so currentTab must already name the tab that will hold the
// view.
Component* TMainFrame::BuildWorkspaceView(int32_t id) {
    if (id == kHomeWorkspace) return CreateHomePageView(*this);
    if (id == kDebuggerWorkspace) return CreateDebuggerView();
    if (id == kProfilerWorkspace)
        return CreateProfilerView([this](const std::string& options) {
            // The options are stored before the command line is built, because
            // BuildPlayerCommandLine takes no arguments and has to find them in the frame.
            pendingPlayerOptions = options;
            StartPlayerAndReport(BuildPlayerCommandLine());
        });
    if (id == kPluginWorkspace)
        return BuildPluginPage({projectFilePath, GetEditorVersion().buildNumber, [this] {
                                    // SwitchWorkspace returns at once for the workspace that is
                                    // already current. The detour through home makes the second
                                    // call count as a change, so the plug-in page is built anew.
                                    SwitchWorkspace(kHomeWorkspace);
                                    SwitchWorkspace(kPluginWorkspace);
                                }});
    using Builder = DockManager* (*)(const WorkspaceHooks&);
    // The translation workspace is not listed, because its builder takes the larger
    // TranslationWorkspaceHooks and does not fit the Builder signature.
    static const std::pair<int32_t, Builder> kViews[] = {
        {TableId::Game, CreateGameWorkspace},
        {TableId::Characters, CreateCharactersWorkspace},
        {TableId::Scenes, CreateScenesWorkspace},
        {TableId::Objects, CreateItemsWorkspace},
        {TableId::Interfaces, CreateInterfacesWorkspace},
        {TableId::Cursors, CreateCursorsWorkspace},
        {TableId::Fonts, CreateFontsWorkspace},
        {TableId::Scripts, CreateScriptsWorkspace},
        {TableId::Shaders, CreateShadersWorkspace},
        {TableId::ParticleContainers, CreateParticleSystemView},
        {TableId::AudioBusses, CreateAudioMixerWorkspace},
        {TableId::BlockContainers, CreateBlocksWorkspace},
    };
    const auto view = std::find_if(std::begin(kViews), std::end(kViews),
                                   [id](const auto& entry) { return entry.first == id; });
    const bool translation = id == kTranslationWorkspaceKey;
    // Past this line, view is a valid table entry unless the translation workspace was asked for,
    // which is why that case returns before view is dereferenced.
    if (view == std::end(kViews) && !translation) return BuildPlaceholderWorkspaceView(id);
    // The hooks below keep this raw pointer. The tab lives on the heap behind a unique_ptr, so its
    // address stays the same when the vector of tabs grows or shifts, but the view must not call
    // the hooks after the tab is gone.
    WorkspaceTab* tab = tabs[currentTab].get();
    WorkspaceHooks hooks;
    const auto stored = WorkspaceLayouts().find(id);
    if (stored != WorkspaceLayouts().end()) hooks.storedLayout = stored->second;
    // The id is captured by value, so the layout is filed under the workspace the view was built
    // for, even if another one is current by the time it is saved.
    hooks.saveLayout = [id](const std::string& layout) {
        WorkspaceLayouts()[id] = layout;
        SaveWorkspaceLayouts();
    };
    // The last object is remembered whatever its table, but only an object of the workspace's own
    // table enters the history. In workspace 4, selecting an object of table 4 does both, while
    // one of another table only updates lastObjects[4].
    hooks.objectSelected = [this, tab, id](const TQelObjRef& object) {
        if (object.GetId().table == id) PushNavigationHistory(object);
        tab->lastObjects[id] = object;
    };
    // These are addresses inside the tab: the view installs its callables by writing through them.
    // EnterWorkspace therefore empties both before it builds, never after.
    hooks.navigation = &tab->restore;
    hooks.leave = &tab->leaveHook;
    if (translation) {
        TranslationWorkspaceHooks withTexts;
        // Copies the shared hooks into the base part of the larger struct, and the two text
        // callables are added after it.
        static_cast<WorkspaceHooks&>(withTexts) = hooks;
        withTexts.importTexts = [this] { ImportTexts(); };
        withTexts.exportTexts = [this](const TQelObjRef& owner) { ExportTexts(owner); };
        return CreateTranslationWorkspace(withTexts);
    }
    return view->second(hooks);
}

// Ids below -2 and id 39 have their buttons on the right toolbar: -3 goes right, -2 and -1 go
// left. Button numbers count per toolbar, so a number is only meaningful together with the bar
// chosen here.
Toolbar* TMainFrame::WorkspaceToolbar(int32_t id) const {
    return id < -2 || id == 39 ? rightToolbar : leftToolbar;
}

// Answers -1 for a workspace without a button and, unlike the emplace calls below, adds nothing to
// the map.
int32_t TMainFrame::GetWorkspaceButton(int32_t workspaceId) const {
    const auto found = workspaceButtons.find(workspaceId);
    return found == workspaceButtons.end() ? -1 : found->second;
}

// Replaces the view of the current tab. The order matters: the old view's leave hook runs while
// that view still exists, then the restore callable is dropped, then the new view is built and
// installs its own, and only then can RefreshWorkspace use it.
void TMainFrame::EnterWorkspace(int32_t id) {
    WorkspaceTab& tab = *tabs[currentTab];
    if (tab.leaveHook) {
        // The hook is moved out and the member cleared before the call, so it runs once even if it
        // leads back here. The explicit nullptr is needed because a moved-from std::function may
        // still hold something.
        const std::function<void()> hook = std::move(tab.leaveHook);
        tab.leaveHook = nullptr;
        hook();
    }
    CurrentWorkspaceId() = id;
    // The old callable refers to the view about to be replaced. A view that installs none, such as
    // a placeholder, leaves this empty, and callers test it before calling.
    tab.restore = nullptr;
    tab.content->Switch(BuildWorkspaceView(id));
    RefreshWorkspace();
    GetRoot()->Layout();
}

// Builds nothing itself: it runs the click callbacks of the workspace's button, so that a switch
// made by code takes the same way as a click.
void TMainFrame::SwitchWorkspace(int32_t id) {
    if (id == CurrentWorkspaceId()) return;
    CurrentWorkspaceId() = id;
    Toolbar* toolbar = WorkspaceToolbar(id);
    auto [entry, added] = workspaceButtons.emplace(id, 0);
    RunClickCallbacks(toolbar->GetButtonCallbacks(entry->second));
}

// Selects again what this tab last showed in the current workspace, then makes the toolbars agree
// with the current id.
void TMainFrame::RefreshWorkspace() {
    WorkspaceTab& tab = *tabs[currentTab];
    const auto last = tab.lastObjects.find(CurrentWorkspaceId());
    if (last != tab.lastObjects.end() && last->second.IsSet()) {
        std::vector<TQelObjRef> path = ParentChain(last->second);
        // The path runs from the object up to the top. A game at its end is dropped when something
        // stands below it, so {scene, game} becomes {scene}, while {game} alone stays and the path
        // does not become empty.
        if (path.size() >= 2 && path.back().GetId().table == TableId::Game) path.pop_back();
        if (tab.restore) tab.restore(path, nullptr, "");
    }
    // Each button is unchecked on its own toolbar, as the map mixes the buttons of both bars.
    for (const auto& [id, button] : workspaceButtons)
        WorkspaceToolbar(id)->SetButtonChecked(button, false);
    auto [entry, added] = workspaceButtons.emplace(CurrentWorkspaceId(), 0);
    WorkspaceToolbar(CurrentWorkspaceId())->SetButtonChecked(entry->second, true);
}

// When PushNavigationEntry answers false, the buttons and labels stay as they are. Otherwise the
// tabs bar is rebuilt too, since a tab is labelled with its newest entry.
void TMainFrame::PushNavigationHistory(const TQelObjRef& object) {
    if (!PushNavigationEntry(*tabs[currentTab], object, NavigatingHistory(), historyPosition)) return;
    UpdateHistoryButtons();
    UpdateTabsBar();
}

// The leading :: below is needed: without it the name would find this member, which hides the free
// function.
void TMainFrame::SetNavigationDetail(int32_t workspaceId, const TQelObjRef& object) {
    ::SetNavigationDetail(*tabs[currentTab], historyPosition, workspaceId, object);
}

void TMainFrame::UpdateHistoryButtons() {
    const HistoryButtons states = NavigationButtonStates(*tabs[currentTab], historyPosition);
    leftToolbar->EnableButton(backButton, states.back);
    leftToolbar->EnableButton(forwardButton, states.forward);
}

// Picks the chain to show, switches to the workspace of its topmost object and lets that
// workspace's view select along the chain. An unset object does nothing.
void TMainFrame::NavigateToObject(const TQelObjRef& object, TreeViewItem* item,
                                  const std::string& searchText) {
    if (!object.IsSet()) return;
    // Actions and languages of the game, and the parts of the game's actions, are shown in the
    // game's own view.
    std::vector<TQelObjRef> chain = NavigationChain(object);
    const std::vector<TQelObjRef> full = ParentChain(object);
    // The element before the last is the one directly below the top. For {part, action, game} that
    // is index 3 - 2 = 1, the action, so the full chain replaces a shorter one and the game
    // becomes the top.
    if (full.size() > chain.size() && full.size() >= 2 && full[full.size() - 2].GetId().table == TableId::Actions)
        chain = full;
    const int32_t top = chain.back().GetId().table;
    if (IsObjectWorkspace(top) && top != CurrentWorkspaceId()) SwitchWorkspace(top);
    // Read only after the switch, because entering a workspace replaces the tab's restore
    // callable.
    WorkspaceTab& tab = *tabs[currentTab];
    if (tab.restore) tab.restore(chain, item, searchText);
}

void TMainFrame::NavigateToHistoryEntry() {
    const NavigationEntry* entry = NavigationEntryAt(*tabs[currentTab], historyPosition);
    if (!entry) return;
    // The flag must cover the whole navigation, since the view reports its selection through
    // objectSelected while it restores.
    NavigatingHistory() = true;
    NavigateToObject(NavigationTarget(*entry), nullptr, "");
    NavigatingHistory() = false;
}

void TMainFrame::OnHistoryButton(bool forward) {
    if (forward)
        NavigateForward();
    else
        NavigateBack();
}

// The step comes first, and a refused one changes nothing. The buttons are then updated for the
// new position before its entry is shown.
void TMainFrame::NavigateBack() {
    if (!StepNavigationBack(*tabs[currentTab], historyPosition)) return;
    UpdateHistoryButtons();
    NavigateToHistoryEntry();
}

void TMainFrame::NavigateForward() {
    if (!StepNavigationForward(historyPosition)) return;
    UpdateHistoryButtons();
    NavigateToHistoryEntry();
}

// Sends the leave event to the content that is still shown, then changes the index. It neither
// checks the index nor updates the tabs bar; both are up to the caller.
void TMainFrame::ShowTab(size_t index) {
    Event leave(kEventLeave);
    content->HandleEvent(&leave);
    currentTab = index;
    content->Switch(tabs[currentTab]->content);
    GetRoot()->Layout();
}

void TMainFrame::SelectTab(size_t index) {
    if (index >= tabs.size()) return;
    ShowTab(index);
    UpdateTabsBar();
}

// Ignores a bad index and refuses to close the last tab, so tabs[currentTab] stays usable
// throughout the class.
void TMainFrame::CloseTab(size_t index) {
    if (index >= tabs.size() || tabs.size() == 1) return;
    // Taken out before the deletion, so the window's switcher holds no pointer to a deleted
    // component. WorkspaceTab has no destructor that deletes its content, hence the explicit
    // delete.
    content->Switch(nullptr);
    delete tabs[index]->content;
    tabs.erase(tabs.begin() + std::ptrdiff_t(index));
    // The index can now be one too large: with three tabs and the last one current, two remain and
    // index 2 no longer exists.
    currentTab = ClampTabIndex(currentTab, tabs.size());
    content->Switch(tabs[currentTab]->content);
    GetRoot()->Layout();
    UpdateTabsBar();
}

// The new tab starts on the home page, takes over the last objects and only the newest history
// entry of the current tab, and then navigates to that entry.
void TMainFrame::AddTab() {
    auto tab = std::make_unique<WorkspaceTab>();
    tab->content = new SwitchableComponent(true);
    // The home view returns early in BuildWorkspaceView and touches no tab, so it can be built
    // before this tab is in the list.
    tab->content->Switch(BuildWorkspaceView(-2));
    const WorkspaceTab& current = *tabs[currentTab];
    tab->lastObjects = current.lastObjects;
    if (!current.history.empty()) tab->history.push_back(current.history.back());
    tabs.push_back(std::move(tab));
    ShowTab(tabs.size() - 1);
    // The copied history has at most one entry, so the position of the previous tab would not fit
    // it.
    historyPosition = 0;
    NavigateToHistoryEntry();
    UpdateTabsBar();
}

// Rebuilds the whole bar. That keeps the indices captured by the buttons right, as adding or
// closing a tab ends with a call here.
void TMainFrame::UpdateTabsBar() {
    BaseContainer* root = GetRoot();
    // Deletion is put off because this often runs inside the click or close callback of one of
    // these very buttons.
    for (Component* child : tabsBar->GetChildren())
        root->DeleteLater(child);
    tabsBar->DetachChildren();
    // The sizer keeps its own list of what it lays out, so it is emptied along with the children.
    if (auto* align = dynamic_cast<AlignSizer*>(tabsBar->GetSizer())) align->Clear();
    if (tabs.size() == 1) {
        tabsBar->Hide();
    } else {
        tabsBar->Show();
        for (size_t i = 0; i < tabs.size(); ++i) {
            const std::vector<NavigationEntry>& history = tabs[i]->history;
            const std::string label = history.empty() || !history.back().object.IsSet()
                                          ? GetLanguageText("Tab")
                                          : history.back().object.GetName().CStr();
            auto* button = new TabButton(
                label, "tabsbutton", [this, i] { SelectTab(i); }, 0);
            button->EnableClose();
            button->closeCallbacks.push_back([this, i] { CloseTab(i); });
            button->SetSelected(i == currentTab);
            tabsBar->Append(button);
        }
    }
    root->Layout();
}
