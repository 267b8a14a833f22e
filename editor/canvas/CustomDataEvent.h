// CustomDataEvent: a view notification of a paint box, an event with two integer values, and
// the event types the paint box sends.
#pragma once

#include <cstdint>

#include "platform/Event.h"

enum CanvasEventType : uint32_t {
    kEventViewResized = 32,
    kEventZoomChanged = 33,
    kEventScrollChanged = 34,
    kEventCursorPositionChanged = 35,
    kEventCanvasSizeChanged = 36,
    kEventPositionChanged = 47,
};

class CustomDataEvent : public Event {
public:
    CustomDataEvent(uint32_t type, int32_t data1, int32_t data2) : Event(type), data1(data1), data2(data2) {}
    Event* Clone() const override { return new CustomDataEvent(*this); }

    int32_t data1;
    int32_t data2;

protected:
    CustomDataEvent(const CustomDataEvent&) = default;
};
