// The characters workspace over the test game with a hero who owns an outfit with a walk
// animation, an action with a part, a dialog with a part that links an action, a value and a
// condition: the default layout and a saved one, the canvas's dialog area and sprite modes, a
// character choice reaching its first dialog and the outfit tree switching between the outfit
// and animation pages and filling the frame list, the linked action of a dialog part, the
// activation hook and the navigation paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/properties/EditorDialogProperties.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/EditorOutfitProperties.h"
#include "editor/properties/EditorValue.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "editor/workspaces/FramesDataProvider.h"
#include "editor/workspaces/OverlayHandler.h"
#include "files/TSprite.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

using W = CharactersWorkspace;

// Builds the hero's objects, a bare root container and one open workspace before each test. Tests
// reach the workspace through the raw pointer view, which Open sets and Close deletes. The hooks,
// navigation and recording vectors belong to the fixture, so they outlive a Close and carry over
// to a workspace opened again in the same test.
class CharactersWorkspaceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        game.GetGameObject().SetPoint(XmlId::GameWindowResolution, {640, 400}, 0);
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        other =
            game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        other.SetName(TUtf8String("Other"));
        std::vector<TQelObjRef> list;
        // The outfit and its walk animation are not created here: they have to come with the new
        // character, and front() needs a non-empty list. The same vector is used for both calls,
        // so GetLinks must replace its contents. If it appended, front() would still be the outfit
        // and walk would be wrong.
        hero.GetLinks(XmlId::CharacterOutfits, 1, list);
        outfit = list.front();
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 1, list);
        walk = list.front();
        // Three frames with the paths walk0.png to walk2.png give the walk animation a known
        // length; the frame list is later expected to report 3 for it.
        TSpriteList frames(3);
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i].SetPath(TUtf8String(("pictures\\walk" + std::to_string(i) + ".png").c_str()));
        walk.SetSpriteList(XmlId::AnimationSprites, frames, 0);
        talk = game.CreateObject(TableId::Actions, hero, XmlId::CharacterActions, false);
        talkPart = game.CreateObject(TableId::ActionParts, talk, XmlId::ActionActionParts, false);
        dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
        dialogPart = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, false);
        // This part gets no action of its own, so it serves as the counterpart to dialogPart
        // wherever a test needs a part with nothing to show or start.
        secondPart = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, false);
        // This action belongs to dialogPart itself, while talk belongs to the hero and is merely
        // linked from a part later. The two make the difference between an owned and a linked
        // action visible.
        partAction = game.CreateObject(TableId::Actions, dialogPart, XmlId::DialogPartAction, false);
        value = game.CreateObject(TableId::Values, hero, XmlId::CharacterValues, false);
        condition = game.CreateObject(TableId::Conditions, hero, XmlId::CharacterConditions, false);
        root = std::make_unique<BaseContainer>();
        root->SetSize(1600, 1000);
        // The hooks are filled before Open because the workspace is created from them. The fixture
        // never assigns navigation; it passes its address, and the tests that call navigation(...)
        // depend on the workspace having set it through this pointer.
        hooks.navigation = &navigation;
        hooks.objectSelected = [this](const TQelObjRef& object) { activated.push_back(object); };
        hooks.saveLayout = [this](const std::string& text) { saved.push_back(text); };
        Open();
    }
    // The workspace goes first, because Close reaches through root to take the view out of its
    // children. Resetting root earlier would leave Close dereferencing a null pointer.
    void TearDown() override {
        Close();
        root.reset();
        ControlTest::TearDown();
    }
    void Open() {
        view = static_cast<W*>(CreateCharactersWorkspace(hooks));
        // The tree is linked in both directions by hand: the view learns its parent, and the root
        // lists the view as a child. Close undoes the second link. The view then gets the root's
        // full 1600 by 1000 area and is laid out at once, so tests start with a finished
        // arrangement.
        view->SetParent(root.get());
        root->GetChildren().push_back(view);
        view->SetRect({0, 0, 1600, 1000});
        view->Layout();
    }
    void Close() {
        auto& children = root->GetChildren();
        // The view leaves the child list before it is deleted, otherwise root would keep a
        // dangling pointer. Clearing view afterwards lets a test call Open again.
        children.erase(std::remove(children.begin(), children.end(), view), children.end());
        delete view;
        view = nullptr;
    }
    // Calls the toolbar's handler directly with the bitmap of the given button, so no mouse
    // position or event is involved.
    void Click(int32_t button) {
        view->canvasToolbar->OnButtonClicked(view->canvasToolbar->GetButtonBitmap(button));
    }
    // As a click on the character's row selects it.
    void Choose(const TQelObjRef& character) {
        QelObjListCtrl* list = view->characters->GetList();
        // The old selection is cleared first, since toggling a row on would otherwise add to it.
        // The flush then delivers the pending notifications before the caller checks what the
        // choice has changed.
        list->ClearSelection();
        list->ToggleSelection(list->FindRow(character.GetId()), true);
        FlushLinkNotifications();
    }
    // With nothing selected the returned reference stays empty, which the test of the character
    // without dialogs relies on.
    static TQelObjRef Selection(QelObjectList* list) {
        TQelObjRef object;
        list->GetList()->GetSelectedObject(object);
        return object;
    }
    // Finds the container that holds the window with this id and returns the id of that
    // container's front tab. Getting the same id back therefore means the window is docked and in
    // front; an empty string means no container holds it.
    std::string ActiveWindow(const char* id) const {
        DockableContainer* holder = view->GetWindowContainer(id);
        return holder ? holder->GetWindowIds()[size_t(holder->GetActiveWindow())] : "";
    }
    // "name:editField" of the canvas's tools after the pinned graphics tool.
    std::vector<std::string> OtherTools() const {
        std::vector<std::string> names;
        for (TTool* tool : view->canvas->GetTools())
            if (tool != view->graphicsTool)
                names.push_back(WxStringToUtf8(tool->name) + ":" + std::to_string(tool->editFieldId));
        return names;
    }

    TQelObjRef hero, other, outfit, walk, talk, talkPart, dialog, dialogPart, secondPart, partAction, value,
        condition;
    std::unique_ptr<BaseContainer> root;
    W* view = nullptr;
    WorkspaceHooks hooks;
    WorkspaceNavigation navigation;
    // Objects in the order the workspace reported them, so back() is the latest activation.
    std::vector<TQelObjRef> activated;
    std::vector<std::string> saved;
};

TEST_F(CharactersWorkspaceTest, TheDefaultLayoutDocksTheThirteenWindowsAndASavedOneComesBack) {
    for (const char* id :
         {"characters", "outfits", "actions", "commentsets", "dialogs", "interfaces", "properties",
          "dialog_area", "components", "values", "conditions", "editorLinkedAction", "frames"})
        EXPECT_NE(view->GetWindowContainer(id), nullptr) << id;
    EXPECT_EQ(ActiveWindow("outfits"), "outfits");
    EXPECT_EQ(view->GetCenter(), nullptr);
    // Bringing another window to the front before saving lets the round trip cover a change made
    // after opening. The listeners are run by hand so that the saveLayout hook has delivered its
    // text before saved is read.
    view->ShowWindow("frames");
    view->RunLayoutListeners();
    ASSERT_FALSE(saved.empty());
    const std::string layout = saved.back();
    Close();
    // The stored layout has to be in the hooks before Open, as the new workspace is created from
    // them. Saving again must then give exactly the same text.
    hooks.storedLayout = layout;
    Open();
    EXPECT_EQ(view->SaveLayout(), layout);
}

// Walks through the modes in order: area on, sprites on (which drops the area), sprites off, then
// area on and off. The rectangle tool exists only in the area mode, whereas the graphics tool
// stays on the canvas throughout and is merely enabled or disabled.
TEST_F(CharactersWorkspaceTest, TheDialogAreaAndSpriteButtonsExcludeEachOther) {
    const std::string rectangle = "RectangleTool:" + std::to_string(XmlId::CharacterDialogArea);
    TTool* graphics = view->graphicsTool;
    EXPECT_TRUE(graphics->pinned);
    EXPECT_FALSE(graphics->active);
    EXPECT_FALSE(graphics->enabled);
    EXPECT_EQ(view->canvas->GetCanvasWidth(), 0) << "no background picture";
    EXPECT_NE(view->graphicsPanel->GetTool(), nullptr) << "the panel steers the tool";
    Click(W::kDialogArea);
    EXPECT_EQ(OtherTools(), std::vector<std::string>{rectangle});
    EXPECT_FALSE(graphics->enabled);
    EXPECT_TRUE(view->canvas->GetTools().back()->active);
    Click(W::kDialogSprites);
    EXPECT_TRUE(OtherTools().empty());
    EXPECT_FALSE(view->canvasToolbar->IsButtonChecked(W::kDialogArea));
    EXPECT_TRUE(graphics->enabled);
    Click(W::kDialogSprites);
    EXPECT_FALSE(graphics->enabled) << "neither mode leaves the tool added but disabled";
    EXPECT_EQ(view->canvas->GetTools(), std::vector<TTool*>{graphics});
    Click(W::kDialogArea);
    Click(W::kDialogArea);
    EXPECT_TRUE(OtherTools().empty());
    EXPECT_FALSE(view->canvasToolbar->IsButtonChecked(W::kDialogSprites));
    // The resolution frame and the zoom keep the mode.
    Click(W::kDialogArea);
    Click(W::kResolution);
    Click(W::kZoomIn);
    EXPECT_EQ(OtherTools(), std::vector<std::string>{rectangle});
    EXPECT_TRUE(view->canvasToolbar->IsButtonChecked(W::kResolution));
}

TEST_F(CharactersWorkspaceTest, ACharacterReachesItsFirstDialogAndTheOutfitTreeSwitchesThePages) {
    Choose(hero);
    EXPECT_EQ(Selection(view->dialogs), dialog);
    EXPECT_EQ(view->graphicsTool->boundObject, hero);
    EXPECT_FALSE(view->graphicsTool->active) << "no canvas mode is chosen";
    EXPECT_FALSE(view->outfitPage->IsVisible());
    EXPECT_TRUE(view->animationPage->IsVisible());
    // Searched for rather than compared with back(), because choosing the hero also selects his
    // first dialog and other activations may follow his.
    EXPECT_NE(std::find(activated.begin(), activated.end(), hero), activated.end());

    ASSERT_TRUE(view->outfits->GetTree()->SelectObject(walk));
    EXPECT_EQ(view->frames->GetAnimation(), walk);
    EXPECT_EQ(view->frames->GetCount(false), 3u);
    EXPECT_EQ(view->animationPage->GetObject(), walk);
    ASSERT_TRUE(view->outfits->GetTree()->SelectObject(outfit));
    EXPECT_TRUE(view->outfitPage->IsVisible());
    EXPECT_FALSE(view->animationPage->IsVisible());
    EXPECT_EQ(view->outfitPage->GetObject(), outfit);
    EXPECT_EQ(view->frames->GetAnimation(), walk) << "an outfit leaves the frame list";
    EXPECT_EQ(activated.back(), outfit);

    // A character without dialogs selects none; the pages show the empty animation page.
    Choose(other);
    EXPECT_TRUE(Selection(view->dialogs).IsEmpty());
    EXPECT_TRUE(view->animationPage->IsVisible());
    EXPECT_TRUE(view->outfitPage->GetObject().IsEmpty());
}

TEST_F(CharactersWorkspaceTest, ADialogPartShowsItsOwnActionElseItsLinkedOne) {
    Choose(hero);
    ASSERT_TRUE(view->dialogParts->GetTree()->SelectObject(dialogPart));
    EXPECT_EQ(view->linkedActionPage->GetObject(), partAction);
    dialogPart.StoreEmptyLink(XmlId::DialogPartAction, true);
    dialogPart.StoreLink(XmlId::DialogPartLinkedAction, talk, false, true);
    FlushLinkNotifications();
    // Moving to the other part first shows that a part with neither kind of action empties the
    // page. It also makes the return to dialogPart a real change of selection, so the page has to
    // look up the link stored above.
    ASSERT_TRUE(view->dialogParts->GetTree()->SelectObject(secondPart));
    EXPECT_TRUE(view->linkedActionPage->GetObject().IsEmpty());
    ASSERT_TRUE(view->dialogParts->GetTree()->SelectObject(dialogPart));
    EXPECT_EQ(view->linkedActionPage->GetObject(), talk);
}

// The dialog tree's buttons edit through the dialog functions: "+" on a part gives it a
// follow-up dialog holding a first part, shown under the part; moving renumbers the names.
TEST_F(CharactersWorkspaceTest, TheDialogTreeAddsFollowUpPartsAndRenumbersOnMoving) {
    Choose(hero);
    QelObjTreeCtrl* tree = view->dialogParts->GetTree();
    ASSERT_TRUE(tree->SelectObject(dialogPart));
    // The new object depends on the selected tree row: with dialogPart selected, a dialog linked
    // as its next one is created, already holding one part.
    tree->CreateObject();
    FlushLinkNotifications();
    const TQelObjRef next = dialogPart.GetLink(XmlId::DialogPartNextDialog);
    ASSERT_TRUE(next.IsSet());
    std::vector<TQelObjRef> inner;
    next.GetLinks(XmlId::DialogDialogParts, 1, inner);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_TRUE(tree->SelectObject(inner.front()));

    ASSERT_TRUE(tree->SelectObject(dialogPart));
    tree->MoveDown();
    FlushLinkNotifications();
    std::vector<TQelObjRef> parts;
    dialog.GetLinks(XmlId::DialogDialogParts, 1, parts);
    ASSERT_EQ(parts.size(), 2u);
    // The dialog began with dialogPart before secondPart, so one step down leaves secondPart at
    // index 0 and dialogPart at index 1.
    EXPECT_EQ(parts[1], dialogPart);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with "1." and any other name gives npos.
    EXPECT_EQ(parts[0].GetName().ToStdString().rfind("1.", 0), 0u) << parts[0].GetName().ToStdString();
    EXPECT_EQ(dialogPart.GetName().ToStdString().rfind("2.", 0), 0u) << dialogPart.GetName().ToStdString();
}

TEST_F(CharactersWorkspaceTest, NavigationSelectsFromTheCharacterDown) {
    navigation({hero}, nullptr, "");
    EXPECT_EQ(Selection(view->dialogs), dialog) << "a navigated character shows its first dialog too";
    // A path runs from the innermost object out to its character: the action part, then its
    // action, then the hero. Selection works from the far end, so character and action must both
    // be selected afterwards.
    navigation({talkPart, talk, hero}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(Selection(view->characters), hero);
    EXPECT_EQ(Selection(view->actions), talk);
    EXPECT_EQ(ActiveWindow("actions"), "actions");
    EXPECT_EQ(view->actionPage->GetObject(), talk);

    const struct {
        std::vector<TQelObjRef> path;
        const char* window;
        // A pointer to a workspace member that is itself a list pointer. It is resolved with
        // view->* inside the loop, so the table names the lists without reading them from the view
        // beforehand.
        QelObjectList* W::*list;
        TQelObjRef selected;
    } cases[] = {
        {{value, hero}, "values", &W::values, value},
        {{condition, hero}, "conditions", &W::conditions, condition},
        {{dialog, hero}, "dialogs", &W::dialogs, dialog},
    };
    for (const auto& c : cases) {
        navigation(c.path, nullptr, "");
        FlushLinkNotifications();
        EXPECT_EQ(Selection(view->*c.list), c.selected) << c.window;
        EXPECT_EQ(ActiveWindow(c.window), c.window);
    }
    navigation({walk, outfit, hero}, nullptr, "");
    EXPECT_EQ(view->outfits->GetTree()->GetSelectedObject(), walk);
    EXPECT_EQ(ActiveWindow("outfits"), "outfits");
    navigation({dialogPart, dialog, hero}, nullptr, "");
    EXPECT_EQ(view->dialogParts->GetTree()->GetSelectedObject(), dialogPart);

    // A chain whose outermost object is no character changes nothing.
    navigation({door, hall}, nullptr, "");
    EXPECT_EQ(Selection(view->characters), hero);
}

// Under a window's root the value and condition pages float beside their lists and the dialog
// page toggles by its button; the overlays go with the workspace.
TEST_F(CharactersWorkspaceTest, TheOverlaysFloatOverTheRootAndGoWithTheWorkspace) {
    ASSERT_EQ(GetCurrentRoot(), root.get());
    ASSERT_NE(view->valueOverlay, nullptr);
    ASSERT_NE(view->conditionOverlay, nullptr);
    ASSERT_NE(view->dialogOverlay, nullptr);
    for (OverlayHandler* overlay : {view->valueOverlay, view->conditionOverlay, view->dialogOverlay}) {
        EXPECT_TRUE(root->HasLayer(overlay));
        EXPECT_FALSE(overlay->IsVisible());
    }
    Choose(hero);
    EXPECT_EQ(view->dialogPage->GetObject(), dialog);
    // Runs the button's click callbacks directly. The first round must show the dialog page's
    // overlay and the second must hide it again.
    for (const auto& callback : view->dialogPropertiesButton->clickCallbacks)
        callback();
    EXPECT_TRUE(view->dialogOverlay->IsVisible());
    for (const auto& callback : view->dialogPropertiesButton->clickCallbacks)
        callback();
    EXPECT_FALSE(view->dialogOverlay->IsVisible());
    view->values->GetList()->SelectObject(value);
    FlushLinkNotifications();
    EXPECT_EQ(view->valuePage->GetObject(), value);
    // The address is kept because Close sets view to null. Afterwards it serves purely as a key
    // for asking root about its layers, and the test does not dereference it.
    OverlayHandler* overlay = view->valueOverlay;
    Close();
    EXPECT_FALSE(root->HasLayer(overlay));
}

// A path through a dialog part down to the action it starts opens that action from the dialog
// part page; an action the page does not show is not opened.
TEST_F(CharactersWorkspaceTest, NavigationThroughADialogPartOpensTheActionItStarts) {
    std::vector<TQelObjRef> opened;
    // The opener is static, so it outlasts this test, and it captures the local vector by
    // reference. It must be reset before the vector goes out of scope. The checks here are EXPECT
    // ones for that reason to hold: a failing ASSERT would return before the reset.
    QelActionLinkCtrl::SetActionDialogOpener(
        [&opened](BaseContainer*, const TQelObjRef& action, const std::string&) { opened.push_back(action); });
    navigation({partAction, dialogPart, dialog, hero}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(view->dialogParts->GetTree()->GetSelectedObject(), dialogPart);
    EXPECT_EQ(ActiveWindow("dialogs"), "dialogs");
    EXPECT_EQ(opened, std::vector<TQelObjRef>{partAction});
    // The second part neither owns nor links talk, so the part is still a valid target but no
    // action opens, and the count stays at the 1 from the first navigation.
    navigation({talk, secondPart, dialog, hero}, nullptr, "");
    EXPECT_EQ(opened.size(), 1u);
    QelActionLinkCtrl::SetActionDialogOpener(nullptr);
}

} // namespace
