// The outfit tree's drop rules over a real outfit tree of a character with three outfits:
// which drops are allowed by kind, row half and list, and the one command each drop sends,
// with its effect on the project.
#include <gtest/gtest.h>

#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/workspaces/OutfitTreeDrop.h"
#include "gui/editorwidgets/TreeItem.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Shows a character with three outfits in a real tree control and drops items on one another
// through the installed handler. The first outfit and its walk animations come with the new
// character; the other two outfits, the talk animation and Walk2 are added here.
class OutfitDrop : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        std::vector<TQelObjRef> outfits;
        hero.GetLinks(XmlId::CharacterOutfits, 1, outfits);
        first = outfits.front();
        second = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        third = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        first.SetName(TUtf8String("First"));
        second.SetName(TUtf8String("Second"));
        third.SetName(TUtf8String("Third"));
        std::vector<TQelObjRef> walks;
        first.GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
        // The outfit already has four walk animations. The first is renamed Walk and the others
        // keep their names, so with Walk2 the list reads Walk, back, left, front, Walk2.
        walk = walks.front();
        walk.SetName(TUtf8String("Walk"));
        talk = game.CreateObject(TableId::Animations, first, XmlId::OutfitTalkAnimations, false);
        talk.SetName(TUtf8String("Talk"));
        walk2 = game.CreateObject(TableId::Animations, first, XmlId::OutfitWalkAnimations, false);
        walk2.SetName(TUtf8String("Walk2"));
        tree.SetModel(u"OutfitAnimations");
        tree.SetObject(hero);
        // The rules are installed after the tree has its model and its object.
        InstallOutfitTreeDrop(tree);
    }
    TreeItem* Item(const TQelObjRef& object) { return FindObjectItem(tree, object); }
    // The animation list item of the outfit for the field.
    TreeItem* ListItem(const TQelObjRef& owner, int32_t field) {
        // An outfit's children are its lists, told apart by the field of their model node. An
        // outfit without a list for the field gives null.
        for (TreeItem* child : Item(owner)->children)
            if (ItemRecord(child)->node->fieldId == field) return child;
        return nullptr;
    }
    TreeItem* OutfitsList() { return Item(first)->parent; }
    // Runs the drop and returns the last command it sent, or an empty text when the queue did not
    // grow. The flag says whether the pointer is over the lower half of the target row.
    std::string Drop(TreeItem* target, TreeItem* dragged, bool lower) {
        const int32_t before = Queue().Count();
        tree.DropHandler(target, dragged, lower);
        // Delivers the changes to the tree, so that the next lookup finds items for the new order.
        FlushLinkNotifications();
        return Queue().Count() == before ? "" : History().back();
    }

    QelObjTreeCtrl tree;
    TQelObjRef hero, first, second, third, walk, talk, walk2;
};

TEST_F(OutfitDrop, WhatMayBeDroppedWhere) {
    TreeItem* walks = ListItem(first, XmlId::OutfitWalkAnimations);
    ASSERT_NE(walks, nullptr);
    ASSERT_NE(OutfitsList(), nullptr);
    // An outfit is accepted only on a lower half, and not on an animation. An animation is
    // accepted on the upper half of an animation list or the lower half of another animation.
    // Lists themselves cannot be dragged.
    const struct {
        const char* what;
        TreeItem* target;
        TreeItem* dragged;
        bool lower;
        bool allowed;
    } cases[] = {
        {"outfit on the upper half of an outfit", Item(first), Item(third), false, false},
        {"outfit on the upper half of the outfits list", OutfitsList(), Item(third), false, false},
        {"outfit on the lower half of an outfit", Item(first), Item(third), true, true},
        {"outfit on the lower half of the outfits list", OutfitsList(), Item(third), true, true},
        {"outfit on the lower half of an animation list", walks, Item(third), true, true},
        {"outfit on the lower half of an animation", Item(walk), Item(third), true, false},
        {"animation on the upper half of an outfit", Item(second), Item(walk), false, false},
        {"animation on the upper half of an animation list", walks, Item(talk), false, true},
        {"animation on the lower half of an outfit", Item(second), Item(walk), true, false},
        {"animation on the lower half of an animation list", walks, Item(talk), true, false},
        {"animation on the lower half of an animation", Item(talk), Item(walk), true, true},
        {"animation on the upper half of an animation", Item(talk), Item(walk), false, false},
        {"a list item dragged", Item(first), walks, true, false},
        {"nothing under the pointer", nullptr, Item(walk), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutfitTreeCanDrop(c.target, c.dragged, c.lower), c.allowed) << c.what;
    // The table asks the rule alone; this sends a refused pair through the handler as well.
    EXPECT_EQ(Drop(Item(second), Item(walk), true), "") << "a refused drop sends nothing";
}

TEST_F(OutfitDrop, OutfitsAreReorderedByTheirDistance) {
    // Each case starts from the order the last one left. The dragged outfit takes the target's
    // place, and the amount is the distance: Third at index 2 dropped on First at index 0 goes up
    // by 2. The outfits list stands for the first place, so the second drop of Second on it sends
    // an amount of 0 and changes nothing. An animation list stands for the end: Second at index 0
    // goes down by 3, and with three outfits it lands last.
    const struct {
        TreeItem* target;
        const TQelObjRef* dragged;
        const char* command;
        const char* order;
    } cases[] = {
        {Item(first), &third, "changeOrder('up','%s',{flags=1,amount=2})", "Third,First,Second"},
        {Item(second), &third, "changeOrder('down','%s',{flags=1,amount=2})", "First,Second,Third"},
        {OutfitsList(), &second, "changeOrder('up','%s',{flags=1,amount=1})", "Second,First,Third"},
        {OutfitsList(), &second, "changeOrder('down','%s',{flags=1,amount=0})", "Second,First,Third"},
        {ListItem(first, XmlId::OutfitWalkAnimations), &second, "changeOrder('down','%s',{flags=1,amount=3})",
         "First,Third,Second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // Items are rebuilt after each change: look them up again.
        TreeItem* target = c.target == OutfitsList() ? OutfitsList() : c.target;
        // The id text is filled in when the case runs, as it is known only for the objects of this
        // game.
        const std::string expected = WxStringToUtf8(wxString::Format(Utf8ToWxString(c.command), GetObjectIdText(*c.dragged)));
        EXPECT_EQ(Drop(target, Item(*c.dragged), true), expected);
        EXPECT_EQ(LinkedNames(hero, XmlId::CharacterOutfits), c.order);
    }
}

TEST_F(OutfitDrop, AnimationsAreReorderedOrMovedIntoAnotherList) {
    const std::string walkRef = WxStringToUtf8(GetObjectIdText(walk));
    const std::string firstRef = WxStringToUtf8(GetObjectIdText(first));
    ASSERT_EQ(LinkedNames(first, XmlId::OutfitWalkAnimations), "Walk,back,left,front,Walk2");
    // Within one list a drop is a reorder: Walk goes from index 0 to index 4, hence the amount of
    // 4.
    EXPECT_EQ(Drop(Item(walk2), Item(walk), true), "changeOrder('down','" + walkRef + "',{flags=1,amount=4})");
    EXPECT_EQ(LinkedNames(first, XmlId::OutfitWalkAnimations), "back,left,front,Walk2,Walk") << "it takes Walk2's place";

    // Talk is in another list, so the drop becomes a move. The arguments are the moved object, its
    // new owner, the number of the list's field and the object it is put before.
    EXPECT_EQ(Drop(Item(talk), Item(walk), true),
              "moveObject('" + walkRef + "','" + firstRef + "',268,'" + WxStringToUtf8(GetObjectIdText(talk)) + "')");
    EXPECT_EQ(LinkedNames(first, XmlId::OutfitTalkAnimations), "Walk,Talk") << "just before the talk animation";
    EXPECT_EQ(LinkedNames(first, XmlId::OutfitWalkAnimations), "back,left,front,Walk2");

    // Without a fourth argument the object goes to the end. This holds even for the list it is
    // already in, where Walk passes Talk.
    EXPECT_EQ(Drop(ListItem(first, XmlId::OutfitTalkAnimations), Item(walk), false),
              "moveObject('" + walkRef + "','" + firstRef + "',268)");
    EXPECT_EQ(LinkedNames(first, XmlId::OutfitTalkAnimations), "Talk,Walk") << "its own list: to the end";

    const std::string secondRef = WxStringToUtf8(GetObjectIdText(second));
    // The target list belongs to the second outfit, so the owner changes along with the field.
    EXPECT_EQ(Drop(ListItem(second, XmlId::OutfitRandomAnimations), Item(walk), false),
              "moveObject('" + walkRef + "','" + secondRef + "',321)");
    EXPECT_EQ(LinkedNames(second, XmlId::OutfitRandomAnimations), "Walk");
    // One undo puts Walk back into the first outfit at its old place, after Talk.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(LinkedNames(first, XmlId::OutfitTalkAnimations), "Talk,Walk") << "each drop is one undo step";
}

} // namespace
