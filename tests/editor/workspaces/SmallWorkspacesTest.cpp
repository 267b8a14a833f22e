// The cursors, fonts and game workspaces over the test game: the animation page maker that the
// animation subsystem installs (a plain page while none is), a cursor's two animations in
// their pages, the font page and canvas following the font list with the font tool on it,
// activation hooks, saved and unsaved layouts, and navigation paths to cursors, fonts and the
// game's key, start and mouse actions.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/QelEditor.h"
#include "editor/properties/EditorFontProperties.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/CursorsWorkspace.h"
#include "editor/workspaces/FontsWorkspace.h"
#include "editor/workspaces/GameWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// What an installed animation page maker hands out: it records its parameters.
class RecordingAnimationPage : public QelEditor {
public:
    // Keeps the calls in order as "name=value", so a test can compare both the content and the
    // number of parameters set.
    void SetParameter(const wxString& name, const wxString& value) override {
        parameters.push_back(WxStringToUtf8(name) + "=" + WxStringToUtf8(value));
    }
    std::vector<std::string> parameters;
};

// Holds one open workspace at a time inside a root container and stands in for the rest of the
// editor: it calls the workspace through navigation and records what comes back through the hooks
// in activated and saved.
class SmallWorkspacesTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        root = std::make_unique<BaseContainer>();
        root->SetSize(1600, 1000);
        // The workspace gets the address of this member and fills it in, so navigation can be
        // called only after Open.
        hooks.navigation = &navigation;
        hooks.objectSelected = [this](const TQelObjRef& object) { activated.push_back(object); };
        hooks.saveLayout = [this](const std::string& text) { saved.push_back(text); };
    }
    void TearDown() override {
        // The page maker and the dialog opener outlive a single test, and their lambdas refer to a
        // test's locals or to the fixture, so both are reset first. Then the view goes before the
        // root that holds it, and the base fixture comes last.
        InstallAnimationPageFactory(nullptr);
        QelActionLinkCtrl::SetActionDialogOpener(nullptr);
        Close();
        root.reset();
        ControlTest::TearDown();
    }
    // Replaces the open workspace, so pointers from an earlier Open are dangling afterwards. The
    // hooks are read at creation, which means a change such as storedLayout has to be made before
    // the call. The cast is unchecked: View must be the type that create really builds.
    template <class View> View* Open(DockManager* (*create)(const WorkspaceHooks&)) {
        Close();
        view = create(hooks);
        view->SetParent(root.get());
        root->GetChildren().push_back(view);
        view->SetRect({0, 0, 1600, 1000});
        view->Layout();
        return static_cast<View*>(view);
    }
    // Takes the view out of the root's children before deleting it, so the root keeps no dangling
    // pointer. With no view open it does nothing, which lets Open and TearDown call it freely.
    void Close() {
        if (!view) return;
        auto& children = root->GetChildren();
        children.erase(std::remove(children.begin(), children.end(), view), children.end());
        delete view;
        view = nullptr;
    }
    // Gives the front window of the container that holds id, not of the whole workspace, so a
    // result equal to id means that window is in front. An id without a container gives an empty
    // string.
    std::string ActiveWindow(const char* id) const {
        DockableContainer* holder = view->GetWindowContainer(id);
        return holder ? holder->GetWindowIds()[size_t(holder->GetActiveWindow())] : "";
    }
    static TQelObjRef Selection(QelObjectList* list) {
        TQelObjRef object;
        list->GetList()->GetSelectedObject(object);
        return object;
    }

    std::unique_ptr<BaseContainer> root;
    // Owned by the fixture although the root lists it as a child; Close deletes it.
    DockManager* view = nullptr;
    WorkspaceHooks hooks;
    WorkspaceNavigation navigation;
    std::vector<TQelObjRef> activated;
    std::vector<std::string> saved;
};

TEST_F(SmallWorkspacesTest, TheAnimationPagesComeFromTheInstalledMakerElsePlainPages) {
    QelEditor* plain = CreateAnimationPage();
    // With no maker installed the result is still a page, just a bare one without children. The
    // caller owns it.
    EXPECT_EQ(dynamic_cast<RecordingAnimationPage*>(plain), nullptr);
    EXPECT_EQ(plain->GetChildren().size(), 0u);
    delete plain;
    int32_t made = 0;
    // The lambda holds a reference to made, so it must not stay installed beyond this test; it is
    // replaced below and cleared in TearDown.
    InstallAnimationPageFactory([&made]() -> QelEditor* {
        ++made;
        return new RecordingAnimationPage;
    });
    auto* cursors = Open<CursorsWorkspace>(CreateCursorsWorkspace);
    // One page each for the active and the inactive animation, made while the workspace is built.
    EXPECT_EQ(made, 2);
    for (QelEditor* page : {cursors->activePage, cursors->inactivePage}) {
        auto* recording = dynamic_cast<RecordingAnimationPage*>(page);
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->parameters, std::vector<std::string>{"ShowAnimationCenter=true"});
    }
    // A maker that makes nothing leaves the plain page.
    InstallAnimationPageFactory([]() -> QelEditor* { return nullptr; });
    QelEditor* fallback = CreateAnimationPage();
    EXPECT_NE(fallback, nullptr);
    delete fallback;
}

TEST_F(SmallWorkspacesTest, ACursorShowsItsTwoAnimationsAndNavigationSelectsIt) {
    const TQelObjRef arrow =
        game.CreateObject(TableId::Cursors, game.GetGameObject(), XmlId::GameCursors, false);
    const TQelObjRef hand =
        game.CreateObject(TableId::Cursors, game.GetGameObject(), XmlId::GameCursors, false);
    const TQelObjRef inactive =
        game.CreateObject(TableId::Animations, arrow, XmlId::CursorInactiveAnimation, false);
    // The arrow has an active link that points to nothing, while its inactive link has an
    // animation, so the two pages must be filled independently.
    arrow.StoreEmptyLink(XmlId::CursorActiveAnimation, false);
    const TQelObjRef handActive =
        game.CreateObject(TableId::Animations, hand, XmlId::CursorActiveAnimation, false);
    auto* cursors = Open<CursorsWorkspace>(CreateCursorsWorkspace);
    for (const char* id : {"cursors", "active_ani", "inactive_ani"})
        EXPECT_NE(cursors->GetWindowContainer(id), nullptr) << id;
    cursors->cursors->GetList()->SelectObject(arrow);
    EXPECT_TRUE(cursors->activePage->GetObject().IsEmpty()) << "an empty link gives an empty page";
    EXPECT_EQ(cursors->inactivePage->GetObject(), inactive);
    EXPECT_EQ(activated, std::vector<TQelObjRef>{arrow});

    // A navigation chain runs from the innermost object outwards. The cursor is the second entry
    // here, so the workspace has to find it behind its animation.
    navigation({handActive, hand}, nullptr, "");
    EXPECT_EQ(Selection(cursors->cursors), hand);
    EXPECT_EQ(cursors->activePage->GetObject(), handActive);
    // The last cursor's animations stay while none is selected.
    cursors->cursors->GetList()->ClearSelection();
    EXPECT_EQ(cursors->activePage->GetObject(), handActive);
    const TQelObjRef font =
        game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
    navigation({font}, nullptr, "");
    EXPECT_EQ(Selection(cursors->cursors), hand);
    cursors->ShowWindow("inactive_ani");
    cursors->RunLayoutListeners();
    // A single save in the whole test: selecting and navigating before the window was shown stored
    // no layout.
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(SmallWorkspacesTest, TheFontPageAndCanvasFollowTheListWithTheFontToolOnIt) {
    const TQelObjRef font =
        game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
    auto* fonts = Open<FontsWorkspace>(CreateFontsWorkspace);
    ASSERT_NE(fonts->fontTool, nullptr);
    EXPECT_EQ(fonts->fontTool->name, u"FontsTool");
    EXPECT_TRUE(fonts->fontTool->pinned);
    EXPECT_EQ(fonts->fontTool->editFieldId, XmlId::FontLetters);
    // The font tool is the canvas's one tool, and it edits the letters field set on it above.
    EXPECT_EQ(fonts->canvas->GetTools(), std::vector<TTool*>{fonts->fontTool});
    EXPECT_NE(fonts->GetCenter(), nullptr);
    for (const char* id : {"fonts", "settings"})
        EXPECT_NE(fonts->GetWindowContainer(id), nullptr) << id;
    navigation({font}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(Selection(fonts->fonts), font);
    EXPECT_EQ(fonts->fontPage->GetObject(), font);
    EXPECT_EQ(fonts->canvas->GetCurrentObject(), font);
    // Selecting through navigation reports the font to the objectSelected hook just as a selection
    // in the list does, and once, not again for the page or the canvas.
    EXPECT_EQ(activated, std::vector<TQelObjRef>{font});
    // A cursor chain does nothing here.
    const TQelObjRef arrow =
        game.CreateObject(TableId::Cursors, game.GetGameObject(), XmlId::GameCursors, false);
    navigation({arrow}, nullptr, "");
    EXPECT_EQ(Selection(fonts->fonts), font);
    fonts->ShowWindow("settings");
    fonts->RunLayoutListeners();
    ASSERT_EQ(saved.size(), 1u);
    // Has to be set before the workspace is opened again. Saving the rebuilt workspace must then
    // give back the same text, so a layout survives the round trip unchanged.
    hooks.storedLayout = saved.back();
    fonts = Open<FontsWorkspace>(CreateFontsWorkspace);
    EXPECT_EQ(fonts->SaveLayout(), saved.back());
}

// Adds a key action with a part, a right-click action and a start action to the game before
// opening the workspace, so its pages are built with the actions in place.
class GameWorkspaceTest : public SmallWorkspacesTest {
protected:
    void SetUp() override {
        SmallWorkspacesTest::SetUp();
        const TQelObjRef gameObject = game.GetGameObject();
        keyAction = game.CreateObject(TableId::Actions, gameObject, XmlId::GameActions, false);
        keyPart = game.CreateObject(TableId::ActionParts, keyAction, XmlId::ActionActionParts, false);
        rightClick = game.CreateObject(TableId::Actions, gameObject, XmlId::GameRightClickAction, false);
        start = game.CreateObject(TableId::Actions, gameObject, XmlId::GameStartAction, false);
        // Records the action instead of showing a dialog, which would need a user to close it. It
        // captures the fixture, so the base TearDown has to remove it.
        QelActionLinkCtrl::SetActionDialogOpener([this](BaseContainer*, const TQelObjRef& action,
                                                        const std::string&) { opened.push_back(action); });
        workspace = Open<GameWorkspace>(CreateGameWorkspace);
    }

    TQelObjRef keyAction, keyPart, rightClick, start;
    std::vector<TQelObjRef> opened;
    GameWorkspace* workspace = nullptr;
};

TEST_F(GameWorkspaceTest, NavigationBringsTheActionsWindowToTheFront) {
    EXPECT_EQ(workspace->GetName(), "game");
    const TQelObjRef gameObject = game.GetGameObject();
    // The chain ends at the game, and the entry just before it decides the window: here keyAction,
    // with its part further in. The part itself is neither selected nor shown.
    navigation({keyPart, keyAction, gameObject}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(ActiveWindow("key_properties"), "key_properties");
    EXPECT_EQ(Selection(workspace->keyActions), keyAction);
    EXPECT_EQ(workspace->keyActionPage->GetObject(), keyAction);

    navigation({rightClick, gameObject}, nullptr, "");
    EXPECT_EQ(ActiveWindow("mouse_properties"), "mouse_properties");
    // The list holds the right-click action alone, so navigating to the key action opened no
    // dialog; that one is shown in its page instead.
    EXPECT_EQ(opened, std::vector<TQelObjRef>{rightClick});
    navigation({start, gameObject}, nullptr, "");
    EXPECT_EQ(ActiveWindow("game_properties"), "game_properties");
    EXPECT_EQ(opened.back(), start);

    // Not the game at the top, or no action below it: nothing.
    const size_t before = opened.size();
    // The three chains fail in different ways: the first lacks the game at its end, the second has
    // the game but a hall below it rather than an action, and the third has neither.
    navigation({start}, nullptr, "");
    navigation({hall, gameObject}, nullptr, "");
    navigation({door, hall}, nullptr, "");
    EXPECT_EQ(opened.size(), before);
    EXPECT_EQ(ActiveWindow("game_properties"), "game_properties");
}

TEST_F(GameWorkspaceTest, EveryBuildStartsFromTheDefaultArrangement) {
    // The five windows share one container as tabs, which is why bringing one to the front hides
    // the others.
    for (const char* id : {"game_properties", "mouse_properties", "key_properties", "game_info", "game_comp"})
        EXPECT_EQ(workspace->GetWindowContainer(id), workspace->GetWindowContainer("game_properties")) << id;
    // Taken before the rearrangement below, so it describes the default arrangement.
    const std::string first = workspace->SaveLayout();
    workspace->ShowWindow("game_comp");
    workspace->RunLayoutListeners();
    EXPECT_TRUE(saved.empty()) << "rearrangements are not stored";
    // Unlike the fonts workspace, this one ignores a stored layout: the rebuilt workspace matches
    // first, neither this text nor the arrangement with "game_comp" in front.
    hooks.storedLayout = "{\"stored\":1}";
    workspace = Open<GameWorkspace>(CreateGameWorkspace);
    EXPECT_EQ(workspace->SaveLayout(), first);
}

} // namespace
