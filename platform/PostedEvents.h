// The process-wide queue of posted events: worker threads post copies of events for a
// handler, the main thread delivers them in posting order.
#pragma once

#include <atomic>
#include <cstddef>

class Event;
class EventHandler;

// Any thread: queues a Clone of the event for the target (a null target's copy is dropped at
// delivery). The caller keeps its own event.
void PostEvent(EventHandler* target, const Event& event);
// Any thread: posts to the handler the slot holds, read under the queue's lock; nothing while
// the slot is empty. Returns whether it posted. Pairs with SetPostedEventReceiver, so that a
// receiver that deregisters itself is never posted to after it returned.
bool PostEventToReceiver(const std::atomic<EventHandler*>& receiver, const Event& event);
// Stores the handler (null to deregister) in the slot under the queue's lock.
void SetPostedEventReceiver(std::atomic<EventHandler*>& receiver, EventHandler* handler);
// Empties the slot under the queue's lock when it holds the handler.
void ClearPostedEventReceiver(std::atomic<EventHandler*>& receiver, EventHandler* handler);
// Called (from the posting thread, after the event is queued) so that a main loop waiting for
// input wakes up; null for none.
void SetPostedEventWaker(void (*waker)());
// Main thread: delivers the queue, including events that handlers post meanwhile. One entry
// is taken off under the lock and delivered without it, so a handler may wait for a worker
// that is posting. Returns how many entries were taken.
size_t ProcessPostedEvents();
// Removes the target's waiting events (EventHandler's destructor calls it).
void PurgePostedEvents(EventHandler* target);
