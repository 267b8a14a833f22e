// EventHandler: the base of everything that receives events. Its destruction purges the
// handler's events that are still waiting in the posted-event queue.
#pragma once

class Event;

class EventHandler {
public:
    EventHandler() = default;
    virtual ~EventHandler();
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    // True when the event was consumed.
    virtual bool HandleEvent(Event* event) = 0;
};
