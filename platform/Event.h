// Event: the base of events posted from worker threads to the user-interface thread, and the
// process-wide queue that carries them. PostEvent queues a clone; the user-interface thread
// hands the queued events to their targets with DispatchPostedEvents.
#pragma once

#include <cstdint>

class Event {
public:
    explicit Event(int32_t type) : type(type) {}
    virtual ~Event() = default;
    virtual Event* Clone() const = 0;
    int32_t GetEventType() const { return type; }

protected:
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

private:
    int32_t type;
};

// What receives posted events; the GUI toolkit's event handlers implement it.
class EventTarget {
public:
    virtual void ProcessPostedEvent(Event& event) = 0;

protected:
    ~EventTarget() = default;
};

// Queues a clone of the event for the target; the caller keeps its own event. A null target
// queues nothing. Any thread.
void PostEvent(EventTarget* target, const Event& event);
// Delivers and destroys the queued events in posting order; returns how many. Called on the
// user-interface thread; events posted meanwhile wait for the next call.
int32_t DispatchPostedEvents();
// Drops the queued events of a target that goes away.
void DiscardPostedEvents(EventTarget* target);
