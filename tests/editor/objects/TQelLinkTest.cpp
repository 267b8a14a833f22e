// Change-notification links: which links and receiver slots each kind of change reaches,
// changes to the registries from inside a delivery, deletion and its announcement.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "platform/EventHandler.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Records "<name>:<kind>" for every event; runs an action on the first one when given.
class Recorder : public EventHandler {
public:
    // All recorders of a test write to one shared list, held by reference, so the order of events
    // between different receivers can be checked too.
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    bool HandleEvent(Event* event) override {
        auto* change = static_cast<QelLinkEvent*>(event);
        log.push_back(name + ":" + std::to_string(change->kind));
        last = change->GetObject();
        lastCommand = change->command;
        // The action is taken out before it runs. An event arriving from inside it cannot start it
        // again, and the function object stays alive until the call returns.
        if (action) std::exchange(action, nullptr)();
        return true;
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> action;
    TQelObjRef last;
    TCommand* lastCommand = nullptr;
};

// Builds a hall that owns a door and a key, with the animation swing owned by the door, and keeps
// links and recorders for clean-up. Changes are queued and reach the recorders only in a flush, so
// a test makes its changes first and then compares what Delivered returns.
class TQelLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        door.SetName(TUtf8String("Door"));
        swing = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
        key = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    }
    void TearDown() override {
        // Delivers what is still queued and finishes links marked for deletion while their
        // receivers still exist. Links go next and recorders last, because links hold plain
        // pointers to recorders.
        FlushLinkNotifications();
        for (TQelLink* link : links)
            TQelLink::Delete(link);
        for (Recorder* recorder : recorders)
            delete recorder;
    }
    // Recorders are kept in creation order and Listen makes one per slot, so in a test
    // recorders[2] is slot 2 of the first link it listened with.
    Recorder* NewRecorder(const std::string& name) { return recorders.emplace_back(new Recorder(log, name)); }
    // An active object link (or table link when object is empty) with one recorder in each slot.
    TQelLink* Listen(const std::string& name, const TQelObjRef& object, int32_t field,
                     int32_t table = kLinkNoTable) {
        // The constructor depends on whether an object is given; for a table link the field
        // argument is not used.
        TQelLink* link = object.IsSet() ? new TQelLink(object, field) : new TQelLink(table);
        for (int slot = 0; slot < TQelLink::kReceiverCount; ++slot)
            link->receivers[slot] = NewRecorder(name + std::to_string(slot));
        // Activated after the slots are filled, so the link is not listed before it has its
        // receivers.
        link->SetActive(true);
        return links.emplace_back(link);
    }
    std::vector<std::string> Delivered() {
        // Cleared first, so the result holds the events of this flush alone.
        log.clear();
        FlushLinkNotifications();
        return log;
    }

    TQuelvarineGame game;
    TQelObjRef hall, door, swing, key;
    std::vector<std::string> log;
    // TearDown deletes these. A link that a flush has already destroyed must be erased from here,
    // or it would be deleted twice.
    std::vector<TQelLink*> links;
    std::vector<Recorder*> recorders;
};

using QelLinkLines = std::vector<std::string>;

TEST_F(TQelLinkTest, KindsReachTheirSlotsAndLinks) {
    const int32_t field = XmlId::ObjectDirection;
    Listen("field", door, field);
    Listen("whole", door, -1);
    Listen("scenes", TQelObjRef(), -1, TableId::Scenes);
    Listen("all", TQelObjRef(), -1, kLinkAllTables);

    // A line such as "all2:3" reads as link "all", slot 2, kind 3. A field change goes to slots 2
    // and 3. Table links come before object links, although "all" was created last.
    QelObjectChanged(door, field, nullptr);
    EXPECT_EQ(Delivered(),
              (QelLinkLines{"all2:3", "all3:3", "field2:3", "field3:3", "whole2:3", "whole3:3"}));
    // Another field: the link bound to ObjectDirection stays silent, the one on the whole door
    // does not.
    QelObjectChanged(door, XmlId::ObjectScale, nullptr);
    EXPECT_EQ(Delivered(), (QelLinkLines{"all2:3", "all3:3", "whole2:3", "whole3:3"}));
    // Field -1 reports the whole object. It has its own kind, 2, goes to slot 2 alone, and also
    // reaches the link bound to a single field.
    QelObjectChanged(door, -1, nullptr);
    EXPECT_EQ(Delivered(), (QelLinkLines{"all2:2", "field2:2", "whole2:2"}));
    // A rename uses slot 1 and passes over the link bound to a field.
    QelObjectRenamed(door);
    EXPECT_EQ(Delivered(), (QelLinkLines{"all1:1", "whole1:1"}));
    // The hall is a scene, so the Scenes link hears it, ahead of the link for all tables. The
    // links on the door are not concerned.
    QelObjectChangedIdx(hall, XmlId::SceneObjects, 2, nullptr);
    EXPECT_EQ(Delivered(), (QelLinkLines{"scenes2:3", "scenes3:3", "all2:3", "all3:3"}));
    // The child form names the child, the index form the container.
    QelObjectFieldAdded(door, XmlId::ObjectAnimations, swing, true);
    EXPECT_EQ(Delivered(), (QelLinkLines{"all2:5", "all5:5", "whole2:5", "whole5:5"}));
    QelObjectFieldAdded(hall, XmlId::SceneObjects, 1);
    EXPECT_EQ(Delivered(), (QelLinkLines{"scenes2:5", "scenes5:5", "all2:5", "all5:5"}));
    // Unlike adding and removing, the move does not reach the Scenes link. It takes slot 7 beside
    // slot 2.
    QelObjectMovedUp(hall, XmlId::SceneObjects, door, 1);
    EXPECT_EQ(Delivered(), (QelLinkLines{"all2:8", "all7:8"}));
    QelObjectFieldRemoved(hall, XmlId::SceneObjects, key, false);
    EXPECT_EQ(Delivered(), (QelLinkLines{"scenes2:6", "scenes6:6", "all2:6", "all6:6"}));
}

TEST_F(TQelLinkTest, FilteredTableLinksHearOnlyMatchingObjects) {
    door.SetInt(XmlId::ObjectDirection, 5, 0);
    auto filterFor = [this](int32_t direction) {
        // The filter is handed to the link through SetTable; the test does not delete it.
        auto* filter = new TQelObjFilter(&game, TableId::Objects);
        filter->AddIntConstraint(XmlId::ObjectDirection, 0, direction);
        return filter;
    };
    TQelLink* link = Listen("five", TQelObjRef(), -1, TableId::Objects);
    // Listen has already listed the link for this table without a filter; this call adds one.
    link->SetTable(TableId::Objects, filterFor(5));
    QelObjectChanged(door, XmlId::ObjectDirection, nullptr);
    // The key never had a direction written. It fails the filter for 5 here and passes the one for
    // -1 below.
    QelObjectChanged(key, XmlId::ObjectDirection, nullptr);
    EXPECT_EQ(Delivered(), (QelLinkLines{"five2:3", "five3:3"}));
    // The same table again: only the filter is replaced.
    link->SetTable(TableId::Objects, filterFor(-1));
    EXPECT_TRUE(link->IsListedAsTable());
    QelObjectChanged(door, XmlId::ObjectDirection, nullptr);
    QelObjectChanged(key, XmlId::ObjectDirection, nullptr);
    EXPECT_EQ(Delivered(), (QelLinkLines{"five2:3", "five3:3"}));
    // Both flushes log the same lines, so the recorded object is what shows that the key, not the
    // door, came through this time.
    EXPECT_EQ(recorders[2]->last, key);
}

// Filters on the same object are asked one after the other in a flush: each reads its own
// field, and what a receiver writes in between is what the next filters see.
TEST_F(TQelLinkTest, FiltersReadTheirOwnFieldsAndWhatAReceiverWroteBeforeThem) {
    door.SetInt(XmlId::ObjectDirection, 5, 0);
    door.SetInt(XmlId::ObjectVisibility, 7, 0);
    const auto filtered = [this](const std::string& name, int32_t field, int32_t value) {
        auto* filter = new TQelObjFilter(&game, TableId::Objects);
        filter->AddIntConstraint(field, 0, value);
        TQelLink* link = Listen(name, TQelObjRef(), -1, TableId::Objects);
        link->SetTable(TableId::Objects, filter);
        return link;
    };
    filtered("five", XmlId::ObjectDirection, 5);
    filtered("seven", XmlId::ObjectDirection, 7);
    filtered("visible", XmlId::ObjectVisibility, 7);
    filtered("none", XmlId::ObjectVisibility, 5);
    // Runs in slot 2 of "five", after its filter has accepted direction 5. Slot 3 of that link
    // still hears the change, so the filter is not asked again for each slot. The filter of
    // "seven" comes later and reads the new 7, so it matches; "visible" reads 7 from its own
    // field, and "none" wants 5 there and stays silent.
    recorders[2]->action = [this] { door.SetInt(XmlId::ObjectDirection, 7, 0); };
    QelObjectChanged(door, XmlId::ObjectDirection, nullptr);
    EXPECT_EQ(Delivered(),
              (QelLinkLines{"five2:3", "five3:3", "seven2:3", "seven3:3", "visible2:3", "visible3:3"}));
}

TEST_F(TQelLinkTest, SlotTwoGetsTheCommandAndASharedReceiverHearsOnce) {
    TQelLink* link = Listen("door", door, -1);
    // Slot 3's own recorder is no longer reachable from the link but stays in the fixture's list,
    // which deletes it.
    link->receivers[3] = link->receivers[2];
    // A made-up address that is compared and never followed.
    auto* command = reinterpret_cast<TCommand*>(0x10);
    QelObjectChanged(door, XmlId::ObjectDirection, command);
    EXPECT_EQ(Delivered(), (QelLinkLines{"door2:3"}));
    EXPECT_EQ(recorders[2]->lastCommand, command);
    QelObjectFieldAdded(door, XmlId::ObjectAnimations, swing, true);
    EXPECT_EQ(Delivered(), (QelLinkLines{"door2:5", "door5:5"}));
    // Slot 5 is told of the added animation and not of the door that received it.
    EXPECT_EQ(recorders[5]->last, swing);
}

TEST_F(TQelLinkTest, NewGameReachesEveryTableLink) {
    Listen("objects", TQelObjRef(), -1, TableId::Objects);
    Listen("all", TQelObjRef(), -1, kLinkAllTables);
    Listen("door", door, -1);
    // Left in the queue on purpose, to see what a new game does with pending changes.
    QelObjectChanged(door, -1, nullptr);
    // Clears the list by hand; Delivered would flush the queued change.
    log.clear();
    NotifyNewGame();
    // Delivered at once, without a flush, to slot 0 of the table links. The object link on the
    // door is not told.
    EXPECT_EQ(log, (QelLinkLines{"objects0:0", "all0:0"}));
    // The change queued for the door is dropped and not kept for the new game.
    EXPECT_EQ(GetQueuedLinkNotificationCount(), 0u);
}

TEST_F(TQelLinkTest, ChangesFromInsideADelivery) {
    TQelLink* first = Listen("first", door, -1);
    TQelLink* second = Listen("second", door, -1);
    TQelLink* added = nullptr;
    recorders[2]->action = [&] {
        QelObjectRenamed(door);            // waits for the next flush
        TQelLink::Delete(second);          // only marked: listed, and a delivery runs
        added = Listen("added", door, -1); // not told of this flush's changes
        FlushLinkNotifications();          // returns at once
    };
    // Queued twice, so the action in the first delivery still has a second one ahead of it.
    // Identical changes are not merged: "first" hears both, while "second" is already marked and
    // hears neither.
    QelObjectChanged(door, -1, nullptr);
    QelObjectChanged(door, -1, nullptr);
    EXPECT_EQ(Delivered(), (QelLinkLines{"first2:2", "first2:2"}));
    // The flush has destroyed this link; TearDown must not see it again.
    std::erase(links, second);
    // The rename made inside the first flush arrives now, and the link added there hears it as
    // well.
    EXPECT_EQ(Delivered(), (QelLinkLines{"first1:1", "added1:1"}));
    EXPECT_TRUE(first->IsListedAsObject());
    EXPECT_TRUE(added->IsListedAsObject());
}

TEST_F(TQelLinkTest, DeleteUnlistsObjectLinksAndDeletesOnlyWithoutKeep) {
    TQelLink* link = Listen("key", key, XmlId::ObjectDirection);
    // The flag decides about the object itself. With false the links are told and released while
    // the key stays in the game; with true it is gone after the flush.
    QelObjectBeforeDeleted(key, false);
    EXPECT_EQ(Delivered(), (QelLinkLines{"key4:4"}));
    // The link is taken off the registry and emptied, although its object still exists and the
    // link itself has not been deleted.
    EXPECT_FALSE(link->IsListedAsObject());
    EXPECT_TRUE(link->GetObject().IsEmpty());
    EXPECT_EQ(link->GetTable(), kLinkNoTable);
    EXPECT_EQ(link->GetField(), -1);
    EXPECT_TRUE(game.GetObject(key.GetId()) == key.Get());

    // Read beforehand, because the object can no longer be asked once the flush has removed it.
    const TObjectId keyId = key.GetId();
    QelObjectBeforeDeleted(key, true);
    FlushLinkNotifications();
    EXPECT_EQ(game.GetObject(keyId), nullptr);
}

TEST_F(TQelLinkTest, DeletionAnnouncedOwnedObjectsFirst) {
    // Gives the key a single link to the door's animation, so deleting the door also changes an
    // object outside it.
    ASSERT_TRUE(key.AddLink(XmlId::ObjectSnoopAnimation, swing, false));
    Listen("key", key, -1);
    Listen("hall", hall, -1);
    TQelLink* all = Listen("all", TQelObjRef(), -1, kLinkAllTables);
    // Leaves this link just slot 4, so that it logs deletions and nothing else.
    for (int slot = 0; slot < TQelLink::kReceiverCount; ++slot)
        if (slot != 4) all->receivers[slot] = nullptr;
    // The ids are needed after the flush, when the objects themselves are gone.
    const TObjectId doorId = door.GetId(), swingId = swing.GetId();
    AnnounceObjectDeletion(door);
    const QelLinkLines delivered = Delivered();
    // The door's name text, its animation (whose single link from the key changes after it),
    // then the door, whose removal from the hall's list comes first.
    EXPECT_EQ(delivered,
              (QelLinkLines{"all4:4", "all4:4", "key2:3", "key3:3", "hall2:6", "hall6:6", "all4:4"}));
    EXPECT_EQ(game.GetObject(doorId), nullptr);
    EXPECT_EQ(game.GetObject(swingId), nullptr);
}

TEST_F(TQelLinkTest, RefusedNotificationsAndListings) {
    LogRecorder recorder(LOG_WARNING);
    // Field 0 is refused for adding and moving. The empty object below is refused whatever the
    // field is.
    QelObjectFieldAdded(door, 0, swing, true);
    QelObjectMovedDown(door, 0, swing, 1);
    QelObjectChanged(TQelObjRef(), 3, nullptr);
    QelObjectBeforeDeleted(TQelObjRef(), true);
    EXPECT_EQ(recorder.Lines(),
              (QelLinkLines{"QelObjectFieldAdded Parameter 'field' muss > 0 sein.",
                            "QelObjectMovedDown Parameter 'field' must be > 0.",
                            "QelObjectChanged Object does no longer exist.",
                            "QelObjectBeforeDeleted Empty object! Better delete the object *after* you have "
                            "called this function."}));
    // A refused call must leave nothing behind for a later flush.
    EXPECT_EQ(GetQueuedLinkNotificationCount(), 0u);
}

TEST_F(TQelLinkTest, RetargetedAndDeletedLinksLeaveTheRegistries) {
    TQelLink* link = Listen("link", door, -1);
    // Setting a new object moves the listing, so the door's change finds no link any more.
    link->SetObject(key, -1);
    QelObjectChanged(door, -1, nullptr);
    EXPECT_TRUE(Delivered().empty());
    // Turns the object link into a table link, without a filter. It must leave one registry as it
    // enters the other.
    link->SetTable(TableId::Scenes, nullptr);
    EXPECT_TRUE(link->IsListedAsTable());
    EXPECT_FALSE(link->IsListedAsObject());
    link->Reset();
    EXPECT_FALSE(link->IsListedAsTable());
    // A link marked during a delivery whose object has no change is still destroyed.
    TQelLink* quiet = Listen("quiet", key, -1);
    // recorders[2] belongs to the first link of this test, so that link, pointed at the door
    // again, sets off the deletion.
    recorders[2]->action = [&] { TQelLink::Delete(quiet); };
    link->SetObject(door, -1);
    QelObjectChanged(door, -1, nullptr);
    // Called for its flush; the lines do not matter here.
    Delivered();
    // Already destroyed by the flush, so it is taken out before TearDown.
    std::erase(links, quiet);
}

// The object-link registry is walked table by table (game last: its table -1 sorts as 127),
// in listing order within a table; a list emptied and listed again goes to the end of its
// table. Many objects of one table each reach only their own links.
TEST_F(TQelLinkTest, ObjectLinksWalkByTableInListingOrderAndReachOnlyTheirObject) {
    std::vector<TQelObjRef> objects;
    // Enough objects in one table to show that a link is found by its own object and not merely by
    // its table.
    for (int i = 0; i < 600; ++i)
        objects.push_back(game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false));
    TQelLink* gameLink = Listen("game", game.GetGameObject(), -1);
    TQelLink* late = Listen("late", objects[5], -1);
    TQelLink* hallLink = Listen("hall", hall, -1);
    TQelLink* swingLink = Listen("swing", swing, -1);
    TQelLink* early = Listen("early", objects[3], -1);
    TQelLink* second = Listen("second", objects[5], -1);
    std::vector<TQelLink*> walk;
    CollectListedObjectLinks(walk);
    // "second" comes before "early", though it was listed later: links of one object stay together
    // at the place where that object was first listed.
    EXPECT_EQ(walk, (std::vector<TQelLink*>{hallLink, late, second, early, swingLink, gameLink}));
    // Both links of objects[5] have to go for its list to become empty. When "late" returns alone,
    // the object moves behind objects[3], so "early" now comes first.
    late->SetActive(false);
    second->SetActive(false);
    late->SetActive(true);
    walk.clear();
    CollectListedObjectLinks(walk);
    EXPECT_EQ(walk, (std::vector<TQelLink*>{hallLink, early, late, swingLink, gameLink}));

    std::vector<TQelLink*> each;
    for (int i = 100; i < 600; ++i)
        each.push_back(Listen("o" + std::to_string(i), objects[size_t(i)], -1));
    QelObjectChanged(objects[377], XmlId::ObjectDirection, nullptr);
    QelObjectChanged(objects[3], XmlId::ObjectDirection, nullptr);
    // "o3772:3" is link "o377", slot 2, kind 3. The lines follow the order in which the changes
    // were queued, not the walk order, where "early" is ahead.
    EXPECT_EQ(Delivered(), (QelLinkLines{"o3772:3", "o3773:3", "early2:3", "early3:3"}));
}

} // namespace
