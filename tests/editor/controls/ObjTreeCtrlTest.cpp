// The object tree control: choosing its model, the contexts its selections go to, the
// expansion it remembers for every tree, and its search.
#include "ControlTestGame.h"
#include "data/model/DataTypeCode.h"
#include "editor/controls/ExpandedObjectSet.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "tests/platform/LogRecorder.h"

namespace {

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
    EXPECT_FALSE(tree.GetPrimarySelection().GetSelection().IsSet() &&
                 !tree.GetPrimarySelection().GetSelection().IsEmpty());
    ASSERT_TRUE(tree.SelectObject(walk));
    EXPECT_EQ(tree.GetPrimarySelection().GetSelection(), walk);
    EXPECT_EQ(tree.GetSelectedObject(), walk);
    // A group item publishes nothing but belongs to its outfit.
    tree.SelectItem(ItemOf(tree, outfit)->children[0]);
    EXPECT_EQ(tree.GetSelectedObject(), outfit);
    EXPECT_TRUE(tree.GetPrimarySelection().GetSelection().IsEmpty());
    EXPECT_TRUE(tree.GetSecondarySelection().GetSelection().IsEmpty());
}

TEST_F(ObjTree, AnOutfitTheUserExpandedStaysExpandedInEveryTree) {
    QelObjTreeCtrl tree;
    tree.SetModel(u"OutfitAnimations");
    tree.SetExpandAll(false);
    tree.SetObject(hero);
    TreeItem* item = ItemOf(tree, outfit);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->expanded);
    for (const auto& expanding : tree.OnItemExpanding)
        expanding(item);
    EXPECT_TRUE(IsInExpandedObjectSet(outfit.GetId()));

    QelObjTreeCtrl other;
    other.SetModel(u"OutfitAnimations");
    other.SetExpandAll(false);
    other.SetObject(hero);
    EXPECT_TRUE(ItemOf(other, outfit)->expanded);
    for (const auto& collapsing : other.OnItemCollapsing)
        collapsing(ItemOf(other, outfit));
    other.Rebuild();
    EXPECT_FALSE(ItemOf(other, outfit)->expanded);
}

TEST_F(ObjTree, SearchKeepsMatchesAndTheirGroupsAndMarksEveryPlace) {
    QelObjTreeCtrl tree;
    tree.SetModel(u"OutfitAnimations");
    tree.SetObject(hero);
    ASSERT_TRUE(Run("setName(" + Ref(walk) + ",'xAbyAB')"));
    FlushLinkNotifications();
    tree.SetSearchText("ab");
    TreeItem* item = ItemOf(tree, walk);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->shown);
    const auto& ranges = tree.GetMatchRanges(item);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 1);
    EXPECT_EQ(ranges[0].end, 3);
    EXPECT_EQ(ranges[1].start, 4);
    EXPECT_EQ(ranges[1].end, 6);
    EXPECT_TRUE(item->parent->shown && item->parent->expanded) << "its group stays open";
    TreeItem* talkGroup = ItemOf(tree, outfit)->children[2];
    EXPECT_FALSE(talkGroup->shown) << "a group without matches is hidden";

    // A rebuild applies the search again; clearing it shows everything.
    tree.Rebuild();
    EXPECT_EQ(tree.GetMatchRanges(ItemOf(tree, walk)).size(), 2u);
    tree.SetSearchText("");
    EXPECT_TRUE(ItemOf(tree, outfit)->children[2]->shown);
    EXPECT_TRUE(tree.GetMatchRanges(ItemOf(tree, walk)).empty());
}

} // namespace
