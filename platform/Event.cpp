// The process-wide queue of posted events.
#include "platform/Event.h"

#include <deque>
#include <memory>
#include <utility>

#include "platform/TMutex.h"

namespace {

struct PostedEvent {
    EventTarget* target;
    std::unique_ptr<Event> event;
};

struct EventQueue {
    TMutex mutex;
    std::deque<PostedEvent> events;
};

EventQueue& Queue() {
    static EventQueue queue;
    return queue;
}

} // namespace

void PostEvent(EventTarget* target, const Event& event) {
    if (!target) return;
    std::unique_ptr<Event> copy(event.Clone());
    EventQueue& queue = Queue();
    TMutexLock lock(queue.mutex);
    queue.events.push_back(PostedEvent{target, std::move(copy)});
}

int32_t DispatchPostedEvents() {
    std::deque<PostedEvent> ready;
    {
        EventQueue& queue = Queue();
        TMutexLock lock(queue.mutex);
        ready.swap(queue.events);
    }
    for (PostedEvent& posted : ready)
        posted.target->ProcessPostedEvent(*posted.event);
    return static_cast<int32_t>(ready.size());
}

void DiscardPostedEvents(EventTarget* target) {
    EventQueue& queue = Queue();
    TMutexLock lock(queue.mutex);
    std::erase_if(queue.events, [target](const PostedEvent& posted) { return posted.target == target; });
}
