// Scene objects at run time: components from fields, reactions to field changes, the default
// animation, animation events and teardown.
#include "runtime/objects/TObject.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"

namespace {

// Writes that a running object has to react to pass this flag. Set-up writes pass 0 because they
// happen before a TObject exists, or because the value is read later, as the fade time is.
constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

class TObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The object gets neutral values: at 100 it is fully opaque, and with both scroll factors
        // at 100 it needs no RScrollFactor. Visibility and its destination are equal, so a TObject
        // built on it has no fade to run.
        object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        object.SetInt(XmlId::ObjectVisibility, 100, 0);
        object.SetInt(XmlId::ObjectDestVisibility, 100, 0);
        object.SetInt(XmlId::ObjectScrollFactorX, 100, 0);
        object.SetInt(XmlId::ObjectScrollFactorY, 100, 0);
    }
    // Running animations sit in a list that outlives a single test. They are deleted here, while
    // the fixture's game with their data still exists, so that the next test starts from an empty
    // list.
    void TearDown() override { DeleteAllAnimations(); }
    TQelObjRef Animation(const char* name) {
        // The record is created under the object in its ObjectAnimations list, and this parent
        // link is what makes the animation the object's own. The default animation test sets it
        // against a record without a parent.
        TQelObjRef data = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimations, false);
        data.SetName(TUtf8String(name));
        TSpriteList sprites(2);
        for (TSprite& s : sprites) {
            s.SetPath(u"a.png");
            s.SetSize(2, 2);
        }
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        data.SetInt(XmlId::AnimationPause, 100, 0);
        return data;
    }
    float Alpha(const TObject& o) { return registry.Get<RColor>(o.GetEntity()).alpha; }

    TQuelvarineGame game;
    TQelObjRef object;
    TEntityRegistry& registry = GetEntityRegistry();
};

TEST_F(TObjectTest, ScrollFactorsComeAndGoWithTheFields) {
    TObject running(object);
    const uint32_t e = running.GetEntity();
    EXPECT_FALSE(registry.Has<RScrollFactor>(e));
    // Changing one axis adds a component that holds both: y becomes 50 / 100 = 0.5, while x is
    // taken from its unchanged field as 1.0. Setting y back to 100 makes both neutral and removes
    // the component again.
    object.SetInt(XmlId::ObjectScrollFactorY, 50, kNotify);
    ASSERT_TRUE(registry.Has<RScrollFactor>(e));
    EXPECT_FLOAT_EQ(registry.Get<RScrollFactor>(e).x, 1.0f);
    EXPECT_FLOAT_EQ(registry.Get<RScrollFactor>(e).y, 0.5f);
    object.SetInt(XmlId::ObjectScrollFactorY, 100, kNotify);
    EXPECT_FALSE(registry.Has<RScrollFactor>(e));
}

TEST_F(TObjectTest, VisibilityIsClampedJumpsAndFades) {
    struct Case {
        int32_t visibility;
        float alpha;
    };
    // The values are in place before each TObject is built, so the loop checks what construction
    // makes of them. 150 and -20 are clamped to the ends of 0..1, and 40 becomes 0.4.
    for (const Case& c : {Case{150, 1.0f}, Case{-20, 0.0f}, Case{40, 0.4f}}) {
        object.SetInt(XmlId::ObjectVisibility, c.visibility, 0);
        object.SetInt(XmlId::ObjectDestVisibility, c.visibility, 0);
        TObject running(object);
        EXPECT_FLOAT_EQ(Alpha(running), c.alpha) << c.visibility;
    }
    object.SetInt(XmlId::ObjectVisibility, 100, 0);
    object.SetInt(XmlId::ObjectDestVisibility, 100, 0);
    TObject running(object);
    // Writing the visibility itself is a jump: the alpha follows at once and the destination is
    // pulled along to 20, so no fade back to 100 remains.
    object.SetInt(XmlId::ObjectVisibility, 20, kNotify);
    EXPECT_FLOAT_EQ(Alpha(running), 0.2f);
    EXPECT_EQ(object.GetInt(XmlId::ObjectDestVisibility), 20);
    object.SetInt(XmlId::ObjectTimeToDestVisibility, 1000, 0);
    // Writing the destination only starts a fade, so the alpha stays at 0.2 until the systems are
    // updated. After 500 of 1000 time units half of the way from 20 to 70 is done: 20 + 25 = 45.
    object.SetInt(XmlId::ObjectDestVisibility, 70, kNotify);
    EXPECT_FLOAT_EQ(Alpha(running), 0.2f);
    UpdateEntitySystems(500, wxPoint(0, 0));
    EXPECT_FLOAT_EQ(Alpha(running), 0.45f);
    EXPECT_EQ(object.GetInt(XmlId::ObjectVisibility), 45); // mirrored into the field
}

TEST_F(TObjectTest, TheDefaultAnimationPlaysOnlyWhenItIsTheObjectsOwn) {
    TQelObjRef own = Animation("own");
    TQelObjRef stranger = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    object.StoreLink(XmlId::ObjectAnimation, stranger, false, false);
    {
        // The inner scope ends this TObject before the link is changed without notice. The second
        // TObject therefore finds its own animation at construction.
        TObject running(object);
        EXPECT_EQ(running.GetCurrentAnimation(), nullptr);
        EXPECT_FALSE(registry.Has<RAnimation>(running.GetEntity()));
    }
    object.StoreLink(XmlId::ObjectAnimation, own, false, false);
    TObject running(object);
    const uint32_t e = running.GetEntity();
    ASSERT_NE(running.GetCurrentAnimation(), nullptr);
    EXPECT_EQ(registry.Get<RAnimation>(e).animation, running.GetCurrentAnimation());
    EXPECT_TRUE(registry.Has<ERenderable>(e));
    EXPECT_EQ(running.GetCurrentAnimation()->GetOwners(), std::vector<int32_t>{int32_t(e)});
    // Hidden from elsewhere: the object lets go of it.
    HideAnimation(own);
    // The pointer and the RAnimation component have to go together, since either one left behind
    // would still refer to a run that has been hidden.
    EXPECT_EQ(running.GetCurrentAnimation(), nullptr);
    EXPECT_FALSE(registry.Has<RAnimation>(e));
}

TEST_F(TObjectTest, AConditionHidesAndShowsTheObject) {
    TQelObjRef condition = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
    // The condition is a variable, so its value field decides. It starts false, which leaves the
    // condition as the sole reason why the object's own animation does not play at first.
    condition.SetBool(XmlId::ConditionIsVariable, true, 0);
    condition.SetBool(XmlId::ConditionValue, false, 0);
    object.StoreLink(XmlId::ObjectCondition, condition, false, false);
    object.StoreLink(XmlId::ObjectAnimation, Animation("shown"), false, false);
    TObject running(object);
    const uint32_t e = running.GetEntity();
    EXPECT_FALSE(registry.Has<EActive>(e));
    EXPECT_EQ(running.GetCurrentAnimation(), nullptr);
    condition.SetBool(XmlId::ConditionValue, true, kNotify);
    EXPECT_TRUE(registry.Has<EActive>(e));
    EXPECT_NE(running.GetCurrentAnimation(), nullptr);
    condition.SetBool(XmlId::ConditionValue, false, kNotify);
    EXPECT_FALSE(registry.Has<EActive>(e));
    EXPECT_FALSE(registry.Has<ERenderable>(e));
    EXPECT_EQ(running.GetCurrentAnimation(), nullptr);
    // Hiding the object also ends the run it had started; a run left in the global list would have
    // no object to show it.
    EXPECT_TRUE(GetRunningAnimations().empty());
}

TEST_F(TObjectTest, OtherAnimationsAreListedOnceAndDroppedWhenRemoved) {
    TQelObjRef extra = Animation("extra");
    TObject running(object);
    const uint32_t e = running.GetEntity();
    // The run starts with owner -1, so the object learns of it through the added event alone. The
    // event is sent twice to show that the second one adds no duplicate.
    TGAnimation* a = StartAnimation(extra, -1, false, 100.0f, -1);
    SendAnimationAdded(e, *a);
    SendAnimationAdded(e, *a);
    EXPECT_EQ(running.GetOtherAnimations(), std::vector<TGAnimation*>{a});
    ASSERT_TRUE(registry.Has<RAnimations>(e));
    EXPECT_EQ(registry.Get<RAnimations>(e).animations->size(), 1u);
    a->AddOwner(int32_t(e));
    // A second owner, 99, is entered beside the entity. Hiding the animation still removes it from
    // the object's list, and the emptied list takes its RAnimations component with it.
    a->AddOwner(99);
    HideAnimation(extra);
    EXPECT_TRUE(running.GetOtherAnimations().empty());
    EXPECT_FALSE(registry.Has<RAnimations>(e));
}

TEST_F(TObjectTest, TeardownReleasesAnimationsAndTheCurrentObject) {
    TQelObjRef g = game.GetGameObject();
    // Both game links name an object other than the one torn down, so the test shows that teardown
    // empties them without regard to which object they point to.
    TQelObjRef other = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    g.StoreLink(XmlId::GameCurrentObject, other, false, false);
    g.StoreLink(XmlId::GameSavedObject, other, false, false);
    TQelObjRef shown = Animation("shown");
    object.StoreLink(XmlId::ObjectAnimation, shown, false, false);
    TQelObjRef extra = Animation("extra");
    {
        TObject running(object);
        TGAnimation* a = StartAnimation(extra, int32_t(running.GetEntity()), false, 100.0f, -1);
        SendAnimationAdded(running.GetEntity(), *a);
        // The two runs are the default animation, started by the constructor, and the extra one
        // owned by the entity. The end of the scope must release both.
        EXPECT_EQ(GetRunningAnimations().size(), 2u);
    }
    EXPECT_TRUE(GetRunningAnimations().empty());
    EXPECT_TRUE(g.GetLink(XmlId::GameCurrentObject).IsEmpty());
    EXPECT_TRUE(g.GetLink(XmlId::GameSavedObject).IsEmpty());
    // The object stopped listening: a change of its fields reaches nothing.
    object.SetInt(XmlId::ObjectVisibility, 10, kNotify);
}

} // namespace
