// The posted-event queue: order, purging of dying handlers, delivery without the lock held,
// and posting from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Event.h"
#include "platform/EventHandler.h"
#include "platform/PostedEvents.h"

namespace {

// An event that counts its live copies and carries a producer and a sequence number.
class CountedEvent : public Event {
public:
    // Both constructors count up because the destructor counts every object down, whichever way it
    // was made.
    CountedEvent(uint32_t type, int producer, int sequence)
        : Event(type), producer(producer), sequence(sequence) {
        ++live;
    }
    // An implicit copy constructor would skip the count, and each clone's destruction would then
    // push the total below zero.
    CountedEvent(const CountedEvent& other)
        : Event(other), producer(other.producer), sequence(other.sequence) {
        ++live;
    }
    ~CountedEvent() override { --live; }
    // Copies through the dynamic class, so producer and sequence survive where a copy of the base
    // alone would lose them. The new object belongs to the caller.
    Event* Clone() const override { return new CountedEvent(*this); }

    int producer;
    int sequence;
    // Atomic because producer threads create and destroy events while the main thread frees
    // delivered ones.
    static inline std::atomic<int> live{0};
};

struct Delivery {
    int handler;
    uint32_t type;
    bool operator==(const Delivery&) const = default;
};

// Writes each delivery to a log shared between recorders, which shows the order across handlers.
// The log is held by reference and must outlive the recorder.
class Recorder : public EventHandler {
public:
    Recorder(int id, std::vector<Delivery>& log) : id(id), log(log) {}
    bool HandleEvent(Event* event) override {
        // The entry is made before the hook runs, so the delivery is on record even when the hook
        // posts more events or destroys this recorder.
        log.push_back({id, event->type});
        if (onEvent) onEvent(event);
        return true;
    }
    int id;
    std::vector<Delivery>& log;
    std::function<void(Event*)> onEvent;
};

class PostedEventsTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process, so whatever an earlier test left is drained before
    // this one counts anything.
    void SetUp() override { ProcessPostedEvents(); }
    void TearDown() override {
        ProcessPostedEvents();
        // The test body's handlers are gone by now and the queue is drained, so a remaining copy
        // was neither delivered nor purged and freed.
        EXPECT_EQ(CountedEvent::live, 0);
    }
    std::vector<Delivery> log;
};

TEST_F(PostedEventsTest, DeliversInPostingOrderAndEventsPostedDuringTheDrain) {
    Recorder a(1, log);
    a.onEvent = [&](Event* event) {
        // The new event joins the end of the queue, behind 2 and 3, yet the same drain still
        // delivers it, which makes four deliveries from three initial posts.
        if (event->type == 40) PostEvent(&a, Event(41));
    };
    PostEvent(&a, Event(40));
    PostEvent(&a, Event(2));
    PostEvent(&a, Event(3));
    EXPECT_EQ(ProcessPostedEvents(), 4u);
    EXPECT_EQ(log, (std::vector<Delivery>{{1, 40}, {1, 2}, {1, 3}, {1, 41}}));
}

TEST_F(PostedEventsTest, CloneKeepsEveryFieldAndTheDynamicClass) {
    Event event(22);
    event.key = 0x20AC;
    event.x = -5;
    event.y = 7;
    event.wheel = 3;
    event.shift = true;
    event.right = true;
    event.reservedByte = 9;
    event.reservedWord = 0xDEADBEEF;
    const char16_t* path = u"C:\\x.png";
    event.text = path;
    std::unique_ptr<Event> copy(event.Clone());
    EXPECT_EQ(copy->type, 22u);
    EXPECT_EQ(copy->key, 0x20ACu);
    EXPECT_EQ(copy->x, -5);
    EXPECT_EQ(copy->y, 7);
    EXPECT_EQ(copy->GetWheelDelta(), 3);
    EXPECT_TRUE(copy->shift);
    EXPECT_TRUE(copy->right);
    EXPECT_EQ(copy->reservedByte, 9);
    EXPECT_EQ(copy->reservedWord, 0xDEADBEEFu);
    EXPECT_EQ(copy->text, path);

    // The original is a temporary that dies at the end of this statement, so the checks below read
    // a copy that stands on its own.
    std::unique_ptr<Event> counted(CountedEvent(38, 2, 5).Clone());
    // The cast gives null if cloning produced a plain Event.
    auto* same = dynamic_cast<CountedEvent*>(counted.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->producer, 2);
    EXPECT_EQ(same->sequence, 5);
}

// Purge cases: pending events of a destroyed handler are dropped and freed, whether it dies
// before the drain or while one of its own events is being delivered.
TEST_F(PostedEventsTest, ADyingHandlersEventsArePurgedAndOthersKeepTheirOrder) {
    // Declared outside the inner block so that it outlives the other handler and can still receive
    // its events.
    Recorder b(2, log);
    {
        Recorder a(1, log);
        PostEvent(&a, CountedEvent(50, 0, 0));
        PostEvent(&b, CountedEvent(51, 0, 0));
        PostEvent(&a, CountedEvent(52, 0, 0));
        PostEvent(&b, CountedEvent(53, 0, 0));
        // The temporaries passed to PostEvent are already destroyed, so these four are the queue's
        // own copies.
        EXPECT_EQ(CountedEvent::live, 4);
    }
    // Destroying the handler alone removed 50 and 52; no drain has run yet.
    EXPECT_EQ(CountedEvent::live, 2);
    ProcessPostedEvents();
    EXPECT_EQ(log, (std::vector<Delivery>{{2, 51}, {2, 53}}));
}

TEST_F(PostedEventsTest, AHandlerDestroyedDuringItsOwnDeliveryLosesOnlyItsOwnEvents) {
    auto a = std::make_unique<Recorder>(1, log);
    Recorder b(2, log);
    // The hook captures the owning pointer by reference and destroys the handler while 60 is being
    // delivered. 61 and 63 must then vanish, while 62 still reaches the other recorder.
    a->onEvent = [&](Event*) { a.reset(); };
    PostEvent(a.get(), CountedEvent(60, 0, 0));
    PostEvent(a.get(), CountedEvent(61, 0, 0));
    PostEvent(&b, CountedEvent(62, 0, 0));
    PostEvent(a.get(), CountedEvent(63, 0, 0));
    ProcessPostedEvents();
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(log, (std::vector<Delivery>{{1, 60}, {2, 62}}));
}

TEST_F(PostedEventsTest, AnEventForANullTargetIsDroppedAtDelivery) {
    PostEvent(nullptr, CountedEvent(70, 0, 0));
    // Posting accepts a null target and queues the event; the drain then counts it as processed
    // and frees it, though no handler runs.
    EXPECT_EQ(CountedEvent::live, 1);
    EXPECT_EQ(ProcessPostedEvents(), 1u);
    EXPECT_EQ(CountedEvent::live, 0);
}

// A handler that waits for a worker which posts: the drain must not hold the queue lock
// while it delivers.
TEST_F(PostedEventsTest, AHandlerMayWaitForAWorkerThatPosts) {
    Recorder a(1, log);
    a.onEvent = [&](Event* event) {
        // Event 81 comes back to this same handler; without this check it would start another
        // worker and post again without end.
        if (event->type != 80) return;
        std::thread worker([&] { PostEvent(&a, Event(81)); });
        // The worker can finish only if PostEvent gets the queue lock. If the draining thread held
        // it here, both would wait for each other forever.
        worker.join();
    };
    PostEvent(&a, Event(80));
    ProcessPostedEvents();
    EXPECT_EQ(log, (std::vector<Delivery>{{1, 80}, {1, 81}}));
}

class SequenceChecker : public EventHandler {
public:
    bool HandleEvent(Event* event) override {
        // The cast is unchecked, so only CountedEvent objects may be posted to this handler.
        auto* counted = static_cast<CountedEvent*>(event);
        if (counted->sequence != next[counted->producer]) ++outOfOrder;
        // Expecting the successor of what arrived counts a gap once: if 5 comes where 3 was due,
        // one error is noted and 6 is expected next. The plain ints suffice because only the
        // draining thread touches them.
        next[counted->producer] = counted->sequence + 1;
        return true;
    }
    int next[4] = {0, 0, 0, 0};
    int outOfOrder = 0;
};

TEST_F(PostedEventsTest, FourProducersKeepTheirOwnOrderWhileTheMainThreadDrains) {
    constexpr int kPosts = 10000;
    SequenceChecker checker;
    std::atomic<int> running{4};
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPosts; ++i)
                PostEvent(&checker, CountedEvent(90, p, i));
            // Counted down after the thread's last post, so zero means that every event is already
            // in the queue.
            --running;
        });
    }
    size_t delivered = 0;
    while (running > 0)
        delivered += ProcessPostedEvents();
    for (std::thread& producer : producers)
        producer.join();
    // Events may arrive after the loop's last drain but before it reads zero, and this drain
    // collects them. Without it the total could fall short of 40000.
    delivered += ProcessPostedEvents();
    EXPECT_EQ(delivered, size_t(4 * kPosts));
    EXPECT_EQ(checker.outOfOrder, 0);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(checker.next[p], kPosts);
}

} // namespace
