// The editor's main window in a private X server, driven turn by turn through the editor's
// main loop with SDL events: the demo project loads behind the overlay and the window
// matches its golden picture; failed loads and saves say so and keep the open project, its
// path, title and modified flag; a resize reaches the layout; closing a modified project asks,
// Cancel keeps the window and No ends the loop.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TTable.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/HelpAddresses.h"
#include "editor/app/HomePage.h"
#include "editor/app/MenuOverlayHandler.h"
#include "editor/app/ObjectClipboard.h"
#include "editor/app/RecentFiles.h"
#include "editor/app/SearchOverlayHandler.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TeamFileMerge.h"
#include "editor/app/TextTransfer.h"
#include "editor/app/WorkspaceLayouts.h"
#include "editor/build/PlatformExporter.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/dialogs/DlgBuild.h"
#include "editor/dialogs/DlgBuildProgress.h"
#include "editor/dialogs/DlgSplash.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/ProjectTemplate.h"
#include "editor/objects/ProjectSearch.h"
#include "editor/objects/SearchHit.h"
#include "editor/objects/SearchWorkers.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorFontProperties.h"
#include "editor/properties/EditorGameOverview.h"
#include "editor/properties/EditorGameProperties.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "editor/workspaces/CursorsWorkspace.h"
#include "editor/workspaces/FontsWorkspace.h"
#include "editor/workspaces/FramesDataProvider.h"
#include "editor/workspaces/GameWorkspace.h"
#include "editor/workspaces/InterfacesWorkspace.h"
#include "editor/workspaces/ItemsWorkspace.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/skin/SkinValue.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/OptionDialog.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StatusBar.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/Tooltip.h"
#include "lua/ObjectPaths.h"
#include "platform/ShownPath.h"
#include "platform/TIniFile.h"
#include "platform/TMutex.h"
#include "platform/wxFile.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/LayoutChecks.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {


class MainWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow();
        if (HasFatalFailure()) return;
        frame->UpdateTitle(u"", false);
        SDL_SetWindowSize(frame->GetSdlWindow(), kWidth, kHeight);
        Turns(3);
    }
    void TearDown() override {
        StopMainWindow();
        InstallAnimationPageFactory(nullptr);
    }

    // False when the loop saw the quit event.
    bool Turns(int count) {
        for (int i = 0; i < count; ++i)
            if (!EditorMainLoopTurn(*graphics, state)) return false;
        return true;
    }

    // The components of that skin name below a component.
    static void CollectNamed(Component* from, const std::string& name, std::vector<Component*>& found) {
        if (from->GetName() == name) found.push_back(from);
        if (auto* container = dynamic_cast<Container*>(from))
            for (Component* child : container->GetChildren())
                CollectNamed(child, name, found);
        if (auto* switcher = dynamic_cast<SwitchableComponent*>(from); switcher && switcher->GetCurrent())
            CollectNamed(switcher->GetCurrent(), name, found);
    }
    std::vector<Component*> Named(const std::string& name) {
        std::vector<Component*> found;
        CollectNamed(frame->GetRoot(), name, found);
        return found;
    }
    void ShowHome() {
        frame->SwitchWorkspace(-1);
        frame->SwitchWorkspace(-2);
        frame->GetRoot()->Layout();
    }

    uint32_t WindowId() const { return frame->GetWindowId(); }
    // A press and a release of Escape, queued for whatever loop takes them first.
    void PushEscape() {
        for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event escape{};
            escape.type = type;
            escape.key.windowID = WindowId();
            escape.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&escape);
        }
    }
    void PushCloseRequest() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }
    // Where the button of that label is shown, scanned on an 8-pixel grid.
    bool FindButton(const std::string& label, int32_t& x, int32_t& y) {
        for (y = 4; y < kHeight; y += 8)
            for (x = 4; x < kWidth; x += 8)
                for (Component* c = frame->GetRoot()->GetComponentAt(float(x), float(y)); c;
                     c = c->GetParent())
                    if (auto* button = dynamic_cast<Button*>(c); button && button->GetLabel() == label)
                        return true;
        return false;
    }
};

TEST_F(MainWindow, AFocusedIdleWindowIsNotPaintedAgainUntilSomethingChanges) {
    Turns(30);
    ASSERT_TRUE(EditorMainLoopTurn(*graphics, state));
    EXPECT_FALSE(state.painted);
    frame->GetRoot()->Refresh();
    ASSERT_TRUE(EditorMainLoopTurn(*graphics, state));
    EXPECT_TRUE(state.painted);
}

TEST_F(MainWindow, KeysSwitchTabsRunShortcutsExactlyAndWorkspaceButtonsFollowTheWorkspace) {
    const auto key = [&](uint32_t code, bool control, bool shift) {
        Event down(kEventKeyDown);
        down.key = code;
        down.control = control;
        down.shift = shift;
        frame->ProcessEvent(&down);
    };
    // Ctrl+T twice: three tabs, the tabs bar shown; Ctrl+5 does nothing, Ctrl+1 shows the first.
    key(kKeyA + 19, true, false);
    key(kKeyA + 19, true, false);
    ASSERT_EQ(frame->GetTabs().size(), 3u);
    EXPECT_EQ(frame->GetCurrentTabIndex(), 2u);
    key(kKey0 + 5, true, false);
    EXPECT_EQ(frame->GetCurrentTabIndex(), 2u);
    key(kKey0 + 1, true, true);
    EXPECT_EQ(frame->GetCurrentTabIndex(), 2u);
    key(kKey0 + 1, true, false);
    EXPECT_EQ(frame->GetCurrentTabIndex(), 0u);

    // Ctrl+Q quits only without Shift; the question does not come for an unmodified project.
    key(kKeyA + 16, true, true);
    EXPECT_EQ(EditorWindowList::Windows().size(), 1u);

    frame->SwitchWorkspace(39);
    EXPECT_TRUE(frame->GetRightToolbar()->IsButtonChecked(frame->GetWorkspaceButton(39)));
    frame->SwitchWorkspace(4);
    EXPECT_EQ(CurrentWorkspaceId(), 4);
    EXPECT_TRUE(frame->GetLeftToolbar()->IsButtonChecked(frame->GetWorkspaceButton(4)));
    EXPECT_FALSE(frame->GetRightToolbar()->IsButtonChecked(frame->GetWorkspaceButton(39)));
    EXPECT_FALSE(frame->GetLeftToolbar()->IsButtonChecked(frame->GetWorkspaceButton(-2)));

    key(kKeyA + 16, true, false);
    EXPECT_TRUE(EditorWindowList::Windows().empty());
}

TEST_F(MainWindow, ARightPressOnAWorkspaceButtonOffersToResetThatWorkspacesLayout) {
    frame->SwitchWorkspace(4);
    frame->GetRoot()->Layout();
    Bitmap* button = frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(4));
    ASSERT_NE(button, nullptr);
    int32_t x = 0, y = 0;
    button->LocalToGlobal(x, y);
    x += 4;
    y += 4;
    for (uint32_t type : {kEventMouseMove, kEventRightDown}) {
        Event event(type);
        event.x = x;
        event.y = y;
        frame->ProcessEvent(&event);
    }
    // The menu opens at the pointer; its panel lies below it.
    Menu* menu = nullptr;
    for (int32_t below = 1; below < 80 && !menu; ++below)
        for (Component* c = frame->GetRoot()->GetComponentAt(float(x + 4), float(y + below)); c && !menu;
             c = c->GetParent())
            if (auto* panel = dynamic_cast<MenuPanel*>(c)) menu = panel->owner;
    ASSERT_NE(menu, nullptr) << "no menu opened";
    ASSERT_EQ(menu->GetItems().size(), 1u);
    EXPECT_EQ(menu->GetItems()[0].entry->GetLabel(), GetLanguageText("#ResetWorkspace") + ": " + button->GetTooltip());

    // Resetting the shown workspace forgets its layout and builds its view again; another
    // workspace's reset only forgets.
    WorkspaceLayouts()[4] = "stored";
    WorkspaceLayouts()[3] = "stored";
    const auto view = [&] { return frame->GetTabs()[0]->content->GetCurrent(); };
    // A mark on the old view: a new one is told apart even at the same address.
    view()->SetName("old view");
    frame->ResetWorkspaceLayout(3);
    EXPECT_EQ(WorkspaceLayouts().count(3), 0u);
    EXPECT_EQ(view()->GetName(), "old view");
    RunClickCallbacks(menu->GetItems()[0].callbacks);
    EXPECT_EQ(WorkspaceLayouts().count(4), 0u);
    EXPECT_NE(view()->GetName(), "old view");
    EXPECT_EQ(CurrentWorkspaceId(), 4);
}

TEST_F(MainWindow, TheTitleWritesThePathWithTheSystemsSeparators) {
    frame->UpdateTitle(u"\\a\\b.qed", true);
    EXPECT_EQ(frame->GetTitleText().find('\\'), std::string::npos) << frame->GetTitleText();
    EXPECT_NE(frame->GetTitleText().find("b.qed*"), std::string::npos) << frame->GetTitleText();
}

// A change made by a command marks the title at the next paint, without a resize or a save.
TEST_F(MainWindow, TheTitleShowsTheProjectModifiedByACommand) {
    ASSERT_TRUE(Load(MakeDemo()));
    ASSERT_EQ(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
    GetEditorGame()->SetModified(true);
    Screenshot();
    EXPECT_NE(frame->GetTitleText().find("Demo.qed [master]*"), std::string::npos) << frame->GetTitleText();
    GetEditorGame()->SetModified(false);
    Screenshot();
    EXPECT_EQ(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
}

TEST_F(MainWindow, TheDemoLoadsBehindTheOverlayAndTheWindowMatchesItsGoldenPicture) {
    const std::string demo = MakeDemo();
    bool called = false, loaded = false;
    frame->LoadGameFile(FromOsPath(demo), [&](bool result) {
        called = true;
        loaded = result;
    });
    EXPECT_TRUE(frame->IsLoadingOrSaving());
    ASSERT_TRUE(TurnsUntil([&] { return called; }));
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(frame->IsLoadingOrSaving());
    EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(demo));
    EXPECT_NE(frame->GetTitleText().find("Demo.qed"), std::string::npos) << frame->GetTitleText();
    EXPECT_FALSE(GetEditorGame()->IsModified());
    EXPECT_GT(GetEditorGame()->GetTable(4)->GetObjectCount(), 0);
    // The overlay's closing animation has ended.
    Turns(30);
    ExpectMatchesGoldenPng(Screenshot(), kWidth, kHeight,
                           std::string(QEL_TEST_DATA) + "/editor/mainwindow.png", kWidth * kHeight / 200);
}

TEST_F(MainWindow, TheSplashShowsOverTheNewWindowAndClosesItself) {
    EditorWindowList::Clear();
    state.eventWindow = nullptr;
    SplashElapsedTime() = 0;
    frame = new TMainFrame(kWidth, kHeight);
    ASSERT_TRUE(frame->IsCreated());
    EditorWindowList::Add(frame);
    frame->SetUp();
    // The splash asks for its frames itself, however idle the window is, until its time is up.
    ASSERT_TRUE(TurnsUntil([&] { return SplashElapsedTime() > 2.0f; }));
    // Closed: the idle window is not painted again.
    Turns(3);
    ASSERT_TRUE(EditorMainLoopTurn(*graphics, state));
    EXPECT_FALSE(state.painted);
}

// However the project's path is written (relative, absolute, with a doubled separator), it
// is one file: one project path, one title without doubled separators, one recent entry,
// stored as the system writes the path.
TEST_F(MainWindow, AProjectOpenedThreeWaysIsOneRecentFileUnderOnePath) {
    const std::string demo = MakeDemo();
    ASSERT_EQ(demo.front(), '/');
    LogRecorder log(LOG_INFO);
    for (const std::string& written : {std::string("demo/Demo.qed"), demo, "/" + demo}) {
        ASSERT_TRUE(Load(written)) << written;
        EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(demo)) << written;
        EXPECT_EQ(frame->GetTitleText().find("//"), std::string::npos) << frame->GetTitleText();
        EXPECT_EQ(frame->GetTitleText().find('\\'), std::string::npos) << frame->GetTitleText();
    }
    const TIniFile& settings = *GetEditorSettings();
    EXPECT_EQ(ReadRecentFiles(settings), std::vector<wxString>{FromOsPath(demo)});
    wxString stored;
    ASSERT_TRUE(settings.Read(u"LastOpened/File0", stored));
    EXPECT_EQ(stored.ToUtf8(), demo);
    // The log names the file as the system writes it, each time.
    EXPECT_EQ(log.Matching("Opened " + demo).size(), 3u);
    for (const std::string& line : log.Matching(""))
        EXPECT_EQ(line.find('\\'), std::string::npos) << line;
}

TEST_F(MainWindow, TheHomePageListsRecentFilesUpToTheFirstGapAndOpensThemAfterAsking) {
    const std::string demo = MakeDemo();
    TIniFile& settings = *GetEditorSettings();
    settings.Write(u"LastOpened/File0", FromOsPath(demo));
    settings.Write(u"LastOpened/File2", u"/elsewhere/Other.qed");
    settings.Write(u"LastOpened/File3", u"/elsewhere/Third.qed");
    ShowHome();
    ASSERT_EQ(Named("home").size(), 1u);
    std::vector<Component*> names = Named("lru"), times = Named("lru-time");
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(static_cast<Label*>(names[0])->GetText(), "Demo.qed");
    const std::string time = static_cast<Label*>(times[0])->GetText();
    EXPECT_EQ(time.size(), std::string("18.12.2026, 11:43").size()) << time;
    // A file that is gone is listed all the same.
    settings.Write(u"LastOpened/File0", u"/elsewhere/Gone.qed");
    ShowHome();
    ASSERT_EQ(Named("lru-time").size(), 1u);
    EXPECT_EQ(static_cast<Label*>(Named("lru-time")[0])->GetText(), "file is missing");

    // A modified project is not given up without asking: Cancel keeps it.
    settings.Write(u"LastOpened/File0", FromOsPath(demo));
    ShowHome();
    GetEditorGame()->SetModified(true);
    Turns(3);
    const TRectF at = Named("lru")[0]->GetRect();
    int32_t x = 0, y = 0;
    Named("lru")[0]->LocalToGlobal(x, y);
    PushClick(x + int32_t(at.width / 2), y + int32_t(at.height / 2));
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot()->HasModalLayer(); }));
    Turns(30);
    int32_t bx = 0, by = 0;
    ASSERT_TRUE(FindButton(GetLanguageText("#Cancel"), bx, by));
    PushClick(bx, by);
    ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
    EXPECT_TRUE(frame->GetProjectFilePath().empty());

    // Unmodified, the click opens the file and shows the game's properties.
    GetEditorGame()->SetModified(false);
    Turns(3);
    PushClick(x + int32_t(at.width / 2) + 3, y + int32_t(at.height / 2));
    ASSERT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == -1; }));
    EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(demo));
}

TEST_F(MainWindow, TheHomePageIsCentredAndNamesTheProjectsKindAndRevision) {
    GetEditorGame()->SetProjectType(1);
    GetEditorGame()->SetRevision(12);
    std::unique_ptr<Component> view(CreateHomePageView(*frame));
    auto* page = dynamic_cast<HomePage*>(static_cast<Container*>(view.get())->GetChildren().at(0));
    ASSERT_NE(page, nullptr);
    view->SetRect({0, 0, 2000, 1000});
    view->Layout();
    EXPECT_EQ(page->GetRect().x, 400);
    EXPECT_EQ(page->GetRect().width, 1200);
    std::vector<Component*> logo, lines;
    CollectNamed(page, "home-logo", logo);
    CollectNamed(page, "version", lines);
    ASSERT_EQ(logo.size(), 1u);
    ASSERT_EQ(lines.size(), 2u);
    const int32_t logoWidth = static_cast<Bitmap*>(logo[0])->GetImageWidth();
    ASSERT_GT(logoWidth, 0);
    EXPECT_EQ(logo[0]->GetRect().x, float(600 - logoWidth / 2));
    EXPECT_EQ(logo[0]->GetRect().width, float(logoWidth));
    EXPECT_EQ(lines[0]->GetRect().x, logo[0]->GetRect().x);
    EXPECT_EQ(static_cast<Label*>(lines[1])->GetText(), "filetype: [team] revision: 12");
    EXPECT_EQ(RecentFileTimeText(false, 0), "file is missing");

    // In the window, with its skin: the version lines stand apart below the logo's picture.
    ShowHome();
    Turns(3);
    const std::vector<Component*> shownLogo = Named("home-logo"), shownLines = Named("version");
    ASSERT_EQ(shownLogo.size(), 1u);
    ASSERT_EQ(shownLines.size(), 2u);
    const auto* picture = static_cast<Bitmap*>(shownLogo[0]);
    EXPECT_GE(shownLines[0]->GetRect().y,
              picture->GetRect().y + picture->paddingTop + float(picture->GetImageHeight()) + 4);
}

TEST_F(MainWindow, TenRecentFilesInALowWindowShrinkTheGapsInsteadOfOverlapping) {
    TIniFile& settings = *GetEditorSettings();
    for (int i = 0; i < 10; ++i)
        settings.Write(wxString::Format(u"LastOpened/File%d", i), wxString::Format(u"/elsewhere/Game%d.qed", i));
    // The page's own height in a tall workspace, then workspaces too low for both gaps.
    float natural = 0;
    for (const float missing : {-600.0f, 0.0f, 150.0f, 279.0f}) {
        SCOPED_TRACE(missing);
        std::unique_ptr<Component> view(CreateHomePageView(*frame));
        view->SetRect({0, 0, 2000, missing < 0 ? 2000.0f : natural - missing});
        view->Layout();
        const Component* page = static_cast<Container*>(view.get())->GetChildren().at(0);
        if (missing < 0) natural = page->GetRect().height;
        std::vector<Component*> rows, logo;
        CollectNamed(view.get(), "lru", rows);
        CollectNamed(view.get(), "lru-time", rows);
        CollectNamed(view.get(), "home-logo", logo);
        ASSERT_EQ(rows.size(), 20u);
        ASSERT_EQ(logo.size(), 1u);
        std::sort(rows.begin(), rows.end(), [](Component* a, Component* b) { return a->GetRect().y < b->GetRect().y; });
        for (size_t i = 0; i < rows.size(); ++i) {
            // Each row keeps its own height and starts below the one before it.
            EXPECT_EQ(rows[i]->GetRect().height, rows[i]->GetPreferredSize().second) << i;
            if (i > 0) {
                EXPECT_GE(rows[i]->GetRect().y, rows[i - 1]->GetRect().y + rows[i - 1]->GetRect().height) << i;
            }
        }
        EXPECT_LE(rows.back()->GetRect().y + rows.back()->GetRect().height, page->GetRect().height + 0.5f);
        // The gap above the logo gives way by its share of what is missing.
        EXPECT_NEAR(logo[0]->GetRect().y, 150.0f - std::max(0.0f, missing) * 150.0f / 280.0f, 1.0f);
    }
}

TEST_F(MainWindow, TheMenusDialogsOpenOverTheWindowAndCloseByTheirButtons) {
    frame->ShowOptionsDialog();
    ASSERT_TRUE(frame->GetRoot()->HasModalLayer());
    // The opening animation advances by one step per painted frame.
    for (int i = 0; i < 20; ++i) Screenshot();
    ExpectMatchesGoldenPng(Screenshot(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/options-dialog.png",
                           kWidth * kHeight / 200);
    struct Opened {
        std::function<void()> open;
        std::string closeButton;
    };
    const Opened dialogs[] = {
        {[] {}, GetLanguageText("Cancel")},
        {[&] { frame->ShowCommandQueueDialog(); }, GetLanguageText("Close")},
        {[&] { frame->ShowAboutDialog(); }, "OK"},
    };
    for (const Opened& dialog : dialogs) {
        SCOPED_TRACE(dialog.closeButton);
        dialog.open();
        for (int i = 0; i < 20; ++i) Screenshot();
        int32_t x = 0, y = 0;
        ASSERT_TRUE(FindButton(dialog.closeButton, x, y));
        PushClick(x, y);
        ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
    }
}

// The about box's text box does not wrap: each of its lines fits its width.
TEST_F(MainWindow, TheAboutBoxShowsEachLineOfItsTextWhole) {
    frame->ShowAboutDialog();
    for (int i = 0; i < 20; ++i) Screenshot();
    auto* text = FindShown(frame->GetRoot()->GetTopLayer(), [](Component* c) { return dynamic_cast<TextBox*>(c); });
    ASSERT_TRUE(text);
    auto* box = static_cast<TextBox*>(text);
    ASSERT_TRUE(box->font);
    const float room = box->GetRect().width - box->paddingLeft - box->paddingRight;
    std::istringstream lines(box->GetText());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(float(box->font->GetTextWidth(line)), room) << "\"" << line << "\" is cut";
}

TEST_F(MainWindow, AFailedLoadKeepsTheOpenProjectItsPathTitleAndModifiedFlag) {
    const std::string demo = MakeDemo();
    ASSERT_TRUE(Load(demo));
    const int32_t objects = GetEditorGame()->GetTable(4)->GetObjectCount();
    {
        ASSERT_TRUE(GetEditorGame()->Save(FromOsPath(folder.Os("Whole.qeb")), nullptr));
        std::ifstream in(folder.Os("Whole.qeb"), std::ios::binary);
        const std::string qeb((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(folder.Os("Truncated.qeb"), std::ios::binary) << qeb.substr(0, qeb.size() / 2);
        std::ofstream(folder.Os("BadTable.qed"), std::ios::binary)
            << "<?xml version=\"1.0\"?>\r\n<QuelvarineAdventure projectType=\"0\" revision=\"0\" "
               "version=\"209\">\r\n\t<Game name=\"\" id=\"1\" order=\"1\"/>\r\n\t<Scenes newId=\"1000\" "
               "tableId=\"3\">\r\n\t\t<Scene name=\"Hall\" id=\"7\"><SceneObjects><Link id=\"\r\n";
        GetEditorGame()->SetModified(true);
    }
    // The title shows the modified flag from the next paint on.
    Screenshot();
    const std::string title = frame->GetTitleText();
    size_t round = 0;
    for (const char* name : {"Missing.qed", "Truncated.qeb", "BadTable.qed"}) {
        EXPECT_FALSE(Load(folder.Os(name))) << name;
        EXPECT_TRUE(frame->GetRoot()->HasModalLayer()) << name;
        EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(demo)) << name;
        EXPECT_EQ(frame->GetTitleText(), title) << name;
        EXPECT_TRUE(GetEditorGame()->IsModified()) << name;
        EXPECT_EQ(GetEditorGame()->GetTable(4)->GetObjectCount(), objects) << name;
        // The message has opened.
        Turns(30);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(FindButton("OK", x, y)) << name;
        // Apart from the last click, or the two make a double click.
        PushClick(x + 4 * int32_t(round++), y);
        ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); })) << name;
    }
}

TEST_F(MainWindow, SavesWriteTheFileAndAFailedSaveKeepsEverything) {
    const std::string demo = MakeDemo();
    ASSERT_TRUE(Load(demo));
    bool called = false, saved = false;
    const auto done = [&](bool result) {
        called = true;
        saved = result;
    };
    GetEditorGame()->SetModified(true);
    frame->SaveToPath(FromOsPath(folder.Os("Copy.qeb")), done);
    ASSERT_TRUE(TurnsUntil([&] { return called; }));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("Copy.qeb")));
    EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(folder.Os("Copy.qeb")));
    EXPECT_FALSE(GetEditorGame()->IsModified());

    // A folder stands where the file would go: the save cannot replace it.
    std::filesystem::create_directories(folder.Os("Locked.qed/inside"));
    GetEditorGame()->SetModified(true);
    // The title shows the modified flag from the next paint on.
    Screenshot();
    const std::string title = frame->GetTitleText();
    called = false;
    frame->SaveToPath(FromOsPath(folder.Os("Locked.qed")), done);
    ASSERT_TRUE(TurnsUntil([&] { return called; }));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(frame->GetRoot()->HasModalLayer());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Os("Locked.qed/inside")));
    EXPECT_TRUE(GetEditorGame()->IsModified());
    EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(folder.Os("Copy.qeb")));
    EXPECT_EQ(frame->GetTitleText(), title);
}

TEST_F(MainWindow, AResizeReachesTheLayout) {
    SDL_SetWindowSize(frame->GetSdlWindow(), 800, 600);
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot()->GetRect().width == 800; }));
    EXPECT_EQ(frame->GetRoot()->GetRect().height, 600);
    // The status row stays at the bottom.
    int32_t x = 0, y = 0;
    frame->GetStatusBar()->LocalToGlobal(x, y);
    EXPECT_EQ(y + int32_t(frame->GetStatusBar()->GetRect().height), 600);
}

TEST_F(MainWindow, ClosingAModifiedProjectAsksAndNoEndsTheEditor) {
    GetEditorGame()->SetModified(true);
    PushCloseRequest();
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot()->HasModalLayer(); }));
    Turns(30);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(FindButton("Cancel", x, y));
    PushClick(x, y);
    ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
    EXPECT_EQ(EditorWindowList::Windows().size(), 1u);

    // The window's own close button asks the same question.
    ASSERT_TRUE(Turns(30));
    int32_t closeX = 0;
    for (closeX = kWidth - 4; closeX > kWidth - 60; closeX -= 2)
        if (frame->GetRoot()->GetComponentAt(float(closeX), 16.0f)->GetName() == "bitmap") break;
    PushClick(closeX - 10, 16);
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot()->HasModalLayer(); }));
    Turns(30);
    ASSERT_TRUE(FindButton("No", x, y));
    PushClick(x, y);
    // The window closes and the loop ends.
    EXPECT_FALSE(Turns(50));
    EXPECT_TRUE(EditorWindowList::Windows().empty());
}

TEST_F(MainWindow, AnUnmodifiedProjectClosesWithoutAQuestion) {
    PushCloseRequest();
    EXPECT_FALSE(Turns(10));
}

} // namespace

// The build dialog writes through the command set, which the editor starts beside its window.
struct BuildDialogCommands {
    BuildDialogCommands() { InitEditorCommandSystem(GetEditorGame()); }
    ~BuildDialogCommands() { ShutdownEditorCommandSystem(); }
};

TEST_F(MainWindow, TheConfirmedBuildDialogStoresItsValuesAsOneStepSavesAndBuildsTheDemo) {
    const BuildDialogCommands commands;
    ASSERT_TRUE(Load(MakeDemo()));
    const TQelObjRef game = GetEditorGame()->GetGameObject();
    const wxString outputBefore = game.GetPath(XmlId::GameComposedFile);
    const wxString optionsBefore = game.GetString(XmlId::GameBuildOptions);
    TStringList rulesBefore, rules;
    game.GetStringList(XmlId::GameBuildRules, rulesBefore);
    const std::string output = folder.Os("OUT/Demo.qel");

    frame->ShowBuildDialog();
    DlgBuild* dialog = frame->GetBuildDialog();
    ASSERT_NE(dialog, nullptr);
    Turns(3);
    // Shown as the system writes paths.
    EXPECT_EQ(dialog->GetOutputBox().GetText(), ToShownPath(outputBefore).ToUtf8());
    // The game's icon is edited in its own row, bound to the game.
    EXPECT_EQ(dialog->GetIconControl().GetObject(), game);
    EXPECT_TRUE(dialog->GetIconControl().IsVisible());
    EXPECT_EQ(dialog->GetCount(false), 8u);
    EXPECT_EQ(dialog->GetRulesTable().GetRowCount(), 7);
    EXPECT_EQ(dialog->GetSettingsTable().GetRowCount(), 0);
    dialog->OnBuildGame();
    Turns(3);
    // Without a platform the dialog stays, behind its message.
    EXPECT_EQ(frame->GetBuildDialog(), dialog);

    dialog->GetOutputBox().SetText(FromOsPath(output).ToUtf8());
    dialog->OnSelectionChanged({kPlatformQelFiles});
    EXPECT_GE(dialog->GetSettingsTable().GetRowCount(), 5);
    EXPECT_EQ(dialog->GetSettingsTable().GetCellText(0, 0), GetGeneralSettingDescriptors()[0].label);
    const std::string projectBefore = frame->GetProjectFilePath().ToUtf8();
    dialog->OnBuildGame();
    EXPECT_EQ(frame->GetBuildDialog(), nullptr);
    ASSERT_TRUE(TurnsUntil([&] {
        return frame->GetBuildProgress() && frame->GetBuildProgress()->GetState().done;
    })) << (frame->GetBuildProgress() ? "the build did not end" : "no build started");
    EXPECT_TRUE(frame->GetBuildProgress()->Succeeded());
    EXPECT_TRUE(std::filesystem::is_regular_file(output));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("OUT/report.txt")));
    // Saved before the build, with the dialog's values.
    EXPECT_FALSE(GetEditorGame()->IsModified());
    EXPECT_EQ(frame->GetProjectFilePath().ToUtf8(), projectBefore);
    EXPECT_EQ(game.GetPath(XmlId::GameComposedFile), FromOsPath(output));
    EXPECT_NE(game.GetString(XmlId::GameBuildOptions), optionsBefore);
    game.GetStringList(XmlId::GameBuildRules, rules);
    EXPECT_EQ(rules.size(), DefaultBuildRules().size());

    // One undo restores every field the dialog wrote.
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(game.GetPath(XmlId::GameComposedFile), outputBefore);
    EXPECT_EQ(game.GetString(XmlId::GameBuildOptions), optionsBefore);
    game.GetStringList(XmlId::GameBuildRules, rules);
    EXPECT_EQ(rules, rulesBefore);

    // The project file the build saved is the one a reopen and a save write, byte for byte: the
    // output path is stored in the form the project file reads back.
    const std::string built = ReadBytes(folder.Os("demo/Demo.qed"));
    EXPECT_NE(built.find("GameComposedFile=\"" + output + "\""), std::string::npos);
    ASSERT_TRUE(Load(folder.Os("demo/Demo.qed")));
    bool saved = false;
    GetEditorGame()->SetModified(true);
    frame->SaveToPath(FromOsPath(folder.Os("demo/Demo.qed")), [&](bool result) { saved = result; });
    ASSERT_TRUE(TurnsUntil([&] { return saved; }));
    const std::string again = ReadBytes(folder.Os("demo/Demo.qed"));
    if (again != built) {
        WriteBytes(folder.Os("built.qed"), built);
        ADD_FAILURE() << CommandOutput("diff '" + folder.Os("built.qed") + "' '" + folder.Os("demo/Demo.qed") + "'");
    }
}

// The middle of the button of that label below the component, on the screen.
bool FindButtonIn(Component* from, const std::string& label, int32_t& x, int32_t& y) {
    if (auto* button = dynamic_cast<Button*>(from); button && button->GetLabel() == label) {
        x = int32_t(from->GetRect().width / 2);
        y = int32_t(from->GetRect().height / 2);
        from->LocalToGlobal(x, y);
        return true;
    }
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            if (FindButtonIn(child, label, x, y)) return true;
    return false;
}

// Whether a label below the component shows the text.
bool ShowsLabel(Component* from, const std::string& text) {
    if (!from) return false;
    if (auto* label = dynamic_cast<Label*>(from); label && label->GetText() == text) return true;
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            if (ShowsLabel(child, text)) return true;
    return false;
}

TEST_F(MainWindow, TheBuildDialogShowsEachPlatformsRowsAndSaysWhatAPlatformLacks) {
    const BuildDialogCommands commands;
    ASSERT_TRUE(Load(MakeDemo()));
    frame->ShowBuildDialog();
    DlgBuild* dialog = frame->GetBuildDialog();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 20; ++i) Screenshot();
    // The output file's caption keeps a gap before its box.
    auto* outputCaption = static_cast<Label*>(FindShown(dialog, [](Component* c) {
        auto* label = dynamic_cast<Label*>(c);
        return label && label->GetText() == GetLanguageText("OutputBuildFile");
    }));
    ASSERT_NE(outputCaption, nullptr);
    ExpectCaptionKeepsAGapBefore(*outputCaption, dialog->GetOutputBox());
    // A button's rounded face is filled with the skin's colour, not with its black shadow.
    auto* close = static_cast<Button*>(FindShown(dialog, [](Component* c) {
        auto* button = dynamic_cast<Button*>(c);
        return button && button->GetLabel() == GetLanguageText("Close");
    }));
    ASSERT_NE(close, nullptr);
    auto* build = static_cast<Button*>(FindShown(dialog, [](Component* c) {
        auto* button = dynamic_cast<Button*>(c);
        return button && button->GetLabel() == GetLanguageText("BuildGame");
    }));
    ASSERT_NE(build, nullptr);
    ExpectButtonsKeepApart(*build, *close);
    const uint32_t fill = close->currentFace.backgroundColor;
    ASSERT_NE(fill, kSkinColorUnset) << "a rounded button face without a fill shows its shadow";
    int32_t faceX = 3, faceY = int32_t(close->GetRect().height / 2);
    close->LocalToGlobal(faceX, faceY);
    const std::vector<uint8_t> screen = Screenshot();
    const size_t at = (size_t(faceY) * size_t(windowWidth) + size_t(faceX)) * 3;
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(int(screen[at + size_t(channel)]), int((fill >> (8 * channel)) & 0xFF), 3) << channel;
    dialog->GetOutputBox().SetText(FromOsPath(folder.Os("OUT/Demo.qel")).ToUtf8());
    ListBox& platforms = dialog->GetPlatformList();
    const auto choose = [&](int32_t kind) {
        int32_t x = 0, y = 0;
        platforms.LocalToGlobal(x, y);
        PushClick(x + 20, y + kind * platforms.GetRowHeight() + platforms.GetRowHeight() / 2);
        ASSERT_TRUE(TurnsUntil([&] { return dialog->GetSelectedPlatform() == kind; })) << kind;
    };
    // Each platform's own rows after the five general ones: label and value ("[x]" and "[ ]" for
    // a ticked and an empty check box).
    struct Rows {
        int32_t kind;
        std::vector<std::pair<std::string, std::string>> own;
    } const shown[] = {
        {kPlatformMac, {{"Indentifier", "com.quelvarine.player"}}},
        {kPlatformLinux, {}},
        {kPlatformWindows, {{"Version Code", "1.0.0.1"}, {"Change Icon", "[x]"}, {"Change Manifest", "[x]"}}},
        {kPlatformAndroid, {{"Package", "com.quelvarine.game"}, {"VersionCode", "1"}, {"Version", "1.0"},
                            {"Portrait Orientation", "[ ]"}, {"Obb Export", "[ ]"}, {"ExpLicenseB64", ""},
                            {"ExpVersion", "1"}}},
    };
    Grid& table = dialog->GetSettingsTable();
    for (const Rows& rows : shown) {
        choose(rows.kind);
        ASSERT_EQ(table.GetRowCount(), int32_t(5 + rows.own.size())) << rows.kind;
        EXPECT_EQ(table.GetCellText(0, 0), "Convert WebP");
        for (size_t i = 0; i < rows.own.size(); ++i) {
            const int32_t row = int32_t(5 + i);
            const std::string& value = rows.own[i].second;
            EXPECT_EQ(table.GetCellText(row, 0), rows.own[i].first);
            if (value == "[x]" || value == "[ ]")
                EXPECT_EQ(table.IsCellChecked(row, 1), value == "[x]") << rows.own[i].first;
            else
                EXPECT_EQ(table.GetCellText(row, 1), value) << rows.own[i].first;
        }
    }

    // The labels are read whole ("Don't convert Jpg to Webp" is wider than the column's 100
    // pixels) and the value column still ends inside the table.
    EXPECT_GT(table.CellRect(1, 0).width, 100 * GetUiScale());
    const TRectF value = table.CellRect(1, 1);
    EXPECT_LE(value.x + value.width, table.GetRect().width);

    // What the dialog says of a platform whose player is missing: the platform, then the file.
    const auto unavailableMessage = [](int32_t kind) {
        std::string platform = GetLanguageText("#PlatformNotAvailable%s");
        platform.replace(platform.find("%s"), 2, GetPlatformTable()[kind].name);
        std::string missing = GetLanguageText("#PlatformPlayerMissing%s");
        missing.replace(missing.find("%s"), 2, ToShownPath(CreatePlatformExporter(kind)->GetPlayerFile()).ToUtf8());
        return platform + "\n" + missing;
    };
    // Without its player package the Mac cannot be built: the dialog says so and stays.
    choose(kPlatformMac);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(FindButtonIn(dialog, GetLanguageText("BuildGame"), x, y));
    PushClick(x, y);
    const std::string unavailable = unavailableMessage(kPlatformMac);
    EXPECT_NE(unavailable.find("qelplayer_macos.zip"), std::string::npos);
    ASSERT_TRUE(TurnsUntil([&] { return ShowsLabel(frame->GetRoot()->GetTopLayer(), unavailable); })) << unavailable;
    EXPECT_EQ(frame->GetBuildDialog(), dialog);
    for (int i = 0; i < 20; ++i) Screenshot();
    ASSERT_TRUE(FindButtonIn(frame->GetRoot()->GetTopLayer(), "OK", x, y));
    PushClick(x, y);
    ASSERT_TRUE(TurnsUntil([&] { return !ShowsLabel(frame->GetRoot()->GetTopLayer(), unavailable); }));

    // Windows, like every platform, follows its player: without the player program beside the
    // editor it is not offered as built here, and the message names the program.
    choose(kPlatformWindows);
    ASSERT_TRUE(FindButtonIn(dialog, GetLanguageText("BuildGame"), x, y));
    PushClick(x, y);
    const std::string message = unavailableMessage(kPlatformWindows);
    EXPECT_NE(message.find("qelplayer.exe"), std::string::npos);
    ASSERT_TRUE(TurnsUntil([&] { return ShowsLabel(frame->GetRoot()->GetTopLayer(), message); })) << message;
    EXPECT_EQ(frame->GetBuildDialog(), dialog);
    EXPECT_EQ(frame->GetBuildProgress(), nullptr);
}

// The newer build messages name a path last: a line wider than the dialog reads whole, the log
// scrolling sideways to its end, however long the path.
TEST_F(MainWindow, TheBuildLogScrollsSidewaysToTheEndOfALongLine) {
    auto* progress = new DlgBuildProgress;
    progress->ShowModal(frame->GetRoot(), nullptr);
    const auto post = [&](const std::string& text) {
        BuildProgressEvent status(kBuildStatus);
        status.statusText = Utf8ToWxString(text);
        progress->HandleEvent(&status);
        Turns(3);
    };
    ListBox& log = progress->GetLog();
    ScrollPane* pane = log.GetScrollPane();
    ASSERT_NE(pane, nullptr);
    post("Doing rule 0");
    EXPECT_FALSE(pane->IsHorizontalBarShown());
    std::string path = "Failed to create folder '/";
    for (int i = 0; i < 30; ++i)
        path += "folder" + std::to_string(i) + "/";
    post(path + "'");
    ASSERT_TRUE(pane->IsHorizontalBarShown());
    const float wide = log.GetPreferredSize().first;
    EXPECT_GT(wide, log.GetRect().width);
    post(path + "deeper/still/deeper/end.png'");
    EXPECT_GT(log.GetPreferredSize().first, wide) << "the whole of a line past 200 bytes";
    // Scrolled to its end, the list shows the line's last pixels inside the pane.
    pane->ScrollTo(int32_t(log.GetPreferredSize().first), -1);
    EXPECT_EQ(float(-pane->GetScrollOffset().first) + pane->GetRect().width, log.GetPreferredSize().first);
    progress->Close(0);
    Turns(3);
}

TEST_F(MainWindow, ClosingTheBuildDialogWritesOnlyRulesThatChanged) {
    const BuildDialogCommands commands;
    const std::string demo = MakeDemo();
    ASSERT_TRUE(Load(demo));
    const TQelObjRef game = GetEditorGame()->GetGameObject();
    // An entry the dialog does not show survives a close without changes.
    const TStringList stored = {"\\eTexts;Mine.qt", "odd"};
    game.SetStringList(XmlId::GameBuildRules, stored, 0);
    GetEditorGame()->SetModified(false);
    const std::filesystem::file_time_type savedAt = std::filesystem::last_write_time(demo);
    const auto closeDialog = [&](const std::function<void(DlgBuild&)>& change) {
        frame->ShowBuildDialog();
        DlgBuild* dialog = frame->GetBuildDialog();
        ASSERT_NE(dialog, nullptr);
        change(*dialog);
        dialog->Close(0);
        Turns(3);
        EXPECT_EQ(frame->GetBuildDialog(), nullptr);
        EXPECT_EQ(frame->GetBuildProgress(), nullptr);
    };

    closeDialog([](DlgBuild& dialog) { EXPECT_EQ(dialog.GetRulesTable().GetCellText(1, 1), "Mine.qt"); });
    TStringList rules;
    game.GetStringList(XmlId::GameBuildRules, rules);
    EXPECT_EQ(rules, stored);
    EXPECT_FALSE(GetEditorGame()->IsModified());

    closeDialog([](DlgBuild& dialog) { dialog.GetRulesTable().SetCellCheck(1, 2, false); });
    game.GetStringList(XmlId::GameBuildRules, rules);
    ASSERT_EQ(rules.size(), 7u);
    EXPECT_EQ(rules[1].ToStdString(), "#\\eTexts;Mine.qt");
    EXPECT_TRUE(GetEditorGame()->IsModified());
    // Closing never saves.
    EXPECT_EQ(std::filesystem::last_write_time(demo), savedAt);
}

TEST_F(MainWindow, TheTemplateCopiesItsPicturesAndMakesTheFirstSceneAndCharacterThroughTheCommands) {
    const BuildDialogCommands commands;
    const std::string project = folder.Os("New/Game.qed");
    std::filesystem::create_directories(folder.Os("New"));
    const int32_t scenes = GetEditorGame()->GetTable(4)->GetObjectCount();
    FillProjectFromTemplate(std::string(QEL_SOURCE_DIR) + "/template", project);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("New/graphics/room.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("New/graphics/template.lua")));
    ASSERT_EQ(GetEditorGame()->GetTable(4)->GetObjectCount(), scenes + 1);
    TQelObjRef start;
    EXPECT_TRUE(GetEditorGame()->GetTable(4)->FindObjectByName(u"Start", start));
    // The starter scene shows the template's room and is where the game begins.
    EXPECT_EQ(start.GetSprite(XmlId::SceneSprite).GetPathRef().ToStdString(), "graphics\\room.png");
    EXPECT_EQ(GetEditorGame()->GetGameObject().GetLink(XmlId::GameFirstScene), start);
    // Without a first character the new game would neither build nor start.
    const TQelObjRef player = GetEditorGame()->GetGameObject().GetLink(XmlId::GameFirstCharacter);
    ASSERT_FALSE(player.IsEmpty());
    EXPECT_EQ(player.GetLink(XmlId::CharacterScene), start);
    // The project file keeps only the start, from which the game places the character.
    EXPECT_EQ(player.GetLink(XmlId::CharacterStartScene), start);
    EXPECT_EQ(player.GetPoint(XmlId::CharacterStartPos), wxPoint(640, 620));
    // What a first game needs to be played: a floor to walk on, a character whose every
    // direction has its walking steps and its standing picture in the project, and a thing to
    // click that makes the character speak.
    const TQelObjRef floor = start.GetLink(XmlId::SceneCurrentWaySystem);
    ASSERT_TRUE(floor.IsSet() && !floor.IsEmpty());
    TPointList border;
    floor.GetPointList(XmlId::WaySystemBorder, border);
    EXPECT_EQ(border.size(), 4u);
    const TQelObjRef outfit = player.GetLink(XmlId::CharacterCurrentOutfit);
    for (const auto& [field, frames] : {std::pair{XmlId::OutfitWalkAnimations, size_t(4)},
                                        std::pair{XmlId::OutfitStandingAnimations, size_t(1)}}) {
        std::vector<TQelObjRef> directions;
        outfit.GetLinks(field, 0, directions);
        ASSERT_EQ(directions.size(), 4u);
        for (const TQelObjRef& direction : directions) {
            TSpriteList sprites;
            direction.GetSpriteList(XmlId::AnimationSprites, sprites);
            ASSERT_EQ(sprites.size(), frames) << direction.GetName().ToStdString();
            for (const TSprite& sprite : sprites) {
                std::string file = sprite.GetPathRef().ToStdString();
                std::replace(file.begin(), file.end(), '\\', '/');
                EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("New/" + file))) << file;
            }
        }
    }
    TQelObjRef lamp;
    ASSERT_TRUE(start.FindLinkedObjectByName(u"Lamp", XmlId::SceneObjects, lamp));
    TPointList outline;
    lamp.GetPointList(XmlId::ObjectPolygon, outline);
    EXPECT_EQ(outline.size(), 4u) << "the lamp can be clicked";
    std::vector<TQelObjRef> actions, parts;
    lamp.GetLinks(XmlId::ObjectActions, 0, actions);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].GetInt(XmlId::ActionExecutionType), 7) << "a left click";
    actions[0].GetLinks(XmlId::ActionActionParts, 0, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].GetLink(XmlId::ActionPartAltLink), player);
    TTextList said;
    parts[0].GetLink(XmlId::ActionPartLink).GetTextList(XmlId::TextTextLanguages, said);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_FALSE(said[0].text.ToStdString().empty());

    // A template folder without pictures makes no graphics folder; a script that fails is
    // logged and the project is kept as far as it came.
    std::filesystem::create_directories(folder.Os("Bare"));
    std::ofstream(folder.Os("Bare/template.lua")) << "function CreateTemplate() error('broken') end";
    FillProjectFromTemplate(folder.Os("Bare"), folder.Os("Other/Game.qed"));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("Other/graphics")));
    EXPECT_EQ(GetEditorGame()->GetTable(4)->GetObjectCount(), scenes + 1);
    // No folder at all: nothing happens.
    FillProjectFromTemplate(folder.Os("Missing"), folder.Os("Other/Game.qed"));
}

// A file chooser answers before it returns, in a loop of its own: the window that shows it is
// painted in that loop, so the chooser is seen before the user's key reaches it.
TEST_F(MainWindow, TheWindowIsPaintedWhileAFileChooserWaitsForItsAnswer) {
    InstallModalFramePainter(*graphics);
    frame->lastPaint = 0;
    PushEscape();
    FileDialogSpec spec;
    spec.filter = "Projects|*.qed";
    spec.path = "kept";
    EXPECT_FALSE(ShowFileDialog(spec));
    SetModalFrame(nullptr);
    EXPECT_EQ(spec.path, "kept");
    EXPECT_NE(frame->lastPaint, 0u) << "the chooser's loop never painted the window";
}

namespace {

void MainWindowPushKey(SDL_Keycode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
}

void MainWindowPushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    SDL_PushEvent(&event);
}

} // namespace

// Named by a relative path, as on the command line, the project is saved by Ctrl+S where it
// lies: the load moved the working folder into the project's own.
TEST_F(MainWindow, AProjectOpenedByARelativePathIsSavedByControlS) {
    const std::string demo = MakeDemo();
    ASSERT_TRUE(Load("demo/Demo.qed"));
    EXPECT_EQ(frame->GetProjectFilePath(), FromOsPath(demo));
    const auto written = std::filesystem::last_write_time(demo);
    std::filesystem::last_write_time(demo, written - std::chrono::hours(1));
    GetEditorGame()->SetModified(true);
    MainWindowPushKey(SDLK_LCTRL, true);
    MainWindowPushKey(SDLK_s, true);
    MainWindowPushKey(SDLK_s, false);
    MainWindowPushKey(SDLK_LCTRL, false);
    // The save's progress closes by itself; a failed save would leave its message.
    ASSERT_TRUE(TurnsUntil([&] { return !GetEditorGame()->IsModified() && !frame->GetRoot()->HasModalLayer(); }));
    EXPECT_GT(std::filesystem::last_write_time(demo), written - std::chrono::minutes(1));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("demo/demo")));
}

TEST_F(MainWindow, TypingIntoAShaderCompilesItAndControlFOpensTheScriptsFindBar) {
    ASSERT_TRUE(Load(MakeDemo()));
    BuildDialogCommands commands;
    TQuelvarineGame* game = GetEditorGame();
    TQelObjRef shader =
        game->CreateObject(TableId::Shaders, game->GetGameObject(), XmlId::GameShaderLinks, false);
    shader.SetName(TUtf8String("Tint"));
    const std::string fragment = "void main() { gl_FragColor = vec4(1.0); }";
    shader.SetString(XmlId::ShaderFS, Utf8ToWxString(fragment), 1);
    shader.SetString(XmlId::ShaderVS,
                     wxString(u"attribute vec4 aPosition;<br/>void main() { gl_Position = aPosition; }"), 1);
    frame->SwitchWorkspace(TableId::Shaders);
    frame->NavigateToObject(shader, nullptr, "");
    ASSERT_TRUE(Turns(3));
    const auto editorWith = [&](const std::function<bool(const std::string&)>& test) {
        return dynamic_cast<ScriptEditor*>(FindShown(frame->GetRoot(), [&](Component* c) {
            auto* editor = dynamic_cast<ScriptEditor*>(c);
            return editor && test(editor->GetText());
        }));
    };
    ScriptEditor* source = editorWith([&](const std::string& text) { return text == fragment; });
    ScriptEditor* log =
        editorWith([](const std::string& text) { return text.starts_with("Success compiling"); });
    ASSERT_TRUE(source && log);
    const std::string compiled = shader.GetString(XmlId::ShaderCompiled).ToUtf8();
    EXPECT_TRUE(compiled.starts_with("QSCBIN"));

    // A click at the start of the source and a typed letter: the source no longer compiles.
    int32_t x = source->GetTextLeftOffset() + 4, y = 8;
    source->LocalToGlobal(x, y);
    PushClick(x, y);
    MainWindowPushText("x");
    ASSERT_TRUE(TurnsUntil([&] { return !log->GetText().starts_with("Success"); })) << log->GetText();
    EXPECT_NE(source->GetText(), fragment);
    EXPECT_EQ(shader.GetString(XmlId::ShaderFS).ToUtf8(), source->GetText());
    TCommandQueue& queue = *GetCommandQueue();
    ASSERT_GT(queue.Count(), 0);
    EXPECT_TRUE(WxStringToUtf8(queue.GetText(queue.Count() - 1)).starts_with("textUpdate(VShaderFS,"));
    EXPECT_EQ(shader.GetString(XmlId::ShaderCompiled).ToUtf8(), compiled);

    // The demo's script in the scripts workspace; Control+F in its editor opens the find bar.
    TQelObjRef script;
    ASSERT_TRUE(game->GetGameObject().FindLinkedObjectByName(u"Drawing", XmlId::GameScriptLinks, script));
    frame->SwitchWorkspace(TableId::Scripts);
    frame->NavigateToObject(script, nullptr, "");
    ASSERT_TRUE(Turns(3));
    ScriptEditor* editor = editorWith([](const std::string& text) { return !text.empty(); });
    ASSERT_TRUE(editor);
    const auto searchBox = [&] {
        return dynamic_cast<TextBox*>(FindShown(frame->GetRoot(), [](Component* c) {
            return dynamic_cast<TextBox*>(c) && !dynamic_cast<ScriptEditor*>(c) && c->GetParent() &&
                   c->GetParent()->GetParent() && c->GetParent()->GetParent()->GetParent() &&
                   c->GetParent()->GetName().empty() && c->HasFocus();
        }));
    };
    x = editor->GetTextLeftOffset() + 4, y = 8;
    editor->LocalToGlobal(x, y);
    PushClick(x, y);
    MainWindowPushKey(SDLK_LCTRL, true);
    MainWindowPushKey(SDLK_f, true);
    MainWindowPushKey(SDLK_f, false);
    MainWindowPushKey(SDLK_LCTRL, false);
    ASSERT_TRUE(TurnsUntil([&] { return searchBox() != nullptr; }));
    MainWindowPushText("e");
    ASSERT_TRUE(TurnsUntil([&] {
        return FindShown(frame->GetRoot(), [](Component* c) {
            auto* label = dynamic_cast<Label*>(c);
            return label && label->GetText().starts_with("1/");
        });
    }));
}

namespace {

std::string IdText(const TQelObjRef& object) {
    return WxStringToUtf8(object.GetId().ToText());
}

// The hits under the rows, depth first: what the rows stand for.
void CollectRowHits(const TreeItem& row, std::vector<std::string>& out) {
    for (const TreeItem* child : row.children) {
        const auto* hit = static_cast<const SearchHit*>(child->userData);
        if (hit && hit->field > 0) out.push_back(IdText(hit->object) + " " + std::to_string(hit->field));
        CollectRowHits(*child, out);
    }
}

const TreeItem* FirstRowWith(const TreeItem& row, const std::function<bool(const TreeItem&)>& wanted) {
    for (const TreeItem* child : row.children) {
        if (wanted(*child)) return child;
        if (const TreeItem* found = FirstRowWith(*child, wanted)) return found;
    }
    return nullptr;
}

} // namespace

TEST_F(MainWindow, FindReferencesListsEveryReferrerUnderTheSearchBoxAndTypingSearchesAgain) {
    ASSERT_TRUE(Load(MakeDemo()));
    ASSERT_TRUE(StartSearchWorkers());
    TQuelvarineGame& game = *GetEditorGame();
    // The demo's most referred object below the top level. Every object is linked from its
    // owner: only the empty handle has no referrer.
    TQelObjRef target;
    std::vector<std::string> expected;
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        std::vector<TQelObjRef> objects;
        if (!game.GetTable(table) || !game.GetObjects(table, objects, true)) continue;
        for (const TQelObjRef& object : objects) {
            std::vector<std::string> holders;
            for (const auto& hit : RunObjectQuery(game, "ref:" + IdText(object), nullptr))
                holders.push_back(IdText(hit->object) + " " + std::to_string(hit->field));
            if (holders.size() > expected.size() && object.GetParent().GetId().table != -1) {
                target = object;
                expected = holders;
            }
        }
    }
    ASSERT_TRUE(target.IsSet());
    ASSERT_GE(expected.size(), 2u);

    TreeView* results = frame->GetSearchResults();
    const auto firstText = [&] {
        TreeItem* root = results->GetRootItem();
        return root && !root->children.empty() ? root->children.front()->text : std::string();
    };
    frame->FindReferences(target);
    EXPECT_EQ(frame->GetSearchBox()->GetText(), "ref:" + IdText(target));
    EXPECT_EQ(firstText(), GetLanguageText("#Searching"));
    EXPECT_TRUE(frame->GetSearchBox()->HasFocus());
    ASSERT_TRUE(frame->GetSearchOverlay()->IsVisible());
    // Under the box, right edges in line.
    int32_t boxX = 0, boxY = 0;
    frame->GetSearchBox()->LocalToGlobal(boxX, boxY);
    const TRectF& overlay = frame->GetSearchOverlay()->GetRect();
    const TRectF& boxRect = frame->GetSearchBox()->GetRect();
    EXPECT_EQ(int32_t(overlay.x + overlay.width), int32_t(float(boxX) + boxRect.width));
    EXPECT_EQ(int32_t(overlay.y), int32_t(float(boxY) + boxRect.height));
    ASSERT_TRUE(TurnsUntil([&] { return firstText() != GetLanguageText("#Searching"); }));
    std::vector<std::string> shown;
    CollectRowHits(*results->GetRootItem(), shown);
    EXPECT_EQ(shown, expected);

    // Choosing a referrer opens its workspace and keeps the overlay.
    const TreeItem* referrer = FirstRowWith(*results->GetRootItem(), [](const TreeItem& row) {
        const auto* hit = static_cast<const SearchHit*>(row.userData);
        return hit && hit->field > 0;
    });
    ASSERT_NE(referrer, nullptr);
    TQelObjRef top = static_cast<const SearchHit*>(referrer->userData)->object;
    while (top.GetParent().IsSet() && top.GetParent().GetId().table != -1)
        top = top.GetParent();
    int32_t treeX = 0, treeY = 0;
    results->LocalToGlobal(treeX, treeY);
    const int32_t rowY = results->GetItemY(const_cast<TreeItem*>(referrer));
    ASSERT_GE(rowY, 0);
    PushClick(treeX + 60, treeY + rowY + results->GetItemHeight() / 2);
    ASSERT_TRUE(TurnsUntil([&] { return results->GetSelection() == referrer; }));
    Turns(2);
    EXPECT_EQ(CurrentWorkspaceId(), top.GetId().table);
    EXPECT_TRUE(frame->GetSearchOverlay()->IsVisible());

    frame->FindReferences(TQelObjRef());
    ASSERT_TRUE(TurnsUntil([&] { return firstText() != GetLanguageText("#Searching"); }));
    EXPECT_EQ(firstText(), GetLanguageText("#NoResults"));
    EXPECT_EQ(results->GetRootItem()->children.size(), 1u);

    // Typing searches the names and highlights the typed text.
    TextBox* box = frame->GetSearchBox();
    box->SetText("hall");
    RunClickCallbacks(box->textChangedCallbacks);
    EXPECT_EQ(firstText(), GetLanguageText("#Searching"));
    ASSERT_TRUE(TurnsUntil([&] { return firstText() != GetLanguageText("#Searching"); }));
    const TreeItem* highlighted = FirstRowWith(*results->GetRootItem(), [](const TreeItem& row) {
        return !row.colorRanges.empty();
    });
    ASSERT_NE(highlighted, nullptr) << firstText();
    EXPECT_EQ(highlighted->colorRanges.front().end - highlighted->colorRanges.front().start, 4u);
    Turns(5);
    ExpectMatchesGoldenPng(Screenshot(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/mainwindow-search.png",
                           kWidth * kHeight / 200);
    // The rows hold the project's objects: loading another project takes them away.
    ASSERT_TRUE(Load(folder.Os("demo/Demo.qed")));
    EXPECT_TRUE(results->GetRootItem()->children.empty());
    StopSearchWorkers();
}

// A script editor's searches fill the search box with their query and hand it over.
TEST_F(MainWindow, AScriptEditorsSearchesFillTheSearchBox) {
    ASSERT_TRUE(StartSearchWorkers());
    ASSERT_TRUE(Load(MakeDemo()));
    TreeView* results = frame->GetSearchResults();
    const auto firstText = [&] {
        TreeItem* root = results->GetRootItem();
        return root && !root->children.empty() ? root->children.front()->text : std::string();
    };
    const struct {
        void (*search)(const std::string&);
        const char* query;
    } searches[] = {{QelScriptCtrl::SearchScriptDefinition, "ldef:nothingDefinesThis"},
                    {QelScriptCtrl::SearchScriptReferences, "lref:nothingDefinesThis"}};
    for (const auto& search : searches) {
        frame->GetRoot()->SetFocus();
        search.search("nothingDefinesThis");
        EXPECT_EQ(frame->GetSearchBox()->GetText(), search.query);
        EXPECT_TRUE(frame->GetSearchBox()->HasFocus());
        EXPECT_TRUE(frame->GetSearchOverlay()->IsVisible());
        ASSERT_TRUE(TurnsUntil([&] { return firstText() == GetLanguageText("#NoResults"); })) << search.query;
    }
    StopSearchWorkers();
}

// The definition search reaches the script files that the project's scripts require.
TEST_F(MainWindow, ADefinitionSearchFindsAGlobalFunctionOfARequiredScriptFile) {
    const std::string demo = MakeDemo();
    // Before the module's closing return: Lua allows no statement after it.
    std::string intro = ReadFileToString(folder.Os("demo/scripts/intro.lua").c_str());
    const size_t closing = intro.rfind("return intro");
    ASSERT_NE(closing, std::string::npos);
    intro.insert(closing, "function requiredHelper()\nend\n\n");
    std::ofstream(folder.Os("demo/scripts/intro.lua"), std::ios::trunc) << intro;
    ASSERT_TRUE(StartSearchWorkers());
    ASSERT_TRUE(Load(demo));
    // The rebuild holds the index's lock throughout: once it has documents, it is complete.
    ASSERT_TRUE(TurnsUntil([] {
        const TMutexLock locked(GetLuaIndexMutex());
        return GetLuaSymbolIndex().GetDocumentCount() > 0;
    }));
    TreeView* results = frame->GetSearchResults();
    const auto firstText = [&] {
        TreeItem* root = results->GetRootItem();
        return root && !root->children.empty() ? root->children.front()->text : std::string();
    };
    frame->GetRoot()->SetFocus();
    QelScriptCtrl::SearchScriptDefinition("requiredHelper");
    EXPECT_EQ(frame->GetSearchBox()->GetText(), "ldef:requiredHelper");
    ASSERT_TRUE(TurnsUntil([&] { return !firstText().empty() && firstText() != GetLanguageText("#Searching"); }));
    EXPECT_EQ(firstText(), "scripts/intro");
    ASSERT_EQ(results->GetRootItem()->children.size(), 1u);
    const TreeItem* file = results->GetRootItem()->children.front();
    ASSERT_EQ(file->children.size(), 1u);
    EXPECT_EQ(file->children.front()->text, "function requiredHelper()");
    StopSearchWorkers();
}

namespace {

// The chooser's name box takes the path from text events of at most 31 bytes each; Return
// chooses it.
void AnswerFileChooser(const std::string& path) {
    for (size_t at = 0; at < path.size(); at += 31)
        MainWindowPushText(path.substr(at, 31).c_str());
    MainWindowPushKey(SDLK_RETURN, true);
    MainWindowPushKey(SDLK_RETURN, false);
}

} // namespace

TEST_F(MainWindow, TeamFilesLeaveWithTheNextRevisionAndComeBackThroughTheInstalledMerge) {
    const std::string demo = MakeDemo();
    ASSERT_TRUE(Load(demo));
    InstallModalFramePainter(*graphics);
    TQuelvarineGame& game = *GetEditorGame();
    std::vector<std::string> merged;
    InstallTeamFileMerge([&](BaseContainer&, const wxString& path) { merged.push_back(ToOsPath(path)); });
    const auto closeMessage = [&] {
        ASSERT_TRUE(frame->GetRoot()->HasModalLayer());
        for (int i = 0; i < 20; ++i)
            Screenshot();
        int32_t x = 0, y = 0;
        ASSERT_TRUE(FindButton("OK", x, y));
        PushClick(x, y);
        ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
    };

    // As a fresh project, neither master nor team: only a master takes team files back.
    game.SetProjectType(-1);
    game.SetRevision(0);
    frame->ImportTeamFile();
    closeMessage();
    EXPECT_TRUE(merged.empty());

    // The team copy may not replace the master; the refusal leaves the revision alone.
    AnswerFileChooser(demo);
    frame->ExportTeamFile();
    closeMessage();
    EXPECT_EQ(game.GetRevision(), 0);

    // Into a folder that does not exist yet, which the export makes; it says where it wrote.
    const std::string team = folder.Os("team/Team.qed");
    AnswerFileChooser(team);
    frame->ExportTeamFile();
    ASSERT_TRUE(TurnsUntil([&] { return !frame->IsLoadingOrSaving() && std::filesystem::exists(team); }));
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot()->HasModalLayer(); }));
    auto* done = dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetTitle(), GetLanguageText("#TitleExportTeamFile"));
    closeMessage();
    EXPECT_TRUE(game.IsMasterProject());
    EXPECT_EQ(game.GetRevision(), 1);
    EXPECT_FALSE(game.IsModified());
    {
        TQuelvarineGame copy;
        ASSERT_EQ(LoadGame(copy, FromOsPath(team), u"", 2, false, nullptr, nullptr), 1);
        EXPECT_TRUE(copy.IsTeamProject());
        EXPECT_EQ(copy.GetRevision(), game.GetRevision());
        TQuelvarineGame master;
        ASSERT_EQ(LoadGame(master, FromOsPath(demo), u"", 2, false, nullptr, nullptr), 1);
        EXPECT_TRUE(master.IsMasterProject());
    }

    // A team copy that cannot be written says so; the master is saved with its new revision.
    std::ofstream(folder.Os("file")) << "no folder";
    const std::string unwritable = folder.Os("file/Team.qed");
    AnswerFileChooser(unwritable);
    frame->ExportTeamFile();
    ASSERT_TRUE(TurnsUntil([&] { return !frame->IsLoadingOrSaving() && frame->GetRoot()->HasModalLayer(); }));
    closeMessage();
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    EXPECT_EQ(game.GetRevision(), 2);

    // An unmodified master hands the chosen file to the merge without saving.
    const auto written = std::filesystem::last_write_time(demo);
    AnswerFileChooser(team);
    frame->ImportTeamFile();
    EXPECT_EQ(merged, std::vector<std::string>{team});
    EXPECT_EQ(std::filesystem::last_write_time(demo), written);
    // A modified one is saved first.
    game.SetModified(true);
    AnswerFileChooser(team);
    frame->ImportTeamFile();
    ASSERT_TRUE(TurnsUntil([&] { return merged.size() == 2; }));
    EXPECT_FALSE(game.IsModified());
    InstallTeamFileMerge(nullptr);
    SetModalFrame(nullptr);
}

namespace {

// The texts of the labels below a component, in tree order.
void CollectLabelTexts(Component* from, std::vector<std::string>& texts) {
    if (auto* label = dynamic_cast<Label*>(from)) texts.push_back(label->GetText());
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            CollectLabelTexts(child, texts);
}

} // namespace

// The text entries go through the installed transfer: the export is preset for a dialog and
// with the last output path while its folder exists, the confirmed answer is stored and
// passed on with the game's languages, and the count comes back in the report.
TEST_F(MainWindow, TextExportAndImportPassTheAnswersOnAndReportTheCount) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame& game = *GetEditorGame();
    std::vector<TextExportPreset> presets;
    std::function<void(bool, const TextExportChoice&)> answerExport;
    std::function<void(bool, const TextImportChoice&)> answerImport;
    std::vector<TextExportJob> jobs;
    std::vector<TextImportChoice> imports;
    int32_t count = 25;
    TextTransfer transfer;
    transfer.showExportDialog = [&](BaseContainer&, const TextExportPreset& preset, auto done) {
        presets.push_back(preset);
        answerExport = std::move(done);
    };
    transfer.exportTexts = [&](TQuelvarineGame&, const TextExportJob& job) {
        jobs.push_back(job);
        return count;
    };
    transfer.showImportDialog = [&](BaseContainer&, auto done) { answerImport = std::move(done); };
    transfer.importTexts = [&](TQuelvarineGame&, const TextImportChoice& choice) {
        imports.push_back(choice);
        return count;
    };
    // The report's message, closed.
    const auto report = [&] {
        std::vector<std::string> texts;
        if (!frame->GetRoot()->HasModalLayer()) return std::string();
        CollectLabelTexts(frame->GetRoot()->GetTopLayer(), texts);
        Turns(2);
        int32_t x = 0, y = 0;
        EXPECT_TRUE(FindButton("OK", x, y));
        PushClick(x, y);
        EXPECT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));
        return texts.empty() ? std::string() : texts.front();
    };

    // Nothing is asked while no transfer is installed.
    frame->ExportTexts(TQelObjRef());
    frame->ImportTexts();
    EXPECT_FALSE(frame->GetRoot()->HasModalLayer());
    InstallTextTransfer(transfer);

    std::vector<TQelObjRef> dialogs, languages;
    ASSERT_TRUE(game.GetObjects(TableId::Dialogs, dialogs, true) && !dialogs.empty());
    game.GetGameObject().GetLinks(XmlId::GameLanguages, 0, languages);
    ASSERT_FALSE(languages.empty());
    TIniFile& settings = *GetEditorSettings();
    settings.Write(u"Settings/ExportTextsLastOutputPath", FromOsPath(folder.Os("gone/texts.po")));
    frame->ExportTexts(dialogs.front());
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].character, dialogs.front().GetParent());
    EXPECT_EQ(presets[0].dialog, dialogs.front());
    EXPECT_TRUE(presets[0].outputPath.empty()) << "the stored folder is gone";

    // A confirmed CSV export: the path is stored, the languages are the game's, the CSV
    // warning follows the count.
    TextExportChoice csv;
    csv.format = 1;
    csv.outputFile = FromOsPath(folder.Os("texts.csv"));
    csv.originalLanguage = 0;
    csv.translationLanguage = 7;
    csv.separator = u',';
    answerExport(true, csv);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].format, 1);
    EXPECT_EQ(jobs[0].outputPath, ToNativePath(csv.outputFile));
    EXPECT_EQ(jobs[0].originalLanguage, languages.front());
    EXPECT_TRUE(jobs[0].translationLanguage.IsEmpty()) << "an index past the languages";
    EXPECT_EQ(jobs[0].separator, u',');
    EXPECT_EQ(report(), "25 texts were exported.\n\n" + GetLanguageText("ExportTextsCSVWarning") );
    wxString stored;
    ASSERT_TRUE(settings.Read(u"Settings/ExportTextsLastOutputPath", stored));
    EXPECT_EQ(stored, csv.outputFile);

    // The stored path's folder exists now: the next export from the menu starts with it, for
    // every text.
    frame->ExportTexts(TQelObjRef());
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].outputPath, csv.outputFile);
    EXPECT_TRUE(presets[1].character.IsEmpty());
    // RTF writes the ".rtf" beside the chosen name; without a character no dialog counts.
    TextExportChoice rtf;
    rtf.format = 3;
    rtf.outputFile = FromOsPath(folder.Os("texts.po"));
    rtf.dialog = dialogs.front();
    count = 3;
    answerExport(true, rtf);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(ToOsPath(jobs[1].outputPath), folder.Os("texts.rtf"));
    EXPECT_TRUE(jobs[1].dialog.IsEmpty());
    EXPECT_EQ(report(), "3 texts were exported.");
    // A failed export, an unknown format (nothing written) and a cancelled dialog.
    frame->ExportTexts(TQelObjRef());
    count = -1;
    answerExport(true, rtf);
    EXPECT_EQ(report(), GetLanguageText("ExportTextsFinishedWithError") );
    frame->ExportTexts(TQelObjRef());
    rtf.format = 9;
    answerExport(true, rtf);
    EXPECT_EQ(jobs.size(), 3u);
    EXPECT_EQ(report(), "0 texts were exported.");
    settings.Write(u"Settings/ExportTextsLastOutputPath", u"kept");
    frame->ExportTexts(TQelObjRef());
    answerExport(false, csv);
    EXPECT_EQ(jobs.size(), 3u);
    EXPECT_EQ(report(), "");
    ASSERT_TRUE(settings.Read(u"Settings/ExportTextsLastOutputPath", stored));
    EXPECT_EQ(stored, u"kept");
    // The translation language chosen last is offered again.
    frame->ExportTexts(TQelObjRef());
    TextExportChoice po;
    po.outputFile = FromOsPath(folder.Os("texts.po"));
    po.translationLanguage = int32_t(languages.size()) - 1;
    count = 4;
    answerExport(true, po);
    EXPECT_EQ(report(), "4 texts were exported.");
    frame->ExportTexts(TQelObjRef());
    EXPECT_EQ(presets.back().translationLanguage, languages.back().GetName().ToWxString());
    answerExport(false, po);

    // Import: only a CSV file ("CSV" in any case) brings the original language.
    const struct {
        const char* file;
        bool original;
    } files[] = {{"texts.CSV", true}, {"texts.po", false}};
    count = 7;
    for (const auto& file : files) {
        frame->ImportTexts();
        TextImportChoice choice;
        choice.file = FromOsPath(folder.Os(file.file));
        choice.originalText = choice.originalSpeechFile = choice.translationText = true;
        answerImport(true, choice);
        ASSERT_FALSE(imports.empty());
        EXPECT_EQ(imports.back().originalText, file.original) << file.file;
        EXPECT_EQ(imports.back().originalSpeechFile, file.original) << file.file;
        EXPECT_TRUE(imports.back().translationText);
        EXPECT_FALSE(imports.back().translationSpeechFile);
        EXPECT_EQ(report(), "7 texts were imported.");
    }
    count = -2;
    frame->ImportTexts();
    answerImport(true, TextImportChoice{});
    EXPECT_EQ(report(), GetLanguageText("ImportTextsFinishedWithError") );
    InstallTextTransfer({});
}

namespace {

bool Xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

Label* ShownLabel(Component* from, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(from); label && label->GetText() == text) return label;
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            if (Label* found = ShownLabel(child, text)) return found;
    return nullptr;
}

} // namespace

// The window worked through the X server as a user works it: the menu button opens the menu
// overlay (its picture is kept), Save As writes the project through the file chooser, a
// rename by command string marks the title, and the Undo and Redo shortcuts take it back and
// make it again.
TEST_F(MainWindow, TheMenuSavesAsThroughTheChooserAndTheShortcutsUndoAndRedoARename) {
    const BuildDialogCommands commands;
    ASSERT_TRUE(Load(MakeDemo()));
    int32_t windowX = 0, windowY = 0;
    SDL_GetWindowPosition(frame->GetSdlWindow(), &windowX, &windowY);
    // Keys go to the window under the pointer.
    const auto click = [&](Component& at) {
        int32_t x = int32_t(at.GetRect().width / 2), y = int32_t(at.GetRect().height / 2);
        at.LocalToGlobal(x, y);
        ASSERT_TRUE(Xdotool("mousemove " + std::to_string(windowX + x) + " " + std::to_string(windowY + y) +
                            " sleep 0.2 click 1"));
    };
    Turns(5);
    Bitmap* menuButton = frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton());
    ASSERT_NE(menuButton, nullptr);
    click(*menuButton);
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetMenuOverlay()->IsVisible(); }));
    Turns(30);
    ExpectMatchesGoldenPng(Screenshot(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/mainwindow-menu.png",
                           kWidth * kHeight / 200);

    Label* saveAs = ShownLabel(frame->GetMenuOverlay(), GetLanguageText("SaveGameAs..."));
    ASSERT_NE(saveAs, nullptr);
    std::filesystem::create_directories(folder.Os("saved"));
    const std::string saved = folder.Os("saved/Copy.qed");
    // The chooser waits for its answer in a loop of its own: the user answers meanwhile.
    std::thread user([&] {
        usleep(1500000);
        Xdotool("key ctrl+a");
        Xdotool("type --delay 20 '" + saved + "'");
        Xdotool("key Return");
    });
    click(*saveAs);
    const bool written = TurnsUntil([&] { return std::filesystem::exists(saved) && !frame->IsLoadingOrSaving(); });
    user.join();
    ASSERT_TRUE(written);
    Turns(5);
    EXPECT_EQ(frame->GetProjectFilePath(), ToNativePath(FromOsPath(saved)));
    EXPECT_NE(frame->GetTitleText().find("Copy.qed"), std::string::npos) << frame->GetTitleText();
    EXPECT_EQ(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
    // The home page behind the menu lists the copy first among the recent files.
    const auto* recent = dynamic_cast<Label*>(FindShown(frame->GetRoot(), [](Component* c) {
        return dynamic_cast<Label*>(c) && c->GetName() == "lru";
    }));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetText(), "Copy.qed");

    TQelObjRef hall;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Hall", TableId::Scenes, hall));
    const std::string id = WxStringToUtf8(GetObjectIdText(hall));
    ASSERT_TRUE(ExecuteCommandString(Utf8ToWxString("setName('" + id + "','Great hall')"), nullptr, 0, wxString()));
    Screenshot();
    EXPECT_EQ(hall.GetName().ToStdString(), "Great hall");
    EXPECT_NE(frame->GetTitleText().find("Copy.qed [master]*"), std::string::npos) << frame->GetTitleText();

    ASSERT_TRUE(Xdotool("key ctrl+z"));
    ASSERT_TRUE(TurnsUntil([&] { return hall.GetName().ToStdString() == "Hall"; }));
    ASSERT_TRUE(Xdotool("key ctrl+y"));
    ASSERT_TRUE(TurnsUntil([&] { return hall.GetName().ToStdString() == "Great hall"; }));
    Screenshot();
    EXPECT_NE(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
}

// A modified project with a file of its own, about to be replaced by a click on the home page's
// recent file: "Yes" in the question saves it to its file, without a chooser (an Escape queued
// behind the click would cancel one), and the other project opens.
TEST_F(MainWindow, YesToTheUnsavedChangesQuestionSavesToTheProjectsOwnFile) {
    const BuildDialogCommands commands;
    const std::string demo = MakeDemo();
    std::filesystem::copy_file(demo, folder.Os("demo/Other.qed"));
    ASSERT_TRUE(Load(folder.Os("demo/Other.qed")));
    ASSERT_TRUE(Load(demo));
    Turns(5);
    TQelObjRef hall;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Hall", TableId::Scenes, hall));
    const std::string id = WxStringToUtf8(GetObjectIdText(hall));
    ASSERT_TRUE(ExecuteCommandString(Utf8ToWxString("setName('" + id + "','Great hall')"), nullptr, 0, wxString()));
    ASSERT_TRUE(GetEditorGame()->IsModified());
    Turns(3);
    Component* other = FindShown(frame->GetRoot(), [](Component* c) {
        return c->GetName() == "lru" && static_cast<Label*>(c)->GetText() == "Other.qed";
    });
    ASSERT_NE(other, nullptr);
    PushClickOn(other);
    OptionDialog* question = nullptr;
    ASSERT_TRUE(TurnsUntil([&] { return (question = dynamic_cast<OptionDialog*>(frame->GetRoot()->GetTopLayer())); }));
    Turns(3);
    const auto* yes = dynamic_cast<Button*>(FindShown(question, [](Component* c) {
        auto* button = dynamic_cast<Button*>(c);
        return button && button->GetLabel() == GetLanguageText("#ButtonYes");
    }));
    ASSERT_NE(yes, nullptr);
    PushClickOn(const_cast<Button*>(yes));
    PushEscape();
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetProjectFilePath().EndsWith(u"Other.qed") && !frame->IsLoadingOrSaving(); }));
    EXPECT_NE(ReadBytes(demo).find("Great hall"), std::string::npos) << "the rename is in the project's own file";
    SetModalFrame(nullptr);
}

// The Help menu's entries hand their address to the desktop's opener, here a stand-in on the
// PATH that writes down what it was given: Help the user guide beside the editor (an address of
// the build, when it has one), the web site and the forum their addresses.
TEST_F(MainWindow, TheHelpEntriesOpenTheGuideTheWebSiteAndTheForum) {
    const std::string opened = folder.Os("opened");
    std::filesystem::create_directories(folder.Os("bin"));
    WriteBytes(folder.Os("bin/xdg-open"), "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + opened +
                                              ".part\"\nmv \"" + opened + ".part\" \"" + opened + "\"\n");
    std::filesystem::permissions(folder.Os("bin/xdg-open"), std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.Os("bin") + ":" + savedPath).c_str(), 1);
    const std::string guide = std::string(QEL_SOURCE_DIR) + "/help/index.html";
    ASSERT_TRUE(std::filesystem::exists(guide)) << "the guide the build puts beside the editor";
    const HelpAddresses& built = GetHelpAddresses();
    const struct {
        const char* key;
        std::string expected;
    } entries[] = {{"Help", *built.help ? built.help : guide}, {"ShowWebsite", built.website}, {"ShowForum", built.forum}};
    Bitmap* menuButton = frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton());
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.key);
        std::filesystem::remove(opened);
        PushClickOn(menuButton);
        ASSERT_TRUE(TurnsUntil([&] { return frame->GetMenuOverlay()->IsVisible(); }));
        Turns(3);
        // The entry, not the column's head of the same text.
        Label* label = static_cast<Label*>(FindShown(frame->GetMenuOverlay(), [&](Component* c) {
            auto* point = dynamic_cast<Label*>(c);
            return point && point->GetName() == "menupoint" && point->GetText() == GetLanguageText(entry.key);
        }));
        ASSERT_NE(label, nullptr);
        if (entry.expected.empty()) {
            EXPECT_FALSE(label->IsEnabled()) << "an address the build left unset";
            continue;
        }
        EXPECT_TRUE(label->IsEnabled());
        PushClickOn(label);
        ASSERT_TRUE(TurnsUntil([&] { return std::filesystem::exists(opened); }));
        EXPECT_EQ(ReadBytes(opened), "1|" + entry.expected + "|");
        EXPECT_FALSE(frame->GetMenuOverlay()->IsVisible());
    }
    setenv("PATH", savedPath.c_str(), 1);
}

// What the object menu copies is on the X server's clipboard for any program to read.
TEST_F(MainWindow, ACopiedObjectIdAndLuaPathAreReadBackByAnotherProgram) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQelObjRef hall;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Hall", TableId::Scenes, hall));
    // The window answers the reader's request while the reader waits.
    const auto readBack = [&] {
        std::string text;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            text = CommandOutput("xclip -o -selection clipboard");
            done = true;
        });
        TurnsUntil([&] { return done.load(); });
        reader.join();
        return text;
    };
    CopyObjectId(hall);
    EXPECT_EQ(readBack(), "(4," + std::to_string(hall.GetId().id) + ")");
    CopyLuaPath(hall);
    EXPECT_EQ(readBack(), "Scenes.Hall");
}

// An item's action switched off through its row's menu by the pointer, as a user does it: the
// row takes the disabled mark, and Ctrl+Z switches it on again and takes the mark away.
TEST_F(MainWindow, DisableFromAnActionRowsMenuMarksTheRowAndControlZEnablesItAgain) {
    const BuildDialogCommands commands;
    ASSERT_TRUE(Load(MakeDemo()));
    frame->SwitchWorkspace(TableId::Objects);
    frame->GetRoot()->Layout();
    ASSERT_TRUE(Turns(3));
    auto* view = dynamic_cast<ItemsWorkspace*>(
        FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<ItemsWorkspace*>(c) != nullptr; }));
    ASSERT_TRUE(view);
    int32_t windowX = 0, windowY = 0;
    SDL_GetWindowPosition(frame->GetSdlWindow(), &windowX, &windowY);
    const auto rowPoint = [](QelObjListCtrl& list, int64_t row) {
        int32_t x = 40, y = list.GetRowOffset(row) + list.GetRowHeight() / 2;
        list.LocalToGlobal(x, y);
        return std::pair<int32_t, int32_t>{x, y};
    };
    const auto click = [&](std::pair<int32_t, int32_t> at, int button) {
        ASSERT_TRUE(Xdotool("mousemove " + std::to_string(windowX + at.first) + " " +
                            std::to_string(windowY + at.second) + " sleep 0.2 click " + std::to_string(button)));
    };
    click(rowPoint(*view->items, 0), 1);
    ASSERT_TRUE(TurnsUntil([&] { return view->items->GetCurrentRow() == 0 && view->actions->GetCount(false) > 0; }));
    const TQelObjRef action = view->actions->GetRowObject(0);
    ASSERT_EQ(action.GetId().table, TableId::Actions);
    ASSERT_FALSE(action.GetBool(XmlId::ActionDisabled));
    // The actions window's tab, clicked to show it.
    DockableContainer* dock = nullptr;
    for (Component* c = view->actions; c && !dock; c = c->GetParent())
        dock = dynamic_cast<DockableContainer*>(c);
    ASSERT_TRUE(dock);
    const auto& ids = dock->GetWindowIds();
    const int32_t tab = int32_t(std::find(ids.begin(), ids.end(), "action") - ids.begin());
    std::vector<TabButton*> tabs;
    for (Component* c : dock->GetTabBar()->GetChildren())
        if (auto* button = dynamic_cast<TabButton*>(c)) tabs.push_back(button);
    ASSERT_LT(size_t(tab), tabs.size());
    int32_t tabX = int32_t(tabs[size_t(tab)]->GetRect().width / 2), tabY = int32_t(tabs[size_t(tab)]->GetRect().height / 2);
    tabs[size_t(tab)]->LocalToGlobal(tabX, tabY);
    click({tabX, tabY}, 1);
    ASSERT_TRUE(TurnsUntil([&] { return dock->GetActiveWindow() == tab; }));
    frame->GetRoot()->Layout();
    Turns(3);
    const auto [rowX, rowY] = rowPoint(*view->actions, 0);
    click({rowX, rowY}, 1);
    ASSERT_TRUE(TurnsUntil([&] { return view->actions->GetCurrentRow() == 0; }));
    // The row's pixels with the pointer parked away from every list.
    const auto rowPixels = [&] {
        Xdotool("mousemove " + std::to_string(windowX + kWidth / 2) + " " + std::to_string(windowY + 8));
        Turns(10);
        const std::vector<uint8_t> rgb = Screenshot();
        int32_t left = 0, top = view->actions->GetRowOffset(0);
        view->actions->LocalToGlobal(left, top);
        std::vector<uint8_t> row;
        for (int32_t y = top; y < top + view->actions->GetRowHeight(); ++y)
            for (int32_t x = left; x < left + int32_t(view->actions->GetRect().width); ++x)
                row.insert(row.end(), &rgb[(size_t(y) * kWidth + size_t(x)) * 3],
                           &rgb[(size_t(y) * kWidth + size_t(x)) * 3 + 3]);
        return row;
    };
    const std::vector<uint8_t> enabledRow = rowPixels();

    click({rowX, rowY}, 3);
    const std::string disable = GetLanguageText("#Disable");
    int32_t entryX = 0, entryY = 0;
    const auto findEntry = [&] {
        for (entryY = 4; entryY < kHeight; entryY += 4)
            for (entryX = 4; entryX < kWidth; entryX += 8)
                for (Component* c = frame->GetRoot()->GetComponentAt(float(entryX), float(entryY)); c;
                     c = c->GetParent())
                    if (auto* entry = dynamic_cast<Menu*>(c); entry && entry->GetLabel() == disable) return true;
        return false;
    };
    ASSERT_TRUE(TurnsUntil(findEntry)) << "no menu with " << disable;
    click({entryX, entryY}, 1);
    ASSERT_TRUE(TurnsUntil([&] { return action.GetBool(XmlId::ActionDisabled); }));
    const std::vector<uint8_t> disabledRow = rowPixels();
    EXPECT_NE(disabledRow, enabledRow) << "the disabled row looks as before";

    ASSERT_TRUE(Xdotool("key ctrl+z"));
    ASSERT_TRUE(TurnsUntil([&] { return !action.GetBool(XmlId::ActionDisabled); }));
    // After the menu the chosen row is drawn highlighted, which it was not before the menu, so
    // the row is compared with its disabled look, both highlighted: the mark must be gone.
    EXPECT_NE(rowPixels(), disabledRow) << "the enabled row keeps the disabled mark";
}

// The scenes workspace in the window: the polygon button chosen by a click and a polygon drawn
// by the pointer for the key, a picture dropped on the objects list, the union button on the
// hall's way system, each undone by Ctrl+Z.
TEST_F(MainWindow, TheScenesWorkspaceTakesAToolADroppedPictureAndAUnion) {
    const BuildDialogCommands commands;
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    TQelObjRef hall;
    ASSERT_TRUE(game->FindObjectByName(u"Hall", TableId::Scenes, hall));
    frame->SwitchWorkspace(TableId::Scenes);
    frame->NavigateToObject(hall, nullptr, "");
    ASSERT_TRUE(Turns(3));
    auto* view = dynamic_cast<ScenesWorkspace*>(
        FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<ScenesWorkspace*>(c) != nullptr; }));
    ASSERT_TRUE(view);
    const auto centreOf = [](Component* c, int32_t& x, int32_t& y) {
        x = int32_t(c->GetRect().width / 2), y = int32_t(c->GetRect().height / 2);
        c->LocalToGlobal(x, y);
    };
    const auto undo = [&] {
        MainWindowPushKey(SDLK_LCTRL, true);
        MainWindowPushKey(SDLK_z, true);
        MainWindowPushKey(SDLK_z, false);
        MainWindowPushKey(SDLK_LCTRL, false);
    };
    int32_t x = 0, y = 0;
    centreOf(view->toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons), x, y);
    PushClick(x, y);
    ASSERT_TRUE(TurnsUntil([&] { return view->toolbar->IsButtonChecked(SceneToolSelection::kObjectPolygons); }));
    EXPECT_NE(view->canvas->FindTool(u"PolygonTool"), nullptr);

    // The key chosen in the objects list is the polygon tool's item: three clicks and a click
    // beside the first point draw and close its polygon.
    TQelObjRef key;
    ASSERT_TRUE(hall.FindLinkedObjectByName(u"Key on the floor", XmlId::SceneObjects, key));
    TPointList none;
    key.SetPointList(XmlId::ObjectPolygon, none, 0);
    frame->NavigateToObject(key, nullptr, "");
    ASSERT_TRUE(Turns(3));
    TPaintBox* paintBox = view->canvas->GetPaintBox();
    TPointList expected;
    for (const auto& [localX, localY] : {std::pair{60, 60}, std::pair{160, 60}, std::pair{110, 160}}) {
        FloatPoint scene{float(localX), float(localY)};
        paintBox->ScreenToCanvas(scene);
        expected.push_back({int32_t(scene.x), int32_t(scene.y)});
    }
    const auto clickCanvas = [&](int32_t localX, int32_t localY) {
        int32_t atX = localX, atY = localY;
        paintBox->LocalToGlobal(atX, atY);
        PushClick(atX, atY);
        ASSERT_TRUE(Turns(2));
    };
    for (const auto& [localX, localY] : {std::pair{60, 60}, std::pair{160, 60}, std::pair{110, 160}, std::pair{61, 61}})
        clickCanvas(localX, localY);
    const auto polygonOfKey = [&] {
        TPointList points;
        key.GetPointList(XmlId::ObjectPolygon, points);
        return points;
    };
    ASSERT_TRUE(TurnsUntil([&] { return polygonOfKey() == expected; })) << polygonOfKey().size();
    // Each point placed is its own step: Ctrl+Z takes them back one by one.
    for (size_t left = expected.size(); left-- > 0;) {
        undo();
        ASSERT_TRUE(TurnsUntil([&] { return polygonOfKey().size() == left; })) << left;
    }

    const auto objectNamed = [&](const char16_t* name) {
        TQelObjRef found;
        return hall.FindLinkedObjectByName(name, XmlId::SceneObjects, found);
    };
    centreOf(view->objects, x, y);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = WindowId();
    move.motion.x = x, move.motion.y = y;
    SDL_PushEvent(&move);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = WindowId();
    drop.drop.file = SDL_strdup("pictures/dropped_lamp.png");
    SDL_PushEvent(&drop);
    ASSERT_TRUE(TurnsUntil([&] { return objectNamed(u"dropped_lamp"); }));
    undo();
    ASSERT_TRUE(TurnsUntil([&] { return !objectNamed(u"dropped_lamp"); }));

    std::vector<TQelObjRef> ways;
    ASSERT_TRUE(hall.GetLinksSorted(XmlId::SceneWaySystems, ways) && !ways.empty());
    TPointList before;
    ways[0].GetPointList(XmlId::WaySystemBorder, before);
    // Two overlapping pieces, so that the union has something to merge.
    TPointList pieces = {{10, 10}, {60, 10}, {60, 60}, {-10000, -10000}, {40, 40}, {90, 40}, {90, 90}};
    ways[0].SetPointList(XmlId::WaySystemBorder, pieces, 0);
    frame->NavigateToObject(ways[0], nullptr, "");
    ASSERT_TRUE(Turns(2));
    const int32_t step = GetCommandQueue()->GetCurrentIndex();
    centreOf(view->toolbar->GetButtonBitmap(5), x, y);
    PushClick(x, y);
    ASSERT_TRUE(TurnsUntil([&] { return GetCommandQueue()->GetCurrentIndex() == step + 1; }));
    TPointList united;
    ways[0].GetPointList(XmlId::WaySystemBorder, united);
    EXPECT_EQ(std::count(united.begin(), united.end(), wxPoint(-10000, -10000)), 0);
    undo();
    ASSERT_TRUE(TurnsUntil([&] {
        TPointList now;
        ways[0].GetPointList(XmlId::WaySystemBorder, now);
        return now == pieces;
    }));
}

namespace {

void PushUndo() {
    MainWindowPushKey(SDLK_LCTRL, true);
    MainWindowPushKey(SDLK_z, true);
    MainWindowPushKey(SDLK_z, false);
    MainWindowPushKey(SDLK_LCTRL, false);
}

void MainWindowCentreOf(Component* c, int32_t& x, int32_t& y) {
    x = int32_t(c->GetRect().width / 2), y = int32_t(c->GetRect().height / 2);
    c->LocalToGlobal(x, y);
}

// The area of a component in the RGB rows painted one colour: a canvas or a picture preview
// is compared by its own tests, the workspace's pictures keep to its windows.
void Blank(std::vector<uint8_t>& rgb, int32_t width, int32_t height, Component* component) {
    int32_t left = 0, top = 0;
    component->LocalToGlobal(left, top);
    const int32_t right = std::min(width, left + int32_t(component->GetRect().width));
    const int32_t bottom = std::min(height, top + int32_t(component->GetRect().height));
    for (int32_t y = std::max(top, 0); y < bottom; ++y)
        for (int32_t x = std::max(left, 0); x < right; ++x)
            for (int32_t channel = 0; channel < 3; ++channel)
                rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(channel)] = 0x40;
}

} // namespace

// The four workspaces of characters, cursors, fonts and the game, each chosen by a click on
// its workspace button, with the first object of its list chosen by a click on its row, and
// each screenshot against its golden picture.
class WorkspaceButtons : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        commands = std::make_unique<BuildDialogCommands>();
        ASSERT_TRUE(Load(MakeDemo()));
        ASSERT_TRUE(Turns(30));
    }
    void TearDown() override {
        SetModalFrame(nullptr);
        commands.reset();
        MainWindow::TearDown();
    }
    template <class View> View* Open(int32_t id) {
        int32_t x = 0, y = 0;
        Toolbar* toolbar = id == -1 || id >= -2 ? frame->GetLeftToolbar() : frame->GetRightToolbar();
        MainWindowCentreOf(toolbar->GetButtonBitmap(frame->GetWorkspaceButton(id)), x, y);
        PushClick(x, y);
        EXPECT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == id; })) << id;
        Turns(3);
        return dynamic_cast<View*>(
            FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<View*>(c) != nullptr; }));
    }
    // A click on the list's row.
    void ClickRow(QelObjListCtrl* list, int32_t row) {
        int32_t x = 20, y = row * list->GetRowHeight() + list->GetRowHeight() / 2;
        list->LocalToGlobal(x, y);
        PushClick(x, y);
        Turns(3);
    }
    void ClickOn(Component* c) {
        int32_t x = 0, y = 0;
        MainWindowCentreOf(c, x, y);
        PushClick(x, y);
        Turns(3);
    }
    // The pointer away from the buttons and closing dialogs ended first.
    void ExpectPicture(const std::string& name) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = WindowId();
        move.motion.x = kWidth - 8, move.motion.y = kHeight - 40;
        SDL_PushEvent(&move);
        const uint32_t end = SDL_GetTicks() + 1000;
        while (SDL_GetTicks() < end) {
            Turns(1);
            SDL_Delay(10);
        }
        ExpectMatchesGoldenPng(Screenshot(), kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/" + name,
                               kWidth * kHeight / 200);
    }
    static TQelObjRef Selection(QelObjectList* list) {
        TQelObjRef object;
        list->GetList()->GetSelectedObject(object);
        return object;
    }

    std::unique_ptr<BuildDialogCommands> commands;
};

TEST_F(WorkspaceButtons, TheCharactersWorkspaceShowsTheClickedCharacterAndItsDialogAreaModes) {
    auto* view = Open<CharactersWorkspace>(TableId::Characters);
    ASSERT_TRUE(view);
    QelObjListCtrl* list = view->characters->GetList();
    ASSERT_GT(list->GetCount(false), 0u);
    ClickRow(list, 0);
    const TQelObjRef hero = list->GetRowObject(0);
    EXPECT_EQ(Selection(view->characters), hero);
    EXPECT_EQ(view->characterPage->GetObject(), hero);
    EXPECT_FALSE(Selection(view->dialogs).IsEmpty()) << "the first dialog follows the character";
    // An animation chosen in the outfit tree fills the frame list.
    std::vector<TQelObjRef> outfits, walks;
    hero.GetLinks(XmlId::CharacterOutfits, 1, outfits);
    ASSERT_FALSE(outfits.empty());
    outfits.front().GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
    ASSERT_FALSE(walks.empty());
    ASSERT_TRUE(view->outfits->GetTree()->SelectObject(walks.front()));
    view->ShowWindow("frames");
    EXPECT_EQ(view->frames->GetAnimation(), walks.front());
    EXPECT_GT(view->frames->GetCount(false), 0u);
    ExpectPicture("workspace-characters.png");

    view->ShowWindow("dialog_area");
    Turns(3);
    ClickOn(view->canvasToolbar->GetButtonBitmap(CharactersWorkspace::kDialogArea));
    ASSERT_TRUE(view->canvasToolbar->IsButtonChecked(CharactersWorkspace::kDialogArea));
    EXPECT_NE(view->canvas->FindTool(u"RectangleTool"), nullptr);
    ClickOn(view->canvasToolbar->GetButtonBitmap(CharactersWorkspace::kDialogSprites));
    EXPECT_EQ(view->canvas->FindTool(u"RectangleTool"), nullptr);
    EXPECT_FALSE(view->canvasToolbar->IsButtonChecked(CharactersWorkspace::kDialogArea));
    EXPECT_TRUE(view->graphicsTool->enabled);
    ExpectPicture("workspace-characters-dialog-area.png");
}

TEST_F(WorkspaceButtons, TheCursorsWorkspaceShowsTheClickedCursorsAnimations) {
    auto* view = Open<CursorsWorkspace>(TableId::Cursors);
    ASSERT_TRUE(view);
    QelObjListCtrl* list = view->cursors->GetList();
    ASSERT_GT(list->GetCount(false), 0u);
    ClickRow(list, 0);
    const TQelObjRef cursor = list->GetRowObject(0);
    EXPECT_EQ(view->activePage->GetObject(), cursor.GetLink(XmlId::CursorActiveAnimation));
    EXPECT_EQ(view->inactivePage->GetObject(), cursor.GetLink(XmlId::CursorInactiveAnimation));
    ExpectPicture("workspace-cursors.png");
}

// The clicked font in its page and on the canvas; switched to a sprite font, a picture chosen
// in the path control's file chooser writes the letters found on it in the path's undo step.
TEST_F(WorkspaceButtons, TheFontsWorkspacePicksASpriteFontPictureAsOneUndoStep) {
    const std::string sheet = folder.Os("demo/pictures/letters.png");
    const std::string draw = "/usr/bin/convert -size 160x24 xc:none -fill white -font "
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 16 -annotate +2+18 "
                             "'| A B C' '" + sheet + "'";
    ASSERT_EQ(std::system(draw.c_str()), 0) << draw;
    auto* view = Open<FontsWorkspace>(TableId::Fonts);
    ASSERT_TRUE(view);
    QelObjListCtrl* list = view->fonts->GetList();
    ASSERT_GT(list->GetCount(false), 0u);
    ClickRow(list, 0);
    const TQelObjRef font = list->GetRowObject(0);
    ASSERT_EQ(view->fontPage->GetObject(), font);
    EXPECT_EQ(view->canvas->GetCurrentObject(), font);
    ExpectPicture("workspace-fonts.png");

    ASSERT_TRUE(font.GetBool(XmlId::FontTrueTypeFont));
    ClickOn(view->fontPage->GetTrueType());
    ASSERT_TRUE(TurnsUntil([&] { return !font.GetBool(XmlId::FontTrueTypeFont); }));
    const int32_t step = GetCommandQueue()->GetCurrentIndex();
    InstallModalFramePainter(*graphics);
    int32_t x = 0, y = 0;
    MainWindowCentreOf(view->fontPage->GetSprite()->GetBrowseButton(), x, y);
    PushClick(x, y);
    AnswerFileChooser(sheet);
    TRectList letters;
    ASSERT_TRUE(TurnsUntil([&] { return font.GetRectList(XmlId::FontLetters, letters) && letters.size() == 3; }))
        << letters.size();
    SetModalFrame(nullptr);
    EXPECT_NE(font.GetSprite(XmlId::FontSprite).GetPathRef().ToStdString().find("letters.png"), std::string::npos);
    ExpectPicture("workspace-fonts-sprite.png");
    // One Ctrl+Z takes path and letters back together.
    const int32_t picked = GetCommandQueue()->GetCurrentIndex();
    PushUndo();
    ASSERT_TRUE(TurnsUntil([&] { return GetCommandQueue()->GetCurrentIndex() < picked; }));
    Turns(3);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), step);
    EXPECT_TRUE(font.GetSprite(XmlId::FontSprite).GetPathRef().ToStdString().empty());
    TRectList restored;
    font.GetRectList(XmlId::FontLetters, restored);
    EXPECT_TRUE(restored.empty()) << restored.size();
}

// The game name typed with a forbidden character shows the bubble under the box until the
// character is deleted; the information window shows the overview beside it.
TEST_F(WorkspaceButtons, TheGameWorkspaceWarnsOfAForbiddenNameCharacterWhileItIsThere) {
    auto* view = Open<GameWorkspace>(TableId::Game);
    ASSERT_TRUE(view);
    EditorGameProperties* page = view->propertiesPage;
    TextBox* box = page->GetGameName();
    const std::string before = box->GetText();
    const int32_t step = GetCommandQueue()->GetCurrentIndex();
    int32_t x = int32_t(box->GetRect().width) - 4, y = int32_t(box->GetRect().height / 2);
    box->LocalToGlobal(x, y);
    PushClick(x, y);
    MainWindowPushKey(SDLK_END, true);
    MainWindowPushKey(SDLK_END, false);
    MainWindowPushText("a:b");
    ASSERT_TRUE(TurnsUntil([&] { return box->GetText() == before + "a:b"; }));
    EXPECT_TRUE(frame->GetRoot()->HasLayer(page->GetWarning()));
    ExpectPicture("workspace-game-bubble.png");
    for (int i = 0; i < 2; ++i) {
        MainWindowPushKey(SDLK_BACKSPACE, true);
        MainWindowPushKey(SDLK_BACKSPACE, false);
    }
    ASSERT_TRUE(TurnsUntil([&] { return box->GetText() == before + "a"; }));
    EXPECT_FALSE(frame->GetRoot()->HasLayer(page->GetWarning())) << "the colon is gone";
    while (GetCommandQueue()->GetCurrentIndex() > step) {
        const int32_t now = GetCommandQueue()->GetCurrentIndex();
        PushUndo();
        ASSERT_TRUE(TurnsUntil([&] { return GetCommandQueue()->GetCurrentIndex() < now; }));
    }
    EXPECT_EQ(WxStringToUtf8(GetEditorGame()->GetGameObject().GetString(XmlId::GameGameName)), before);

    // The overview beside the information counts the words when its button is clicked.
    view->ShowWindow("game_info");
    Turns(3);
    ClickOn(view->overviewPage->GetCountWordsButton());
    ASSERT_TRUE(TurnsUntil([&] { return !view->overviewPage->GetStatistics()->GetText().empty(); }));
    EXPECT_NE(view->overviewPage->GetStatistics()->GetText().find(" texts, "), std::string::npos);
    ExpectPicture("workspace-game-info.png");
}

// The game page's language list is framed with its toolbar: its add button makes a second
// language, a row of the list, and Ctrl+Z takes it away again.
TEST_F(WorkspaceButtons, TheGameWorkspacesLanguageListAddsALanguageByItsButton) {
    auto* view = Open<GameWorkspace>(TableId::Game);
    ASSERT_TRUE(view);
    QelObjListCtrl* languages = view->propertiesPage->GetLanguages();
    ASSERT_EQ(languages->GetCount(false), 1u);
    QelObjectList* panel = ListPanel(languages);
    ASSERT_TRUE(panel) << "the list stands in its panel";
    ClickOn(panel->GetToolbar()->GetButtonBitmap(panel->GetAddButton()));
    ASSERT_TRUE(TurnsUntil([&] { return languages->GetCount(false) == 2u; }));
    std::vector<TQelObjRef> linked;
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GameLanguages, 0, linked);
    EXPECT_EQ(linked.size(), 2u);
    PushUndo();
    ASSERT_TRUE(TurnsUntil([&] { return languages->GetCount(false) == 1u; }));
}

// With the editor's animation page maker: in the scenes workspace the clicked scene, object and
// object animation put that animation in the animation page; in the interfaces workspace an
// animation added to the clicked button by the list's add button shows in the page, and Ctrl+Z
// takes it away again.
TEST_F(WorkspaceButtons, ClickedAndAddedAnimationsShowInTheScenesAndInterfacesAnimationPages) {
    InstallAnimationPageFactory([] { return new EditorAnimation; });
    auto* scenes = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(scenes);
    // The first scene with an object that has animations.
    int32_t sceneRow = -1;
    TQelObjRef animated;
    for (int32_t row = 0; sceneRow < 0 && row < int32_t(scenes->scenes->GetCount(false)); ++row) {
        std::vector<TQelObjRef> objects, animations;
        scenes->scenes->GetRowObject(row).GetLinksSorted(XmlId::SceneObjects, objects);
        for (const TQelObjRef& object : objects)
            if (object.GetLinksSorted(XmlId::ObjectAnimations, animations) && !animations.empty()) {
                sceneRow = row, animated = object;
                break;
            }
    }
    ASSERT_GE(sceneRow, 0);
    ClickRow(scenes->scenes, sceneRow);
    scenes->ShowWindow("objects");
    Turns(3);
    const int32_t objectRow = scenes->objects->FindRow(animated.GetId());
    ASSERT_GE(objectRow, 0);
    ClickRow(scenes->objects, objectRow);
    ASSERT_EQ(Selection(ListPanel(scenes->objects)), animated);
    scenes->ShowWindow("object_animations");
    Turns(3);
    ASSERT_GT(scenes->objectAnimations->GetCount(false), 0u);
    ClickRow(scenes->objectAnimations, 0);
    auto* scenePage = dynamic_cast<EditorAnimation*>(scenes->objectAnimationPage);
    ASSERT_TRUE(scenePage);
    EXPECT_EQ(scenePage->GetObject(), scenes->objectAnimations->GetRowObject(0));
    EXPECT_TRUE(scenePage->IsVisible());

    auto* interfaces = Open<InterfacesWorkspace>(TableId::Interfaces);
    ASSERT_TRUE(interfaces);
    ClickRow(interfaces->interfaces, 0);
    ClickRow(interfaces->buttons, 0);
    const TQelObjRef button = interfaces->buttons->GetRowObject(0);
    ASSERT_TRUE(button.IsSet());
    interfaces->ShowWindow("button_animations");
    Turns(3);
    const size_t before = interfaces->buttonAnimations->GetCount(false);
    const int32_t step = GetCommandQueue()->GetCurrentIndex();
    QelObjectList* panel = ListPanel(interfaces->buttonAnimations);
    ClickOn(panel->GetToolbar()->GetButtonBitmap(panel->GetAddButton()));
    ASSERT_TRUE(TurnsUntil([&] { return interfaces->buttonAnimations->GetCount(false) == before + 1; }));
    TQelObjRef added;
    ASSERT_TRUE(interfaces->buttonAnimations->GetSelectedObject(added));
    EXPECT_EQ(added.GetId().table, TableId::Animations);
    auto* buttonPage = dynamic_cast<EditorAnimation*>(interfaces->animationPage);
    ASSERT_TRUE(buttonPage);
    EXPECT_EQ(buttonPage->GetObject(), added);
    ExpectPicture("workspace-interfaces-button-animation.png");
    while (GetCommandQueue()->GetCurrentIndex() > step) {
        const int32_t now = GetCommandQueue()->GetCurrentIndex();
        PushUndo();
        ASSERT_TRUE(TurnsUntil([&] { return GetCommandQueue()->GetCurrentIndex() < now; }));
    }
    Turns(3);
    EXPECT_EQ(interfaces->buttonAnimations->GetCount(false), before);
    std::vector<TQelObjRef> left;
    button.GetLinksSorted(XmlId::ButtonAnimations, left);
    EXPECT_EQ(left.size(), before);
}

// A part of one of the game's key actions, reached as a search result reaches it, opens the
// game workspace on the key actions with the action and its part chosen.
// Each colour scheme and back again, by its button: the scheme is stored, the window is built
// again with the scheme's skin, and the scenes workspace shown again keeps its rows where the
// list draws them (every row's centre selects that row's object) at the height they had; then
// the editor closes without a question (under the sanitizers: nothing of the old layouts left).
TEST_F(WorkspaceButtons, EveryColourSchemeAndBackKeepsTheScenesListsRowsWhereClicksFindThem) {
    ScenesWorkspace* view = Open<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(view);
    ClickRow(view->scenes, 2);
    const TQelObjRef hall = view->scenes->GetRowObject(2);
    const int32_t rowHeight = view->scenes->GetRowHeight();
    const auto walk = [&](QelObjListCtrl* list, const char* name) {
        ASSERT_GT(list->GetCount(false), 1u) << name;
        EXPECT_EQ(list->GetRowHeight(), rowHeight) << name;
        for (int32_t row = int32_t(list->GetCount(false)) - 1; row >= 0; --row) {
            int32_t x = 20, y = row * list->GetRowHeight() + list->GetRowHeight() / 2;
            list->LocalToGlobal(x, y);
            EXPECT_EQ(frame->GetRoot()->GetComponentAt(float(x), float(y)), list) << name << " row " << row;
            ClickRow(list, row);
            TQelObjRef selected;
            EXPECT_TRUE(list->GetSelectedObject(selected) && selected == list->GetRowObject(row))
                << name << " row " << row;
        }
    };
    for (int32_t scheme : {1, 2, 3, 0}) {
        const std::string name = "skinButton" + std::to_string(scheme);
        int32_t x = kWidth - 1;
        for (; x > kWidth - 200; --x)
            if (frame->GetRoot()->GetComponentAt(float(x), float(kHeight - 10))->GetName() == name) break;
        ASSERT_GT(x, kWidth - 200) << name;
        BaseContainer* oldRoot = frame->GetRoot();
        PushClick(x, kHeight - 10);
        ASSERT_TRUE(TurnsUntil([&] { return frame->GetRoot() != oldRoot; })) << name;
        Turns(5);
        int32_t stored = -1;
        EXPECT_TRUE(GetEditorSettings()->ReadInt(u"UI/ColorScheme", stored));
        EXPECT_EQ(stored, scheme);
        EXPECT_EQ(GetRootSkinClass(), "skin" + std::to_string(scheme));
        EXPECT_EQ(CurrentWorkspaceId(), TableId::Scenes);
        view = dynamic_cast<ScenesWorkspace*>(FindShown(
            frame->GetRoot(), [](Component* c) { return dynamic_cast<ScenesWorkspace*>(c) != nullptr; }));
        ASSERT_TRUE(view) << name;
        TQelObjRef shown;
        ASSERT_TRUE(view->scenes->GetSelectedObject(shown));
        EXPECT_EQ(shown, hall) << "the rebuilt view shows the scene it showed";
        walk(view->scenes, "scenes");
        ClickRow(view->scenes, 2);
        walk(view->objects, "objects");
    }
    GetEditorGame()->SetModified(false);
    PushCloseRequest();
    EXPECT_FALSE(Turns(20));
    EXPECT_TRUE(EditorWindowList::Windows().empty());
}

TEST_F(WorkspaceButtons, NavigatingToAPartOfAGameKeyActionShowsItInTheGameWorkspace) {
    TQuelvarineGame& game = *GetEditorGame();
    const TQelObjRef key = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, key, XmlId::ActionActionParts, false);
    frame->NavigateToObject(part, nullptr, "");
    ASSERT_TRUE(Turns(3));
    EXPECT_EQ(CurrentWorkspaceId(), TableId::Game);
    auto* view = dynamic_cast<GameWorkspace*>(
        FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<GameWorkspace*>(c) != nullptr; }));
    ASSERT_TRUE(view);
    EXPECT_EQ(Selection(view->keyActions), key);
    EXPECT_EQ(view->keyActionPage->GetObject(), key);
}

// The scenes, items and interfaces workspaces over the demo, each with a selection made by
// the pointer (a scene, an item, an interface's button), against their golden pictures.
TEST_F(MainWindow, TheScenesItemsAndInterfacesWorkspacesMatchTheirGoldenPictures) {
    InstallAnimationPageFactory([] { return new EditorAnimation; });
    ASSERT_TRUE(Load(MakeDemo()));
    struct Case {
        int32_t workspace;
        const char* golden;
        int32_t row;
    };
    for (const Case& c : {Case{TableId::Scenes, "workspace-scenes.png", 2}, Case{TableId::Objects, "workspace-items.png", 0},
                          Case{TableId::Interfaces, "workspace-interfaces.png", 0}}) {
        frame->SwitchWorkspace(c.workspace);
        frame->GetRoot()->Layout();
        ASSERT_TRUE(Turns(3));
        auto* view = dynamic_cast<DockManager*>(FindShown(frame->GetRoot(), [](Component* component) {
            return dynamic_cast<ScenesWorkspace*>(component) || dynamic_cast<ItemsWorkspace*>(component) ||
                   dynamic_cast<InterfacesWorkspace*>(component);
        }));
        ASSERT_TRUE(view) << c.golden;
        QelObjListCtrl* list = nullptr;
        std::vector<Component*> blanked;
        if (auto* scenes = dynamic_cast<ScenesWorkspace*>(view)) {
            list = scenes->scenes;
            blanked.push_back(scenes->canvas);
        } else if (auto* items = dynamic_cast<ItemsWorkspace*>(view)) {
            list = items->items;
            blanked.push_back(items->spritePage->GetPreview());
        } else if (auto* interfaces = dynamic_cast<InterfacesWorkspace*>(view)) {
            // The demo's one interface, then a button of it.
            list = interfaces->buttons;
            blanked.push_back(interfaces->canvas);
        }
        ASSERT_TRUE(list) << c.golden;
        std::vector<QelObjListCtrl*> clicked{list};
        if (auto* interfaces = dynamic_cast<InterfacesWorkspace*>(view)) clicked = {interfaces->interfaces, list};
        for (QelObjListCtrl* target : clicked) {
            // A click in the middle of the row.
            int32_t x = 20, y = int32_t(target->GetRowHeight() * c.row + target->GetRowHeight() / 2);
            target->LocalToGlobal(x, y);
            PushClick(x, y);
            ASSERT_TRUE(TurnsUntil([&] { return target->GetCurrentRow() == c.row; })) << c.golden;
        }
        if (auto* items = dynamic_cast<ItemsWorkspace*>(view)) {
            ASSERT_TRUE(dynamic_cast<EditorAnimation*>(items->animationPage));
            EXPECT_EQ(items->animationPage->GetObject(),
                      list->GetRowObject(c.row).GetLink(XmlId::ObjectAnimation));
        }
        Turns(30);
        std::vector<uint8_t> rgb = Screenshot();
        for (Component* component : blanked)
            Blank(rgb, kWidth, kHeight, component);
        ExpectMatchesGoldenPng(rgb, kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/" + c.golden,
                               kWidth * kHeight / 200);
    }
}

// The running editor's own graphics set-up draws the scene: the hall chosen in the scenes
// workspace shows its background and objects on the canvas.
TEST_F(MainWindow, TheScenesCanvasDrawsTheChosenSceneWithItsPictures) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQelObjRef hall;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Hall", TableId::Scenes, hall));
    frame->SwitchWorkspace(TableId::Scenes);
    frame->NavigateToObject(hall, nullptr, "");
    auto* view = dynamic_cast<ScenesWorkspace*>(
        FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<ScenesWorkspace*>(c) != nullptr; }));
    ASSERT_TRUE(view);
    // Zoom 1 at the scene's top left, whatever the layout's first fit chose.
    view->canvas->SetView(0, 0, 1.0f);
    Turns(30);
    const std::vector<uint8_t> rgb = Screenshot();
    // The canvas is not one flat colour: the hall's picture is drawn in it.
    const TRectF r = view->canvas->GetRect();
    int32_t left = 0, top = 0;
    view->canvas->LocalToGlobal(left, top);
    ASSERT_GT(r.width, 100);
    ASSERT_GT(r.height, 100);
    std::set<uint32_t> colours;
    for (int32_t y = top + 10; y < top + int32_t(r.height) - 20; y += 7)
        for (int32_t x = left + 10; x < left + int32_t(r.width) - 20; x += 7) {
            const uint8_t* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 10u);
    ExpectMatchesGoldenPng(rgb, kWidth, kHeight, std::string(QEL_TEST_DATA) + "/editor/scenes-canvas-hall.png",
                           kWidth * kHeight / 200);
}
