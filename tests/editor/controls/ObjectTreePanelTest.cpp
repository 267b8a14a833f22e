// The object tree panel: its buttons follow the selected node of the tree, run the tree's
// commands, and its search box shows, searches and hides.
#include "ControlTestGame.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/WidgetCallbacks.h"

namespace {

// Fixture with a character, the first outfit found under it and that outfit's first walk
// animation. Walk is a node that can be deleted and moved, and its parent node in the tree is a
// group that can only create. The tests play these two kinds of node against each other.
class ObjectTreePanel : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        std::vector<TQelObjRef> outfits;
        // Outfit and walk are not created here but read back from the new character, so creating
        // it must supply both. The assertions guard the front() calls; a fatal failure in SetUp
        // also keeps the test body from running.
        hero.GetLinks(XmlId::CharacterOutfits, 1, outfits);
        ASSERT_FALSE(outfits.empty());
        outfit = outfits.front();
        std::vector<TQelObjRef> walks;
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
        ASSERT_FALSE(walks.empty());
        walk = walks.front();
        // The search test types this name in another case and expects exactly one match in it.
        walk.SetName(TUtf8String("Walk"));
    }

    // Add, delete, move up, move down, search.
    static std::vector<bool> Enabled(const QelObjectTree& panel) {
        std::vector<bool> states;
        // The order of this list fixes the meaning of each place in the expected vectors: {true,
        // false, false, false, true} is add and search on, delete and both moves off.
        for (int32_t id : {panel.GetAddButton(), panel.GetDeleteButton(), panel.GetMoveUpButton(),
                           panel.GetMoveDownButton(), panel.GetSearchButton()})
            states.push_back(panel.GetToolbar()->GetButtonBitmap(id)->IsEnabled());
        return states;
    }
    static void Click(QelObjectTree& panel, int32_t button) {
        // The button's callbacks are run directly, without a mouse event. Flushing afterwards
        // delivers the pending link changes, so that a test can look up a node made by the click
        // at once, as SelectObject(added) does.
        RunClickCallbacks(panel.GetToolbar()->GetButtonCallbacks(button));
        FlushLinkNotifications();
    }

    TQelObjRef hero, outfit, walk;
};

using ObjectTreePanelStates = std::vector<bool>;

TEST_F(ObjectTreePanel, StartsWithOnlySearchEnabledAndEnablesFollowTheirButtons) {
    QelObjectTree* panel = Place(new QelObjectTree());
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{false, false, false, false, true}));
    EXPECT_FALSE(panel->GetSearchBox()->IsVisible());
    // This call covers the four object buttons in both directions; search stays on whatever is
    // passed.
    panel->EnableButtons(true);
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{true, true, true, true, true}));
    panel->EnableButtons(false);
    panel->EnableCreate(true);
    // Delete also governs the two move buttons. After add is switched on alone, this leaves only
    // add and search, and EnableDelete(true) below brings back three buttons with one call.
    panel->EnableDelete(false);
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{true, false, false, false, true}));
    // Renaming has no button in this toolbar, so neither value may change a state.
    for (bool on : {true, false}) {
        panel->EnableRename(on);
        EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{true, false, false, false, true}));
    }
    panel->EnableDelete(true);
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{true, true, true, true, true}));
}

TEST_F(ObjectTreePanel, SelectionContextsAndTheModelAreTheTrees) {
    QelObjectTree* panel = Place(new QelObjectTree());
    // The addresses are compared, so the panel must hand out the tree's own selections and not
    // copies. Only 0 and 1 are valid; an index on either side of them gives null.
    EXPECT_EQ(panel->GetSelectionContext(0), &panel->GetTree()->GetPrimarySelection());
    EXPECT_EQ(panel->GetSelectionContext(1), &panel->GetTree()->GetSecondarySelection());
    EXPECT_EQ(panel->GetSelectionContext(2), nullptr);
    EXPECT_EQ(panel->GetSelectionContext(-1), nullptr);
    EXPECT_TRUE(panel->SetModel(u"OutfitAnimations"));
    // Only the first call sets a model. A second one returns false and must leave the tree as it
    // was.
    EXPECT_FALSE(panel->SetModel(u"DialogParts"));
    panel->GetTree()->SetObject(hero);
    // The first model stays: the outfit tree shows the walk animation.
    EXPECT_NE(FindObjectItem(*panel->GetTree(), walk), nullptr);
}

TEST_F(ObjectTreePanel, TheSelectedNodeSwitchesTheObjectButtonsAndARebuildSwitchesThemOff) {
    QelObjectTree* panel = Place(new QelObjectTree());
    panel->SetModel(u"OutfitAnimations");
    QelObjTreeCtrl& tree = *panel->GetTree();
    tree.SetObject(hero);
    // An animation cannot create, but the group above it can; it can be deleted and moved.
    ASSERT_TRUE(tree.SelectObject(walk));
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{true, true, true, true, true}));
    // The walk group creates animations and is neither deleted nor moved.
    tree.SelectItem(FindObjectItem(tree, walk)->parent);
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{true, false, false, false, true}));
    // Add was on for the group just before, so this shows that a rebuild really switches it off.
    // The panel is back to the state it has before a node is selected.
    tree.Rebuild();
    EXPECT_EQ(Enabled(*panel), (ObjectTreePanelStates{false, false, false, false, true}));
}

TEST_F(ObjectTreePanel, TheObjectButtonsRunTheTreesCommands) {
    QelObjectTree* panel = Place(new QelObjectTree());
    panel->SetModel(u"OutfitAnimations");
    QelObjTreeCtrl& tree = *panel->GetTree();
    tree.SetObject(hero);
    // The links are read again on every call, so each expectation sees the outfit as it is after
    // the latest click and not an earlier copy.
    const auto walks = [&] {
        std::vector<TQelObjRef> links;
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 1, links);
        return links;
    };
    const size_t before = walks().size();
    // Add works on the selected node, so the group is selected first; the new animation then lands
    // at the end of its list.
    tree.SelectItem(FindObjectItem(tree, walk)->parent);
    Click(*panel, panel->GetAddButton());
    ASSERT_EQ(walks().size(), before + 1);
    const TQelObjRef added = walks().back();
    ASSERT_TRUE(tree.SelectObject(added));
    // With one walk at the start, the new one sits at index 1, moves up to 0 and down again to 1.
    // It is selected only once, so the selection has to follow it through both moves for the
    // delete click to hit the right animation.
    Click(*panel, panel->GetMoveUpButton());
    EXPECT_EQ(walks()[before - 1], added);
    Click(*panel, panel->GetMoveDownButton());
    EXPECT_EQ(walks()[before], added);
    Click(*panel, panel->GetDeleteButton());
    EXPECT_EQ(walks().size(), before);
}

TEST_F(ObjectTreePanel, TheSearchButtonShowsTheBoxAndHidingItEndsTheSearchButKeepsTheText) {
    QelObjectTree* panel = Place(new QelObjectTree());
    panel->SetModel(u"OutfitAnimations");
    QelObjTreeCtrl& tree = *panel->GetTree();
    tree.SetObject(hero);
    TextBox& box = *panel->GetSearchBox();
    Click(*panel, panel->GetSearchButton());
    EXPECT_TRUE(box.IsVisible());
    EXPECT_TRUE(box.HasFocus());
    // The fixture's name is "Walk", so one match for this text shows that the search ignores case.
    box.SetText("wALK");
    RunClickCallbacks(box.textChangedCallbacks); // as every edit of the box does
    // The same pointer is used again after the box is hidden, so ending the search must not
    // rebuild the nodes.
    TreeItem* item = FindObjectItem(tree, walk);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tree.GetMatchRanges(item).size(), 1u);
    // The same button hides the box again. The text stays for the next search, but the marks in
    // the tree must go, or they would belong to a search that is no longer shown.
    Click(*panel, panel->GetSearchButton());
    EXPECT_FALSE(box.IsVisible());
    EXPECT_EQ(box.GetText(), "wALK");
    EXPECT_TRUE(tree.GetMatchRanges(item).empty());
}

} // namespace
