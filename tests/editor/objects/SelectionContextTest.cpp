// Selection contexts and the page base: selections reach the forwarding listeners one level
// deep, deselections empty the pages that show the object, either side of a connection may
// be destroyed first, and malformed page parameters are skipped with a warning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelControl.h"
#include "editor/objects/QelEditor.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/SelectionContext.h"
#include "editor/objects/TQelLink.h"
#include "platform/EventHandler.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Connects selection contexts and an editor page to recording test doubles and checks who hears
// about a selection. The fixture's game supplies two scenes; a test wires contexts together,
// selects or deselects on one side, and then reads the event lists and selections on the other.
// The page test works the same way, with a fake control standing behind the page. Recorded events
// pile up over a whole test, so a test that wants the events of one step clears the lists before
// it.
class SelectionOwner : public EventHandler {
public:
    bool HandleEvent(Event* event) override {
        // The downcast is unchecked, so this handler may only serve senders that deliver a
        // QelLinkEvent, as the contexts here do.
        const auto* change = static_cast<QelLinkEvent*>(event);
        kinds.push_back(change->kind);
        last = change->object;
        return true;
    }
    std::vector<int32_t> kinds;
    TQelObjRef last;
};

class SelectionContextTest : public ::testing::Test {
protected:
    SelectionContextTest() {
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        yard = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    }
    TQuelvarineGame game;
    // Declared after the game, so these references are destroyed before the game they refer to.
    TQelObjRef hall, yard;
};

TEST_F(SelectionContextTest, SelectReachesForwardingListenersOneLevelDeep) {
    SelectionOwner ownerA, ownerB, ownerC, ownerQuiet;
    // Declared after the owners: contexts keep a pointer to their handler and have to be destroyed
    // before it.
    SelectionContext a(&ownerA), b(&ownerB), c(&ownerC), quiet(&ownerQuiet);
    a.AddListener(&b, true);
    // With the flag false the listener is registered but gets nothing forwarded, neither the
    // selection nor the event.
    a.AddListener(&quiet, false);
    b.AddListener(&c, true);

    a.Select(hall);
    EXPECT_EQ(a.GetSelection(), hall);
    EXPECT_TRUE(ownerA.kinds.empty()); // the own owner is not told
    EXPECT_EQ(ownerB.kinds, std::vector<int32_t>{ON_SELECTED});
    EXPECT_EQ(ownerB.last, hall);
    EXPECT_EQ(b.GetSelection(), hall);
    EXPECT_TRUE(ownerC.kinds.empty()); // b's listeners are not called
    EXPECT_FALSE(c.GetSelection().IsSet());
    EXPECT_TRUE(ownerQuiet.kinds.empty());

    SelectionContext lonely(&ownerA);
    // Without listeners the selection is still stored. ownerA also serves context a, so its list
    // being empty covers both contexts.
    lonely.Select(yard);
    EXPECT_EQ(lonely.GetSelection(), yard);
    EXPECT_TRUE(ownerA.kinds.empty());
}

TEST_F(SelectionContextTest, DeselectClearsOnlyThatObjectButTellsEveryForwardingListener) {
    SelectionOwner ownerB, ownerC;
    SelectionContext a, b(&ownerB), c(&ownerC);
    a.AddListener(&b, true);
    a.Select(hall);
    c.SetSelection(yard);
    a.AddListener(&c, true); // pushes hall to c as well
    // Drops the events of the wiring above, so that the lists compared below start from here.
    ownerB.kinds.clear();
    ownerC.kinds.clear();
    // Puts yard back after the push replaced it with hall. Unlike Select, SetSelection tells the
    // context's own owner, which gives the ON_SELECTED that comes first in ownerC's list below.
    c.SetSelection(yard);

    a.Deselect(hall);
    EXPECT_FALSE(a.GetSelection().IsSet());
    EXPECT_FALSE(b.GetSelection().IsSet());
    EXPECT_EQ(c.GetSelection(), yard); // it had another object
    EXPECT_EQ(ownerB.kinds, std::vector<int32_t>{ON_DESELECTED});
    EXPECT_EQ(ownerC.kinds, (std::vector<int32_t>{ON_SELECTED, ON_DESELECTED}));
    // The event names the object that was deselected, not the one the receiving context holds.
    EXPECT_EQ(ownerC.last, hall);
}

TEST_F(SelectionContextTest, AddListenerPushesTheSelectionOnAndConnectSetsBothDirections) {
    SelectionOwner ownerB, ownerC;
    SelectionContext a, b(&ownerB), c(&ownerC);
    b.AddListener(&c, true);
    a.Select(hall);
    // Because a already holds hall, adding b runs b's Select. That forwards hall to c, so the push
    // gets one level further than a.Select(hall) would with the same wiring.
    a.AddListener(&b, true);
    EXPECT_EQ(b.GetSelection(), hall);
    EXPECT_TRUE(ownerB.kinds.empty()); // b.Select does not tell its own owner
    EXPECT_EQ(ownerC.kinds, std::vector<int32_t>{ON_SELECTED});
    EXPECT_EQ(c.GetSelection(), hall);

    a.AddListener(&b, false); // only updates the flag
    a.Select(yard);
    // b keeps what it had: switching the flag off stops later forwarding but does not take back
    // the earlier selection.
    EXPECT_EQ(b.GetSelection(), hall);

    SelectionOwner ownerD, ownerE;
    SelectionContext d(&ownerD), e(&ownerE);
    // The two flags are independent: here d forwards to e, but e does not forward to d.
    d.Connect(&e, false, true);
    d.Select(yard);
    EXPECT_EQ(ownerE.kinds.back(), ON_SELECTED);
    e.Select(hall);
    EXPECT_TRUE(ownerD.kinds.empty());
    EXPECT_EQ(d.GetSelection(), yard);
}

TEST_F(SelectionContextTest, EitherSideMayBeDestroyedFirst) {
    SelectionOwner owner;
    // A one-way listener dies first: its partner must not call it afterwards.
    SelectionContext source(&owner);
    auto listener = std::make_unique<SelectionContext>(&owner);
    source.AddListener(listener.get(), true);
    listener.reset();
    // Neither call has an expectation of its own. They run through the listener list after the
    // listener is gone, which would touch freed memory if the entry were still there.
    source.Select(hall);
    source.Deselect(hall);

    // The forwarding side dies first: the listener forgets it.
    SelectionContext target(&owner);
    auto forwarder = std::make_unique<SelectionContext>(&owner);
    // Both directions are on, so each side knows the other and target would try to forward to the
    // destroyed partner if it had not forgotten it.
    forwarder->Connect(&target, true, true);
    forwarder.reset();
    target.Select(yard);
    EXPECT_EQ(target.GetSelection(), yard);

    // A handler that destroys a later listener during the delivery.
    SelectionContext hub;
    auto doomed = std::make_unique<SelectionContext>(&owner);
    struct Destroyer : EventHandler {
        std::unique_ptr<SelectionContext>* victim = nullptr;
        bool HandleEvent(Event*) override {
            // Runs while hub is still walking its listeners. Resetting an empty pointer does
            // nothing, so a second event would be harmless.
            victim->reset();
            return true;
        }
    } destroyer;
    destroyer.victim = &doomed;
    SelectionContext first(&destroyer);
    // Registered before doomed, so that the handler runs while doomed is still to come. Nothing is
    // selected in hub yet, so adding the listener does not set it off.
    hub.AddListener(&first, true);
    hub.AddListener(doomed.get(), true);
    hub.Select(hall);
    // Proves that the handler ran; otherwise the test would pass without any destruction during
    // the delivery.
    EXPECT_EQ(doomed, nullptr);
}

// Keeps object calls and field calls in separate lists, so a test can tell binding, which sets a
// field, from a change of the shown object.
class FakeControl : public QelControl {
public:
    void SetObject(const TQelObjRef& object, int32_t fieldId) override {
        shown = object;
        objectCalls.push_back(fieldId);
    }
    void SetField(int32_t fieldId) override { fields.push_back(fieldId); }
    TQelObjRef shown;
    std::vector<int32_t> objectCalls;
    std::vector<int32_t> fields;
};

class RecordingPage : public QelEditor {
public:
    void Refresh() override { ++refreshes; }
    void SetParameter(const wxString& name, const wxString& value) override {
        // Joined with "->" instead of "=", so an entry can only match if the page really split the
        // text into name and value.
        parameters.push_back(name.ToUtf8() + "->" + value.ToUtf8());
    }
    int refreshes = 0;
    std::vector<std::string> parameters;
};

TEST_F(SelectionContextTest, PageBindsControlsAndFollowsItsContext) {
    RecordingPage page;
    FakeControl control;
    page.BindControl(&control, 5);
    // Binding the same control again adds no second entry but still passes the new field on: one
    // bound control, two field calls.
    page.BindControl(&control, 7);
    EXPECT_EQ(page.GetBoundControls().size(), 1u);
    EXPECT_EQ(control.fields, (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(page.GetSelectionContext(1), nullptr);

    SelectionContext browser;
    browser.AddListener(page.GetSelectionContext(0), true);
    browser.Select(hall);
    EXPECT_EQ(page.GetObject(), hall);
    EXPECT_EQ(control.shown, hall);
    // One call for the selection, with -1 as the field. The two bindings above made no object
    // call, as no object was shown then.
    EXPECT_EQ(control.objectCalls, std::vector<int32_t>{-1});
    EXPECT_EQ(page.refreshes, 1);

    browser.Deselect(yard); // another object: the page keeps hall
    EXPECT_EQ(page.GetObject(), hall);
    browser.Deselect(TQelObjRef()); // an empty object always empties the page
    EXPECT_FALSE(page.GetObject().IsSet());
    EXPECT_FALSE(control.shown.IsSet());

    page.SetObject(yard);
    // Taken after SetObject, so that refreshes caused by the selection steps are not counted.
    const int before = page.refreshes;
    yard.SetName(TUtf8String("Yard"));
    QelLinkEvent rename;
    rename.kind = ON_RENAME;
    // The event goes straight to the page, without the link registries, and carries no object; its
    // kind alone is enough for a refresh.
    static_cast<Container&>(page).HandleEvent(&rename);
    EXPECT_EQ(page.refreshes, before + 1);
}

TEST(QelEditorParameters, MalformedParametersAreSkippedWithAWarning) {
    LogRecorder log(LOG_WARNING);
    RecordingPage page;
    // Exactly one "=" is needed: "bare" has none and "a=b=c" has two. The faulty entry in the
    // middle must not end the loop, since the one after it is reported as well.
    page.SetParameters({TUtf8String("mode=list"), TUtf8String("bare"), TUtf8String("a=b=c")});
    EXPECT_EQ(page.parameters, std::vector<std::string>{"mode->list"});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Invalid parameter for editor: 'bare'",
                                                     "Invalid parameter for editor: 'a=b=c'"}));
}

} // namespace
