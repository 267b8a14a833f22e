// The posted-event queue and its recursive mutex.
#include "platform/PostedEvents.h"

#include <atomic>
#include <deque>
#include <memory>
#include <utility>

#include "platform/Event.h"
#include "platform/EventHandler.h"
#include "platform/TMutex.h"

namespace {

struct PostedEvent {
    // Owned by the queue until TakeOldest moves it out; the target is only pointed to, so a
    // handler that goes away has to be purged.
    std::unique_ptr<Event> event;
    EventHandler* target;
};

struct EventQueue {
    TMutex mutex;
    std::deque<PostedEvent> entries;
};

// Never destroyed: handlers with static storage purge it during exit.
EventQueue& Queue() {
    static EventQueue* queue = new EventQueue;
    return *queue;
}

bool TakeOldest(PostedEvent& out) {
    EventQueue& queue = Queue();
    TMutexLock lock(queue.mutex);
    if (queue.entries.empty()) return false;
    out = std::move(queue.entries.front());
    queue.entries.pop_front();
    return true;
}

// Atomic because it is set and read without the queue's lock.
std::atomic<void (*)()> postedEventWaker{nullptr};

} // namespace

void SetPostedEventWaker(void (*waker)()) {
    postedEventWaker = waker;
}

void PostEvent(EventHandler* target, const Event& event) {
    EventQueue& queue = Queue();
    {
        TMutexLock lock(queue.mutex);
        queue.entries.push_back(PostedEvent{std::unique_ptr<Event>(event.Clone()), target});
    }
    // The pointer is loaded once, so a waker set to null meanwhile cannot come between the test
    // and the call. The lock is already released, so the woken thread can take the entry at once.
    if (void (*waker)() = postedEventWaker.load()) waker();
}

bool PostEventToReceiver(const std::atomic<EventHandler*>& receiver, const Event& event) {
    EventQueue& queue = Queue();
    {
        TMutexLock lock(queue.mutex);
        // Reading the slot and queueing happen under one lock. A receiver being cleared on another
        // thread therefore either comes first, and nothing is posted, or comes later, when the
        // entry is already in the queue where PurgePostedEvents finds it.
        EventHandler* target = receiver.load();
        if (!target) return false;
        queue.entries.push_back(PostedEvent{std::unique_ptr<Event>(event.Clone()), target});
    }
    if (void (*waker)() = postedEventWaker.load()) waker();
    return true;
}

void SetPostedEventReceiver(std::atomic<EventHandler*>& receiver, EventHandler* handler) {
    TMutexLock lock(Queue().mutex);
    receiver = handler;
}

void ClearPostedEventReceiver(std::atomic<EventHandler*>& receiver, EventHandler* handler) {
    TMutexLock lock(Queue().mutex);
    // The comparison keeps a handler from emptying a slot that another handler has taken over
    // since.
    if (receiver.load() == handler) receiver = nullptr;
}

size_t ProcessPostedEvents() {
    size_t taken = 0;
    PostedEvent entry;
    while (TakeOldest(entry)) {
        ++taken;
        if (entry.target) entry.target->HandleEvent(entry.event.get());
        // Destroys the delivered copy here, outside the lock; otherwise the move assignment in the
        // next TakeOldest would destroy it while holding the lock.
        entry.event.reset();
    }
    return taken;
}

void PurgePostedEvents(EventHandler* target) {
    EventQueue& queue = Queue();
    TMutexLock lock(queue.mutex);
    std::erase_if(queue.entries, [target](const PostedEvent& posted) { return posted.target == target; });
}
