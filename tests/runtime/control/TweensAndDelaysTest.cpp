/*
 * Checks how tweens and delays of the game control move forward, frame by frame. The tests queue
 * work through control or its GetTweens(), call Frame with a time step, and then read object
 * fields, the call log or the number of tweens still queued. Code that has to run in the middle of
 * a frame is stored in scripts.actions under the text of the logged call that triggers it.
 * References held by callbacks and delays show up in scripts.released once they are given back, so
 * the order of that list is checked as well.
 */
#include "ControlTestFixture.h"

#include <cmath>

#include "data/model/DataTypeCode.h"
#include "data/model/TEventHandlerInterface.h"

namespace {

struct CountingListener final : TEventHandlerInterface {
    void OnFieldChanged(int32_t, TQuelvarineObject*) override { ++changes; }
    // Tweens write their fields without notifying listeners, so this has to stay 0 while a tween
    // runs.
    int changes = 0;
};

// The second tween supplies the y of a point field. For single-number fields it stays a flat 0 of
// length 1, so it cannot outlast a longer first tween.
TObjectTween Tween(const TQelObjRef& object, int32_t field, TTween a, TTween b = Linear(0, 0, 1)) {
    TObjectTween tween;
    tween.object = object;
    tween.field = field;
    tween.a = a;
    tween.b = b;
    return tween;
}

} // namespace

TEST_F(ControlTest, ObjectTweensWriteQuietlyByFieldType) {
    TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    TQelObjRef thing = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    ASSERT_EQ(value.GetFieldType(XmlId::ValueInt), eDataInt);
    ASSERT_EQ(thing.GetFieldType(XmlId::ObjectScale), eDataFloat);
    ASSERT_EQ(thing.GetFieldType(XmlId::ObjectPosition), eDataPoint);
    CountingListener listener;
    value.AddListener(&listener, false);
    thing.AddListener(&listener, false);

    // StartTween and AddObjectTween feed the same list, which is why the three valid calls give a
    // size of 3.
    control.StartTween(Tween(value, XmlId::ValueInt, Linear(0, 10, 100)));
    control.AddObjectTween(Tween(thing, XmlId::ObjectScale, Linear(1, 2, 100)));
    control.StartTween(Tween(thing, XmlId::ObjectPosition, Linear(0, -10, 100), Linear(0, 20, 200)));
    control.StartTween(Tween(TQelObjRef(), XmlId::ValueInt, Linear(0, 1, 10))); // ignored
    EXPECT_EQ(control.GetTweens().ObjectTweens().size(), 3u);

    // A quarter of the way through 100 gives x = -10 * 0.25 = -2.5, while y has covered 25 of 200
    // and stands at 2.5. Both lose their fraction, towards zero.
    Frame(25);
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), 2); // 2.5 truncated
    EXPECT_FLOAT_EQ(thing.GetFloat(XmlId::ObjectScale), 1.25f);
    EXPECT_EQ(thing.GetPoint(XmlId::ObjectPosition).x, -2); // -2.5 truncated towards zero
    EXPECT_EQ(thing.GetPoint(XmlId::ObjectPosition).y, 2);
    EXPECT_EQ(listener.changes, 0);

    // A new tween of the same object and field replaces the old one; another field does not.
    control.StartTween(Tween(value, XmlId::ValueInt, Linear(100, 200, 100)));
    EXPECT_EQ(control.GetTweens().ObjectTweens().size(), 3u);
    // The replacement starts from its own time 0: 100 + 100 * 50 / 100 = 150.
    Frame(50);
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), 150);

    // The value's tween is now at 110 of 100 and the scale at 135 of 100, so both leave the list.
    // The point stays because its y is at 135 of 200, although its x is done.
    Frame(60); // value and scale finish; the point's second tween runs on
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), 200);
    EXPECT_EQ(control.GetTweens().ObjectTweens().size(), 1u);
    // This takes y to 235 of 200. The last write is the end value 20, not an extrapolated 23.
    Frame(100);
    EXPECT_EQ(thing.GetPoint(XmlId::ObjectPosition).y, 20);
    EXPECT_TRUE(control.GetTweens().ObjectTweens().empty());
    // The listener is a local of this test while the objects belong to the fixture's game, so it
    // is taken off before it goes out of scope.
    value.RemoveListener(&listener);
    thing.RemoveListener(&listener);
}

// A script's or a savegame's tween may run to numbers without a 32-bit value: whole-number
// fields stay at the ends of the range (NaN at 0) instead of taking an undefined cast.
TEST_F(ControlTest, ObjectTweensBeyondThe32BitRangeStayAtItsEnds) {
    TQelObjRef high = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    TQelObjRef low = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    TQelObjRef none = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    TQelObjRef thing = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    control.StartTween(Tween(high, XmlId::ValueInt, Linear(3e9, 1e20, 100)));
    control.StartTween(Tween(low, XmlId::ValueInt, Linear(-1e20, -1e20, 100)));
    // Interpolating from NaN stays NaN at every step, so the field gets 0 whatever the end value
    // is.
    control.StartTween(Tween(none, XmlId::ValueInt, Linear(std::nan(""), 1, 100)));
    // The two coordinates are limited separately: x to the upper end, y to the lower one.
    control.StartTween(Tween(thing, XmlId::ObjectPosition, Linear(1e20, 1e20, 100), Linear(-3e9, -3e9, 100)));
    Frame(50);
    EXPECT_EQ(high.GetInt(XmlId::ValueInt), INT32_MAX);
    EXPECT_EQ(low.GetInt(XmlId::ValueInt), INT32_MIN);
    EXPECT_EQ(none.GetInt(XmlId::ValueInt), 0);
    EXPECT_EQ(thing.GetPoint(XmlId::ObjectPosition), wxPoint(INT32_MAX, INT32_MIN));
}

TEST_F(ControlTest, ObjectTweensOfDeletedObjectsOrOtherFieldTypesAreDropped) {
    TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    TQelObjRef doomed = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    control.StartTween(Tween(value, XmlId::ObjectName, Linear(0, 10, 100))); // a text field
    control.StartTween(Tween(doomed, XmlId::ValueInt, Linear(0, 10, 100)));
    // The object goes after its tween was queued, so the frame meets a tween whose target no
    // longer exists.
    doomed.DeleteObject();
    Frame();
    EXPECT_TRUE(control.GetTweens().ObjectTweens().empty());
}

TEST_F(ControlTest, VariableAndCallbackTweens) {
    control.GetTweens().AddVariableTween(Linear(0, 100, 100), u"speed");
    control.GetTweens().AddVariableTween(Linear(0, 10, 100), u"hero.alpha");
    // Had the first speed tween survived, the frame of 5 would give 5; the replacement gives 50 +
    // 10 * 5 / 10 = 55.
    control.GetTweens().AddVariableTween(Linear(50, 60, 10), u"speed"); // replaces
    control.GetTweens().AddCallbackTween(Linear(0, 100, 100), 4);
    control.GetTweens().AddCallbackTween(Linear(0, 100, 100), 5);
    // Callback 5 is still called once, with the value 5. Its false answer then ends the tween and
    // releases the reference, well before the tween's time is up.
    scripts.stopReference = 5; // its function answers false
    Frame(5);
    // A dotted name goes to the script layer like any other; it builds the assignment.
    EXPECT_EQ(Only(log, "Global"), (std::vector<std::string>{"Global hero.alpha 0", "Global speed 55"}));
    EXPECT_TRUE(Only(log, "Chunk").empty());
    EXPECT_EQ(Only(log, "Callback"), (std::vector<std::string>{"Callback 4 5", "Callback 5 5"}));
    EXPECT_EQ(scripts.released, std::vector<int32_t>{5});
    Frame(5);
    EXPECT_EQ(control.GetTweens().VariableTweenCount(), 1u); // speed reached its end
    // The total is now 105 of 100, so hero.alpha and callback 4 both finish. Reference 4 is
    // therefore released after 5.
    Frame(95);
    EXPECT_EQ(control.GetTweens().VariableTweenCount(), 0u);
    EXPECT_EQ(control.GetTweens().CallbackTweenCount(), 0u);
    EXPECT_EQ(scripts.released, (std::vector<int32_t>{5, 4}));
}

TEST_F(ControlTest, DelayOfZeroRunsOnceAtTheNextFrameAndNothingAdvancesWhileTheEngineIsHeld) {
    control.AddMainLoopHandler(u"script");
    scripts.actions["MainLoop script"] = [&] {
        control.SetDelay(0, 1, u"");
        // The handler removes itself, otherwise each later frame would set another delay.
        control.RemoveMainLoopHandler(u"script");
    };
    Frame();
    // The delay was set during the frame and is still waiting at its end, so even a delay of 0
    // does not run in the frame that created it.
    EXPECT_EQ(control.GetTweens().DelayCount(), 1u);
    const std::vector<std::string> next = Frame();
    EXPECT_EQ(Count(next, "Delayed 1"), 1);
    EXPECT_EQ(scripts.released, std::vector<int32_t>{1});
    EXPECT_EQ(Count(Frame(), "Delayed 1"), 0);

    // A delay that adds a delay of 0: the new one waits for the frame after.
    control.SetDelay(10, -1, u"print(1)");
    // For a delay of script text the logged name is the number -1 followed directly by the text,
    // and the action key has to match that.
    scripts.actions["Delayed -1print(1)"] = [&] { control.SetDelay(0, -1, u"again"); };
    TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    control.StartTween(Tween(value, XmlId::ValueInt, Linear(0, 100, 100)));
    control.GetTweens().AddVariableTween(Linear(0, 100, 100), u"v");
    const int32_t before = value.GetInt(XmlId::ValueInt);
    control.pauseEngineUpdate = true;
    // Five frames of 50 make 250, enough to finish the delay and both tweens if held time counted.
    for (int i = 0; i < 5; ++i) Frame(50);
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), before);
    EXPECT_EQ(control.GetTweens().DelayCount(), 1u);
    EXPECT_EQ(control.GetTweens().VariableTweenCount(), 1u);
    control.pauseEngineUpdate = false;
    std::vector<std::string> frame = Frame(10);
    EXPECT_EQ(Count(frame, "Delayed -1print(1)"), 1);
    EXPECT_EQ(Count(frame, "Delayed -1again"), 0);
    frame = Frame(10);
    EXPECT_EQ(Count(frame, "Delayed -1again"), 1);
    // Two frames of 10 after the hold give 20, so the 250 that passed during the hold is not made
    // up later.
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), 20);
    EXPECT_EQ(scripts.released, std::vector<int32_t>{1}); // chunks hold no reference
}
