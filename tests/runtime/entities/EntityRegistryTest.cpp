// The registry: random sequences against a map-based model, number reuse, hierarchy depth,
// hooks, kind objects, events, generations and the debug listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/EComponent.h"
#include "runtime/entities/TEntityRegistry.h"
#include "tests/platform/LogRecorder.h"

namespace {

struct Health {
    int value = 0;
};
// An empty type used as a tag: an entity either has it or not, and there is no value to compare.
struct Marked {};

// Applies each random operation to the registry and to plain standard containers, which serve as
// the expected state.
TEST(EntityRegistryTest, RandomSequencesMatchAMapModel) {
    TEntityRegistry registry;
    std::set<uint32_t> live;
    // Used as a stack, because the registry hands out the number freed last before any other.
    std::vector<uint32_t> freed; // most recently freed last
    uint32_t next = 0;
    std::map<uint32_t, int> health;
    std::set<uint32_t> marked;
    // The fixed seed makes a failure repeatable at the same step.
    std::mt19937 random(99);
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(random() % 6);
        std::vector<uint32_t> alive(live.begin(), live.end());
        // The 0 for an empty registry is never used as an entity, because the next condition then
        // forces a creation.
        const uint32_t some = alive.empty() ? 0 : alive[random() % alive.size()];
        if (op == 0 || alive.empty()) {
            // The expected number is the most recently freed one, or the next unused one if
            // nothing is free.
            uint32_t expected = next;
            if (!freed.empty()) {
                expected = freed.back();
                freed.pop_back();
            } else {
                ++next;
            }
            ASSERT_EQ(registry.Create(), expected);
            live.insert(expected);
        } else if (op == 1) {
            // Destroying an entity takes its components along, so the model forgets its health and
            // mark as well.
            registry.Destroy(some);
            live.erase(some);
            health.erase(some);
            marked.erase(some);
            freed.push_back(some);
        } else if (op == 2) {
            const int value = static_cast<int>(random() % 1000);
            registry.EmplaceOrReplace<Health>(some, {value});
            health[some] = value;
        } else if (op == 3) {
            // The chosen entity may have no Health; removing it must then change nothing, just
            // like erase on the map.
            registry.Remove<Health>(some);
            health.erase(some);
        } else if (op == 4) {
            // Emplace is for an entity without the component, hence the check. Health above uses
            // EmplaceOrReplace and needs none.
            if (!registry.Has<Marked>(some)) registry.Emplace<Marked>(some);
            marked.insert(some);
        } else {
            registry.Remove<Marked>(some);
            marked.erase(some);
        }
        // The full comparison copies all storages, so it runs at every 50th step, 80 times in all.
        if (step % 50 != 0) continue;
        std::map<uint32_t, int> stored;
        registry.Storage<Health>().Each([&](uint32_t e) { stored[e] = registry.Get<Health>(e).value; });
        ASSERT_EQ(stored, health) << "step " << step;
        // Copying into a sorted set leaves out the storage order, which depends on the history of
        // removals and is not checked here.
        std::set<uint32_t> tags(registry.Storage<Marked>().Packed().begin(),
                                registry.Storage<Marked>().Packed().end());
        ASSERT_EQ(tags, marked);
        // Each entity gets an EParent on creation and keeps it until it is destroyed, so that
        // storage doubles as the list of live entities.
        std::set<uint32_t> parents(registry.Storage<EParent>().Packed().begin(),
                                   registry.Storage<EParent>().Packed().end());
        ASSERT_EQ(parents, live);
    }
}

TEST(EntityRegistryTest, NumbersStartAtZeroAndTheLastFreedIsReusedFirst) {
    TEntityRegistry registry;
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(registry.Create(), i);
    registry.Destroy(3);
    registry.Destroy(5);
    // The free numbers are 3 and then 5. If this call added 5 again, the second Create below would
    // return 5 instead of 3.
    registry.Destroy(5); // a second destroy does not free the number twice
    EXPECT_EQ(registry.Create(), 5u);
    EXPECT_EQ(registry.Create(), 3u);
    EXPECT_EQ(registry.Create(), 7u);
}

TEST(EntityRegistryTest, GenerationsTellAReusedNumberFromTheOldEntity) {
    TEntityRegistry registry;
    const uint32_t first = registry.Create();
    // A reference joins the number with its generation, which is how it can go stale while the
    // bare number is in use again.
    const TEntityRef ref = registry.MakeRef(first);
    EXPECT_TRUE(registry.IsLive(ref));
    registry.Destroy(first);
    EXPECT_FALSE(registry.IsLive(ref));
    EXPECT_EQ(registry.Create(), first);
    // The number is live once more, but the generation in the old reference no longer matches.
    EXPECT_FALSE(registry.IsLive(ref));
    EXPECT_TRUE(registry.IsLive(registry.MakeRef(first)));
    EXPECT_FALSE(registry.IsLive(TEntityRef{}));
}

TEST(EntityRegistryTest, CreationParentSetsParentAndDepth) {
    TEntityRegistry registry;
    const uint32_t root = registry.Create();
    // The creation parent is a state of the registry: it applies to each later Create until it is
    // set again, and -1 turns it off.
    registry.SetCreationParent(static_cast<int32_t>(root));
    const uint32_t child = registry.Create();
    registry.SetCreationParent(static_cast<int32_t>(child));
    const uint32_t grandchild = registry.Create();
    registry.SetCreationParent(static_cast<int32_t>(grandchild));
    const uint32_t deep = registry.Create();
    registry.SetCreationParent(-1);
    const uint32_t loose = registry.Create();
    const EParent& d = registry.Get<EParent>(deep);
    EXPECT_EQ(d.parent, static_cast<int32_t>(grandchild));
    // The depth counts the steps up to the root: root 0, child 1, grandchild 2, deep 3.
    EXPECT_EQ(d.depth, 3);
    EXPECT_EQ(d.zOrder, -1.0f);
    const EParent& l = registry.Get<EParent>(loose);
    EXPECT_EQ(l.parent, -1);
    EXPECT_EQ(l.depth, 0);
}

TEST(EntityRegistryTest, HooksRunBeforeAnyComponentIsRemoved) {
    TEntityRegistry registry;
    // The hooks are lambdas without captures, so they reach these counters only as statics.
    // Statics keep their values when a test is repeated in one process, hence the explicit reset
    // below.
    static int seenHealth;
    static int constructed;
    seenHealth = -1;
    constructed = 0;
    registry.SetConstructHook(ComponentTypeNumber<Health>(),
                              [](TEntityRegistry&, uint32_t) { ++constructed; });
    // The tag's hook reads a component of a lower type number, removed in the same destroy.
    registry.SetDestroyHook(ComponentTypeNumber<Marked>(), [](TEntityRegistry& r, uint32_t e) {
        // The results can be told apart: -1 means the hook did not run, -2 that it ran after
        // Health was gone.
        seenHealth = r.Has<Health>(e) ? r.Get<Health>(e).value : -2;
    });
    const uint32_t e = registry.Create();
    registry.Emplace<Health>(e, {17});
    // This replaces an existing component, so the construct hook does not run again and the count
    // stays at 1.
    registry.EmplaceOrReplace<Health>(e, {18});
    registry.Emplace<Marked>(e);
    EXPECT_EQ(constructed, 1);
    registry.Destroy(e);
    EXPECT_EQ(seenHealth, 18);
    EXPECT_FALSE(registry.Has<Health>(e));
}

TEST(EntityRegistryTest, KindObjectsAreKeptPerEntity) {
    TEntityRegistry registry;
    const uint32_t e = registry.Create();
    int a = 0, b = 0;
    EXPECT_EQ(registry.GetKindObject(e, 0), nullptr);
    registry.SetKindObject(e, 0, &a);
    registry.SetKindObject(e, 3, &b);
    // A second object for the same kind replaces the first. Kind 2 lies between the two kinds in
    // use and must still read as null.
    registry.SetKindObject(e, 0, &b);
    EXPECT_EQ(registry.GetKindObject(e, 0), &b);
    EXPECT_EQ(registry.GetKindObject(e, 3), &b);
    EXPECT_EQ(registry.GetKindObject(e, 2), nullptr);
}

TEST(EntityRegistryTest, DataObjectOfAnEntity) {
    // GetEntityDataObject takes a bare number and looks in the shared registry, so this test
    // cannot use a local one and has to destroy its entities at the end.
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t with = registry.Create(), without = registry.Create();
    int marker = 0;
    // The pointer is stored and compared but never followed, so the address of any local will do.
    TQuelvarineObject* object = reinterpret_cast<TQuelvarineObject*>(&marker);
    registry.Emplace<TQuelvarineObject*>(with, object);
    EXPECT_EQ(GetEntityDataObject(with), object);
    EXPECT_EQ(GetEntityDataObject(without), nullptr);
    registry.Destroy(with);
    registry.Destroy(without);
}

struct Listener : EComponent {
    std::vector<int>* log = nullptr;
    int tag = 0;
};
struct Ping {};
struct Pong {};

TEST(EntityRegistryTest, EventsReachReceiversInListOrderAndSkipRowsWithoutHandler) {
    TEntityRegistry& registry = GetEntityRegistry();
    std::vector<int> log;
    Listener first, second, third, silent;
    for (Listener* l : {&first, &second, &third})
        l->log = &log;
    first.tag = 1, second.tag = 2, third.tag = 3;
    const int32_t rowA = 40, rowB = 41;
    auto handler = [](EComponent* receiver, const void* payload) {
        auto* l = static_cast<Listener*>(receiver);
        // The logged number holds both receiver and payload: tag 1 with payload 7 gives 107.
        l->log->push_back(l->tag * 100 + *static_cast<const int*>(payload));
    };
    // Handlers are found by row and event type together, so a receiver of row B has nothing to run
    // for a Ping.
    registry.RegisterEventHandler(rowA, EventTypeNumber<Ping>(), handler);
    registry.RegisterEventHandler(rowB, EventTypeNumber<Pong>(), handler);
    // All three listen on first's entity: second without a Ping handler for its row.
    third.Subscribe(rowA);
    // The list belongs to third's entity. The two inserts at the front give the order first,
    // second, third.
    EEvents& events = registry.Get<EEvents>(third.GetEntity());
    events.insert(events.begin(), EventReceiver{rowB, &second});
    events.insert(events.begin(), EventReceiver{rowA, &first});
    const int payload = 7;
    registry.SendEvent(third.GetEntity(), EventTypeNumber<Ping>(), &payload);
    // Second stands between the two but its row handles Pong, so it is passed over without
    // stopping the delivery.
    EXPECT_EQ(log, (std::vector<int>{107, 307}));
    log.clear();
    registry.SendEvent(silent.GetEntity(), EventTypeNumber<Ping>(), &payload);
    EXPECT_TRUE(log.empty());
    // First now also listens on its own entity with the row that handles Pong. The broadcast
    // visits that list and third's list, where second answers; the row A entries stay silent.
    // First's entity is expected ahead, although third subscribed earlier.
    first.Subscribe(rowB);
    registry.BroadcastEvent(EventTypeNumber<Pong>(), &payload);
    EXPECT_EQ(log, (std::vector<int>{107, 207}));
}

struct FakeWorld : TPhysicsWorldAccess {
    bool locked = false;
    std::vector<b2Body*> destroyed;
    bool IsLocked() const override { return locked; }
    void DestroyBody(b2Body* body) override { destroyed.push_back(body); }
};

struct FakeText {
    TEntityRef owner;
};

TEST(EntityRegistryTest, DestroyHooksDeferBodiesAndReleaseOwnedData) {
    TEntityRegistry registry;
    RegisterComponentHooks(registry);
    FakeWorld world;
    InstallPhysicsWorld(&world);
    // Only the address counts here: the fake world records the pointer and does not look behind
    // it.
    b2Body* body = reinterpret_cast<b2Body*>(&world);
    const uint32_t e = registry.Create();
    registry.Emplace<EPhysicsBody>(e, {body});
    // The component owns the polygon set through a raw pointer, and its destroy hook is what
    // deletes it.
    registry.Emplace<EInteractionArea>(e, {new TPolygonSet{{wxPoint(1, 2)}}, {}});
    // While the world is locked, the hook must not destroy the body and puts it on a pending list
    // instead.
    world.locked = true;
    registry.Remove<EPhysicsBody>(e);
    EXPECT_TRUE(world.destroyed.empty());
    EXPECT_EQ(GetPendingBodyCount(), 1u);
    world.locked = false;
    DestroyPendingBodies();
    EXPECT_EQ(world.destroyed, std::vector<b2Body*>{body});
    // The world is unlocked now, so the hook destroys the body at once, without a call to
    // DestroyPendingBodies.
    registry.Emplace<EPhysicsBody>(e, {body});
    registry.Destroy(e); // the polygon set is freed (the sanitizer build checks for leaks)
    EXPECT_EQ(world.destroyed.size(), 2u);
    // The world is a local, so the installed pointer is cleared before it goes out of scope.
    InstallPhysicsWorld(nullptr);
}

TEST(EntityRegistryTest, DestroyedEntityLeavesItsTextWithoutOwnerOnlyWhenItWasTheOwner) {
    TEntityRegistry registry;
    RegisterComponentHooks(registry);
    // The hook reaches the owner through these two functions, so a FakeText can pass as a TGText
    // without its real layout.
    InstallTextOwnerAccess({[](TGText* t) { return reinterpret_cast<FakeText*>(t)->owner; },
                            [](TGText* t) { reinterpret_cast<FakeText*>(t)->owner = {}; }});
    const uint32_t a = registry.Create();
    const uint32_t b = registry.Create();
    FakeText own{registry.MakeRef(a)};
    registry.Emplace<RText>(a, {reinterpret_cast<TGText*>(&own)});
    // The text names a as its owner, so destroying a resets the owner to no entity.
    registry.Destroy(a);
    EXPECT_EQ(own.owner.entity, kNoEntity);
    registry.Emplace<RText>(b, {reinterpret_cast<TGText*>(&own)});
    // Entity b still shows the text, but the text names a. Removing the component from b must
    // therefore leave the owner as it is.
    own.owner = registry.MakeRef(a); // a text naming another entity
    registry.Remove<RText>(b);
    EXPECT_EQ(own.owner.entity, a);
    InstallTextOwnerAccess({});
}

TEST(EntityRegistryTest, SortHierarchyPutsParentsFirstAndLowZFirst) {
    TEntityRegistry registry;
    const uint32_t scene = registry.Create();
    registry.SetCreationParent(static_cast<int32_t>(scene));
    const uint32_t back = registry.Create(), front = registry.Create(), middle = registry.Create(),
                   tie = registry.Create();
    registry.SetCreationParent(-1);
    registry.Get<EParent>(back).zOrder = 1;
    registry.Get<EParent>(front).zOrder = 9;
    registry.Get<EParent>(middle).zOrder = 5;
    registry.Get<EParent>(tie).zOrder = 5;
    // The components are added in a mixed order, so the final order can only come from the sort.
    // Middle and tie share z 5; middle has the lower number and is expected first, although it was
    // added after tie.
    for (uint32_t e : {front, scene, back, tie, middle})
        registry.Emplace<ERenderable>(e);
    registry.SortHierarchy();
    std::vector<uint32_t> order;
    registry.Storage<ERenderable>().Each([&](uint32_t e) { order.push_back(e); });
    EXPECT_EQ(order, (std::vector<uint32_t>{scene, back, middle, tie, front}));
}

TEST(EntityRegistryTest, DumpListsEntitiesAndTheirComponents) {
    TEntityRegistry registry;
    const uint32_t root = registry.Create();
    registry.SetCreationParent(static_cast<int32_t>(root));
    const uint32_t child = registry.Create();
    registry.SetCreationParent(-1);
    const uint32_t other = registry.Create();
    registry.Emplace<Marked>(child);
    // Even a null kind object gives the child an EComponents component, which the listing is
    // expected to show.
    registry.SetKindObject(child, 0, nullptr);
    LogRecorder log(LOG_INFO);
    // The expected text goes through the same formatter as the dump, so the test does not depend
    // on how that prints -1.
    const std::string z = wxString::Format(u"%g", -1.0).ToUtf8(); // the engine formatter's %g
    const std::string all = registry.DumpHierarchy(-1).ToUtf8();
    // A line holds the number, depth, parent and z order, followed by the component names.
    EXPECT_NE(all.find(std::to_string(other) + ",0,-1," + z + ",EParent,\n"), std::string::npos) << all;
    // Under the root: the child (stored last, listed first), then the root itself.
    const std::string under = registry.DumpHierarchy(static_cast<int32_t>(root)).ToUtf8();
    const size_t split = under.find('\n');
    ASSERT_NE(split, std::string::npos);
    const std::string childLine = under.substr(0, split + 1);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix:
    // child 1, depth 1, parent 0.
    EXPECT_EQ(childLine.rfind(std::to_string(child) + ",1,0," + z + ",", 0), 0u) << under;
    for (const char* name : {"EParent,", "Marked,", "EComponents,"})
        EXPECT_NE(childLine.find(name), std::string::npos) << name << " in " << childLine;
    // The root is the first entity of this registry, so its number is 0, and its parent is -1.
    EXPECT_EQ(under.substr(split + 1), "0,0,-1," + z + ",EParent,\n");
    EXPECT_FALSE(log.Lines().empty());
}

} // namespace
