// Condition and value watching: evaluation of the condition-or-comparison rule, subscriptions
// down to the leaves, cycles reported once, script conditions and rebuilds without stale
// listeners.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TEventHandlerInterface.h"
#include "runtime/entities/ConditionWatching.h"
#include "runtime/entities/TFrameConditionListeners.h"
#include "tests/platform/LogRecorder.h"

namespace {

struct CountingListener : TEventHandlerInterface {
    int calls = 0;
    void OnFieldChanged(int32_t, TQuelvarineObject*) override { ++calls; }
};

// Takes the place of the per-frame list, which serves script conditions: these have no object
// whose change could be listened to.
struct FrameList : TFrameConditionListeners {
    std::vector<TEventHandlerInterface*> listeners;
    void AddFrameConditionListener(TEventHandlerInterface* l) override {
        // A listener is stored once however often it is added, so the tests can compare the whole
        // list with a single entry.
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void RemoveFrameConditionListener(TEventHandlerInterface* l) override {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
    }
};

class ConditionWatchingTest : public ::testing::Test {
protected:
    void SetUp() override { TFrameConditionListeners::Install(&frame); }
    // The installed pointer refers to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    void TearDown() override { TFrameConditionListeners::Install(nullptr); }

    // A leaf of the condition tree: it carries its own value and is what a watcher subscribes to.
    TQelObjRef Variable(const char* name, bool value) {
        TQelObjRef c = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
        c.SetName(name);
        c.SetBool(XmlId::ConditionIsVariable, true, 2);
        c.SetBool(XmlId::ConditionValue, value, 2);
        return c;
    }
    // An inner node, which gets its meaning from the conditions linked to it and, in one test,
    // from its settings.
    TQelObjRef Compound(const char* name) {
        TQelObjRef c = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
        c.SetName(name);
        c.SetBool(XmlId::ConditionIsVariable, false, 2);
        return c;
    }
    TQelObjRef Value(int32_t v) {
        TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        value.SetInt(XmlId::ValueInt, v, 2);
        return value;
    }
    TQelObjRef Button() { return game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false); }
    bool Evaluate(const TQelObjRef& b) {
        return EvaluateConditionAndValue(b, XmlId::ButtonCondition, XmlId::ButtonConditionNegate,
                                         XmlId::ButtonValue, XmlId::ButtonValueInt,
                                         XmlId::ButtonValueOperator);
    }
    // The watched list is passed in again on each call. It is the record of earlier subscriptions,
    // which lets a repeated call drop them.
    void Watch(const TQelObjRef& b) {
        WatchConditionAndValue(b, &listener, XmlId::ButtonCondition, XmlId::ButtonValue, watched);
    }
    // Whether a write to the object reaches the listener.
    bool Hears(const TQelObjRef& object) {
        // The count is compared with its value just before the notification, so earlier calls do
        // not matter. No field value is changed; the notification alone is the signal.
        const int before = listener.calls;
        object.NotifyFieldChanged(XmlId::ConditionValue);
        return listener.calls != before;
    }

    TQuelvarineGame game;
    CountingListener listener;
    std::vector<TQelObjRef> watched;
    FrameList frame;
};

TEST_F(ConditionWatchingTest, ConditionOrComparison) {
    struct Case {
        bool withCondition, conditionValue, negate, withValue;
        int32_t op;
        bool expected;
    };
    // The linked value is 3 and is compared with 5, so operator 3 (less than) holds and operator 5
    // (greater than) does not. With both links, one true side is enough. A missing condition
    // counts as true only if the value link is missing too: the fourth row has no condition and is
    // still false.
    const Case cases[] = {
        {false, false, false, false, 0, true}, // neither link
        {false, false, true, false, 0, false}, // neither link, negated
        {false, false, false, true, 3, true},  // 3 < 5
        {false, false, false, true, 5, false}, // 3 > 5
        {false, false, false, true, 9, false}, // unknown operator
        {true, false, false, true, 3, true},   // false condition or true comparison
        {true, true, false, true, 5, true},    // true condition or false comparison
        {true, true, true, true, 5, false},    // negated
        {true, false, true, false, 0, true},
    };
    for (const Case& c : cases) {
        TQelObjRef b = Button();
        if (c.withCondition)
            b.StoreLink(XmlId::ButtonCondition, Variable("c", c.conditionValue), false, false);
        if (c.withValue) b.StoreLink(XmlId::ButtonValue, Value(3), false, false);
        b.SetBool(XmlId::ButtonConditionNegate, c.negate, 2);
        b.SetInt(XmlId::ButtonValueInt, 5, 2);
        b.SetInt(XmlId::ButtonValueOperator, c.op, 2);
        // The pointer difference prints the index of the failing row.
        EXPECT_EQ(Evaluate(b), c.expected) << &c - cases;
    }
}

TEST_F(ConditionWatchingTest, ACycleIsReportedOnceAndTheOtherLeavesAreWatched) {
    TQelObjRef a = Compound("A"), b = Compound("B");
    TQelObjRef leafA = Variable("leafA", true), leafB = Variable("leafB", false);
    // Both compounds have to exist before they can be linked to each other. The walk goes A,
    // leafA, B, back to A, and then has to carry on to leafB after meeting the cycle.
    a.SetLinks(XmlId::ConditionConditions, {leafA, b}, false);
    b.SetLinks(XmlId::ConditionConditions, {a, leafB}, false);
    TQelObjRef button = Button();
    button.StoreLink(XmlId::ButtonCondition, a, false, false);
    // The recorder has to exist before Watch, which is the call that logs the cycle.
    LogRecorder log(LOG_WARNING);
    Watch(button);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string expected = "Condition 'A' (id: " + std::to_string(a.GetId().id) +
                                 ") has a cyclic reference: 'A' (id: " + std::to_string(a.GetId().id) +
                                 ") - 'B' (id: " + std::to_string(b.GetId().id) +
                                 ") - 'A' (id: " + std::to_string(a.GetId().id) + ")";
    EXPECT_EQ(log.Lines()[0], expected);
    // Just the two leaves are listed; the compounds A and B are not subscribed to themselves.
    EXPECT_EQ(watched.size(), 2u);
    EXPECT_TRUE(Hears(leafA));
    EXPECT_TRUE(Hears(leafB));
}

TEST_F(ConditionWatchingTest, SharedLeavesAreListedTwiceAndObjectsAndScriptsAreWatched) {
    TQelObjRef shared = Variable("shared", true);
    TQelObjRef left = Compound("left"), right = Compound("right"), top = Compound("top");
    TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    left.SetLinks(XmlId::ConditionConditions, {shared}, false);
    right.SetLinks(XmlId::ConditionConditions, {shared, character}, false);
    // The empty link at the end must be skipped without adding an entry.
    top.SetLinks(XmlId::ConditionConditions, {left, right, TQelObjRef()}, false);
    // The third setting names a script condition. It leads to an entry in the frame list, not in
    // watched.
    top.SetStringList(XmlId::ConditionSettings, {TUtf8String(""), TUtf8String(""), TUtf8String("IsNight")},
                      2);
    TQelObjRef button = Button();
    button.StoreLink(XmlId::ButtonCondition, top, false, false);
    Watch(button);
    // The leaf shared is reached through left and again through right, which with the character
    // makes three entries.
    EXPECT_EQ(watched.size(), 3u);
    EXPECT_TRUE(Hears(character));
    EXPECT_EQ(frame.listeners, std::vector<TEventHandlerInterface*>{&listener});
    // Since shared is listed twice, removal has to undo both entries; a leftover subscription
    // would show in the Hears checks below.
    UnwatchConditionAndValue(button, &listener, XmlId::ButtonCondition, XmlId::ButtonValue, watched);
    EXPECT_TRUE(watched.empty());
    EXPECT_TRUE(frame.listeners.empty());
    EXPECT_FALSE(Hears(shared));
    EXPECT_FALSE(Hears(character));
}

TEST_F(ConditionWatchingTest, RebuildingLeavesNoStaleListener) {
    TQelObjRef first = Variable("first", true), second = Variable("second", true);
    TQelObjRef oldValue = Value(1), newValue = Value(2);
    TQelObjRef button = Button();
    button.StoreLink(XmlId::ButtonCondition, first, false, false);
    button.StoreLink(XmlId::ButtonValue, oldValue, false, false);
    Watch(button);
    EXPECT_TRUE(Hears(first));
    EXPECT_TRUE(Hears(oldValue));
    // The links change before the second Watch, so the button no longer leads to first or
    // oldValue. The watched list is the one place that still names them, and the second call has
    // to unsubscribe from there before it collects the new leaves.
    button.StoreLink(XmlId::ButtonCondition, second, false, false);
    button.StoreLink(XmlId::ButtonValue, newValue, false, false);
    Watch(button);
    EXPECT_FALSE(Hears(first));
    EXPECT_FALSE(Hears(oldValue));
    EXPECT_TRUE(Hears(second));
    EXPECT_TRUE(Hears(newValue));
    // After two rounds of watching, one call is enough to silence the current objects, so the
    // rebuild has not stacked subscriptions.
    UnwatchConditionAndValue(button, &listener, XmlId::ButtonCondition, XmlId::ButtonValue, watched);
    EXPECT_FALSE(Hears(second));
    EXPECT_FALSE(Hears(newValue));
}

} // namespace
