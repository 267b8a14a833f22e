// Items at run time: placement, anchor, opacity and which animation they show.
#include "runtime/interfaces/TItem.h"

#include "runtime/entities/EntityComponents.h"
#include "runtime/objects/TGAnimation.h"
#include "tests/runtime/interfaces/InterfaceFixture.h"

namespace {

// SetUp gives each test an item whose current and target visibility are both 100. The tests then
// link a sprite or animation to that data before building a TItem from it.
class TItemTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        item = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        item.SetBool(XmlId::ObjectIsItem, true, 0);
        item.SetInt(XmlId::ObjectVisibility, 100, 0);
        item.SetInt(XmlId::ObjectDestVisibility, 100, 0);
    }
    TQelObjRef item;
};

} // namespace

TEST_F(TItemTest, PictureIsCentredOnItsPosition) {
    item.StoreLink(XmlId::ObjectSprite, Sprite(Fixture("item-31x21.png"), 31, 21), false, false);
    TItem running(item, false);
    running.SetPosition({100, 50});
    // Half of 31 x 21 in whole numbers is 15 x 10, so the corner lands at 100 - 15 = 85 and 50 -
    // 10 = 40. The anchor lies 15 to the right of the position, at the same height.
    EXPECT_EQ(running.GetSprite().GetPosition(), wxPoint(85, 40));
    EXPECT_EQ(running.GetAnchor(), wxPoint(115, 50));
    EXPECT_TRUE(registry.Has<ERenderable>(running.GetEntity()));
}

TEST_F(TItemTest, VisibilityAboveTheRangeIsOpaque) {
    item.SetInt(XmlId::ObjectVisibility, 250, 0);
    item.SetInt(XmlId::ObjectDestVisibility, 250, 0);
    TItem running(item, false);
    EXPECT_FLOAT_EQ(Alpha(running.GetEntity()), 1.0f);
    // Writing the field with kNotify changes the opacity of the item already running: 30 of 100
    // gives 0.3.
    item.SetInt(XmlId::ObjectVisibility, 30, kNotify);
    EXPECT_FLOAT_EQ(Alpha(running.GetEntity()), 0.3f);
}

TEST_F(TItemTest, OnlyItsOwnAnimationStartsAndWithoutASpriteAlways) {
    // This animation has no parent, so linking it to the item is not enough to start it.
    TQelObjRef stranger = Animation(TQelObjRef(), -1);
    item.StoreLink(XmlId::ObjectAnimation, stranger, false, false);
    {
        TItem running(item, true);
        EXPECT_EQ(running.GetAnimation(), nullptr);
    }
    TQelObjRef own = Animation(item, XmlId::ObjectAnimations);
    own.SetInt(XmlId::AnimationNumberOfLoops, 5, 0);
    item.StoreLink(XmlId::ObjectAnimation, own, false, false);
    TItem running(item, false); // no sprite: the animation starts all the same
    ASSERT_NE(running.GetAnimation(), nullptr);
    // Starting the item's own animation overwrites the 5 loops in its data with 0.
    EXPECT_EQ(own.GetInt(XmlId::AnimationNumberOfLoops), 0);
    running.SetPosition({100, 50});
    EXPECT_EQ(running.GetAnimation()->state.GetPoint(XmlId::AnimationCurrentPosition), wxPoint(96, 47));
    EXPECT_EQ(running.GetAnchor(), wxPoint(104, 50));
    running.SetActive(false, false);
    EXPECT_EQ(running.GetAnimation(), nullptr);
    // Deactivating ends the run and also takes its component off the entity.
    EXPECT_FALSE(registry.Has<RAnimation>(running.GetEntity()));
    running.SetActive(true, false);
    running.RestartAnimation();
    EXPECT_NE(running.GetAnimation(), nullptr);
}
