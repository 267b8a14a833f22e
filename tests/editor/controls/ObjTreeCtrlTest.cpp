// The object tree control: choosing its model, the contexts its selections go to, the
// expansion it remembers for every tree, and its search.
#include "ControlTestGame.h"
#include "TreeRowsCheck.h"
#include "data/model/DataTypeCode.h"
#include "editor/controls/ExpandedObjectSet.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "gui/core/BaseContainer.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Fixture with a character and the outfit and walk animation that creating it brings along. The
// trees under test are made by the tests, so several can show the same character. A failed
// assertion in SetUp keeps the test body from running, so hero, outfit and walk are set in each
// test that runs.
class ObjTree : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        std::vector<TQelObjRef> outfits;
        hero.GetLinks(XmlId::CharacterOutfits, 1, outfits);
        ASSERT_FALSE(outfits.empty()) << "a new character comes with an outfit";
        outfit = outfits.front();
        std::vector<TQelObjRef> walks;
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
        ASSERT_FALSE(walks.empty());
        walk = walks.front();
    }
    TreeItem* ItemOf(QelObjTreeCtrl& tree, const TQelObjRef& object) { return FindObjectItem(tree, object); }

    TQelObjRef hero, outfit, walk;
};

// The name is compared with its case, and a refused name does not use up the one choice: the third
// call still succeeds after two failures. The fourth is refused although its name is a valid one.
TEST_F(ObjTree, TheModelIsChosenOnceByItsExactName) {
    QelObjTreeCtrl tree;
    LogRecorder log(LOG_WARNING);
    EXPECT_FALSE(tree.SetModel(u"outfitAnimations"));
    EXPECT_FALSE(tree.SetModel(u"Nothing"));
    EXPECT_TRUE(tree.SetModel(u"OutfitAnimations"));
    EXPECT_FALSE(tree.SetModel(u"DialogParts"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"The model \"outfitAnimations\" is not supported.",
                                                     "The model \"Nothing\" is not supported.",
                                                     "Model for object tree is already set."}));
    tree.SetObject(hero);
    EXPECT_NE(ItemOf(tree, walk), nullptr);
    // The root object's deletion empties the tree.
    ASSERT_TRUE(Run("deleteObject(" + Ref(hero) + ")"));
    // The tree learns of the deletion through the link notifications, so its root item and root
    // object are checked after the flush.
    FlushLinkNotifications();
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_TRUE(tree.GetRootObject().IsEmpty());
}

TEST_F(ObjTree, OutfitsGoToTheSecondaryContextAndAnimationsToThePrimary) {
    QelObjTreeCtrl tree;
    tree.SetModel(u"OutfitAnimations");
    tree.SetObject(hero);
    ASSERT_TRUE(tree.SelectObject(outfit));
    EXPECT_EQ(tree.GetSecondarySelection().GetSelection(), outfit);
    // Passes when the primary context has no selection set as well as when it holds an empty one.
    EXPECT_FALSE(tree.GetPrimarySelection().GetSelection().IsSet() &&
                 !tree.GetPrimarySelection().GetSelection().IsEmpty());
    ASSERT_TRUE(tree.SelectObject(walk));
    EXPECT_EQ(tree.GetPrimarySelection().GetSelection(), walk);
    EXPECT_EQ(tree.GetSelectedObject(), walk);
    // A group item publishes nothing but belongs to its outfit.
    tree.SelectItem(ItemOf(tree, outfit)->children[0]);
    // The group item resolves to its outfit here, while both contexts end up empty, including the
    // primary one that held the walk animation a moment ago. GetSelectedObject therefore cannot be
    // replaced by reading the contexts.
    EXPECT_EQ(tree.GetSelectedObject(), outfit);
    EXPECT_TRUE(tree.GetPrimarySelection().GetSelection().IsEmpty());
    EXPECT_TRUE(tree.GetSecondarySelection().GetSelection().IsEmpty());
}

TEST_F(ObjTree, AnOutfitTheUserExpandedStaysExpandedInEveryTree) {
    QelObjTreeCtrl tree;
    tree.SetModel(u"OutfitAnimations");
    // Has to come before SetObject, which creates the items. With it the outfit's item starts
    // collapsed, so a later expanded state can only come from the remembered set.
    tree.SetExpandAll(false);
    tree.SetObject(hero);
    TreeItem* item = ItemOf(tree, outfit);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->expanded);
    // The handlers are called directly, as the view would on a user's expansion. They record the
    // outfit's id in a set that is shared by the trees, not kept in this one.
    for (const auto& expanding : tree.OnItemExpanding)
        expanding(item);
    EXPECT_TRUE(IsInExpandedObjectSet(outfit.GetId()));

    QelObjTreeCtrl other;
    other.SetModel(u"OutfitAnimations");
    other.SetExpandAll(false);
    other.SetObject(hero);
    // The second tree was filled after the id was recorded, so its item is created expanded
    // although nobody touched it there.
    EXPECT_TRUE(ItemOf(other, outfit)->expanded);
    for (const auto& collapsing : other.OnItemCollapsing)
        collapsing(ItemOf(other, outfit));
    // The rebuild makes the tree consult the set again, from which the collapse has removed the
    // outfit. The item is looked up afresh instead of being kept across the rebuild.
    other.Rebuild();
    EXPECT_FALSE(ItemOf(other, outfit)->expanded);
}

TEST_F(ObjTree, TheObjectUnderThePointerIsTheItemsObject) {
    BaseContainer window;
    window.SetRect({0, 0, 800, 600});
    auto* tree = new QelObjTreeCtrl;
    Adopt(window, tree);
    // The tree covers x from 100 to 400 and y from 50 to 550 in the window. The probe at x 150 is
    // inside it, and so is the later one at y 540, which therefore tests the tree's empty part and
    // not the bare window.
    tree->SetRect({100, 50, 300, 500});
    tree->SetModel(u"OutfitAnimations");
    tree->SetObject(hero);
    TreeItem* item = ItemOf(*tree, walk);
    // GetItemY counts from the top of the tree, while the lookup takes window coordinates, so 50
    // is added to it below. One more pixel puts the point inside the row instead of on its edge.
    const int32_t top = tree->GetItemY(item);
    ASSERT_GE(top, 0);
    TRectF rect;
    EXPECT_EQ(GetObjectAtPoint(&window, 150, float(50 + top + 1), rect), walk);
    EXPECT_EQ(rect.y, float(50 + top));
    // The rectangle spans the whole width of the tree, not just the item's text.
    EXPECT_EQ(rect.width, 300);
    // The empty space below the items shows nothing.
    EXPECT_EQ(GetObjectAtPoint(&window, 150, 540, rect), TQelObjRef());
}

TEST_F(ObjTree, SearchKeepsMatchesAndTheirGroupsAndMarksEveryPlace) {
    QelObjTreeCtrl tree;
    tree.SetModel(u"OutfitAnimations");
    tree.SetObject(hero);
    ASSERT_TRUE(Run("setName(" + Ref(walk) + ",'xAbyAB')"));
    FlushLinkNotifications();
    // The search ignores case. In xAbyAB it finds Ab at 1 to 3 and AB at 4 to 6, where the end is
    // the position after the last matching character.
    tree.SetSearchText("ab");
    TreeItem* item = ItemOf(tree, walk);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->shown);
    const auto& ranges = tree.GetMatchRanges(item);
    // Must stop the test on a mismatch, because the two ranges are indexed right after it.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 1);
    EXPECT_EQ(ranges[0].end, 3);
    EXPECT_EQ(ranges[1].start, 4);
    EXPECT_EQ(ranges[1].end, 6);
    EXPECT_TRUE(item->parent->shown && item->parent->expanded) << "its group stays open";
    // The groups follow the model's fixed order, in which the talk group is the third child of an
    // outfit. It has no animation that matches.
    TreeItem* talkGroup = ItemOf(tree, outfit)->children[2];
    EXPECT_FALSE(talkGroup->shown) << "a group without matches is hidden";

    // A rebuild applies the search again; clearing it shows everything.
    tree.Rebuild();
    EXPECT_EQ(tree.GetMatchRanges(ItemOf(tree, walk)).size(), 2u);
    tree.SetSearchText("");
    EXPECT_TRUE(ItemOf(tree, outfit)->children[2]->shown);
    EXPECT_TRUE(tree.GetMatchRanges(ItemOf(tree, walk)).empty());
}

// Compares the rows the view keeps with the items' shown and expanded flags after each change of
// the search. A search that updates the flags but not the rows would fail here.
TEST_F(ObjTree, TheRowsFollowTheSearchesFlags) {
    QelObjTreeCtrl tree;
    tree.SetModel(u"OutfitAnimations");
    tree.SetObject(hero);
    ASSERT_TRUE(Run("setName(" + Ref(walk) + ",'xAbyAB')"));
    FlushLinkNotifications();
    tree.ExpandAll();
    tree.Fit();
    ExpectRowsOfTheItems(tree);
    // The texts narrow the full tree, hide everything, show everything again and narrow once more,
    // so the rows have to shrink and grow from each of these states.
    for (const char* text : {"ab", "nothing matches", "", "ab"}) {
        SCOPED_TRACE(text);
        tree.SetSearchText(text);
        ExpectRowsOfTheItems(tree);
    }
    // The search for ab is still active, so the rebuilt rows must be the filtered ones.
    tree.Rebuild();
    ExpectRowsOfTheItems(tree);
}

} // namespace

namespace {

// Adds a filled tree to the fixture. The queue is cleared last, so the history of a test starts
// with that test's first command and can be compared by index.
class ObjTreeEditing : public ObjTree {
protected:
    void SetUp() override {
        ObjTree::SetUp();
        tree.SetModel(u"OutfitAnimations");
        tree.SetObject(hero);
        Queue().Clear();
    }
    // Hands a key press straight to the control, so the result does not depend on which control
    // has the focus.
    static void Key(QelObjTreeCtrl& target, uint32_t key, bool control = false, bool alt = false) {
        Event event(kEventKeyDown);
        event.key = key;
        event.control = control;
        event.alt = alt;
        target.HandleEvent(&event);
    }
    QelObjTreeCtrl tree;
};

TEST_F(ObjTreeEditing, KeysRunTheCommandsOnTheSelectedItemOrItsCreatingParent) {
    ASSERT_TRUE(StartDummyVideo());
    const std::string walkRef = Ref(walk), outfitRef = Ref(outfit);
    tree.SelectObject(walk);
    Key(tree, 58);      // Enter: a sibling in the animation's group
    Key(tree, 2, true); // Ctrl+C
    // A group item has no object of its own, but it decides the field: the paste goes to the
    // outfit's talk animations although the copy was made elsewhere. Copying writes no command,
    // which is why the paste is the second entry of the history.
    tree.SelectItem(ItemOf(tree, outfit)->children[2]);
    Key(tree, 21, true); // Ctrl+V into the talk group
    std::vector<TQelObjRef> talks;
    outfit.GetLinks(XmlId::OutfitTalkAnimations, 1, talks);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(tree.GetSelectedObject(), talks.front()) << "the pasted animation ends selected";
    EXPECT_NE(ItemOf(tree, talks.front()), nullptr);
    tree.SelectObject(outfit);
    // An outfit is selected, so the new object is created in the character that owns it, beside
    // the outfit and not inside it.
    Key(tree, 87); // F3: a new outfit of the character
    const std::vector<std::string> history = History();
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(history[0], "createObject(eAnimations," + outfitRef + ",VOutfitWalkAnimations)");
    EXPECT_EQ(history[1], "pasteObjects(eAnimations," + outfitRef + ",VOutfitTalkAnimations)");
    // Read from the back, so commands between the paste and this one do not matter.
    EXPECT_EQ(history.back(), "createObject(eOutfits," + Ref(hero) + ",VCharacterOutfits)");

    // Alt+Down moves it; one undo takes the move back.
    tree.SelectObject(walk);
    const size_t before = History().size();
    Key(tree, 74, false, true);
    EXPECT_EQ(History().size(), before + 1);
    EXPECT_EQ(History().back(), "changeOrder('down'," + walkRef + ")");

    // Leaving the rename box unchanged renames nothing; a new name is one step.
    walk.SetName(TUtf8String("Walk"));
    // Item and object now carry the same name, so ending the edit finds no difference and writes
    // no command. With Stroll in the item the names differ, and exactly that text goes into the
    // command.
    ItemOf(tree, walk)->text = "Walk";
    tree.SelectObject(walk);
    tree.OnLabelEdited();
    EXPECT_EQ(History().size(), before + 1);
    ItemOf(tree, walk)->text = "Stroll";
    tree.OnLabelEdited();
    EXPECT_EQ(History().back(), "setName(" + walkRef + ",'Stroll')");
}

// With a handler set, the tree works out the target and passes it on, but writes no command
// itself. The handlers here just note their arguments, so the walk animation stays selected and in
// place for the next call.
TEST_F(ObjTreeEditing, HandlersReplaceTheCommandsAndALockedBusKeepsItsOrder) {
    std::vector<std::string> called;
    tree.createHandler = [&](const TQelObjRef& target, int32_t table, QelObjTreeLink*) {
        called.push_back("create " + std::to_string(table) + (target == outfit ? " outfit" : ""));
    };
    tree.deleteHandler = [&](const TQelObjRef& object) {
        called.push_back(object == walk ? "delete walk" : "?");
    };
    tree.changeOrderHandler = [&](const TQelObjRef&, bool up) { called.push_back(up ? "up" : "down"); };
    tree.renameHandler = [&](const TQelObjRef&, const wxString& name) {
        called.push_back("rename " + name.ToUtf8());
    };
    tree.SelectObject(walk);
    tree.CreateObject();
    tree.DeleteObject();
    tree.MoveUp();
    ItemOf(tree, walk)->text = "Stroll";
    tree.OnLabelEdited();
    // The walk animation was selected, yet the create handler receives the outfit, the object in
    // which a sibling would be created.
    EXPECT_EQ(called, (std::vector<std::string>{"create 9 outfit", "delete walk", "up", "rename Stroll"}));
    EXPECT_TRUE(History().empty());

    // This tree has no handlers, so its moves reach the command queue.
    QelObjTreeCtrl busses;
    busses.SetModel(u"AudioBussesMixOnly");
    const TQelObjRef mix =
        game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioMixLinks, false);
    const TQelObjRef first = game.CreateObject(TableId::AudioBusses, mix, XmlId::AudioBusLinks, false);
    // A second child is needed, or the first would have nothing to move below.
    game.CreateObject(TableId::AudioBusses, mix, XmlId::AudioBusLinks, false);
    busses.SetObject(game.GetGameObject());
    // The lock sits on the parent bus and holds for the order of its children. It is set after the
    // tree was filled and takes effect without a rebuild.
    mix.SetBool(XmlId::AudioBusLocked, true, 0);
    busses.SelectObject(first);
    busses.MoveDown();
    EXPECT_TRUE(History().empty()) << "a locked bus keeps its order";
    mix.SetBool(XmlId::AudioBusLocked, false, 0);
    busses.MoveDown();
    EXPECT_EQ(History().size(), 1u);
}

} // namespace
