// Event: the record that carries input, focus, capture and application messages to event
// handlers. Worker threads post copies of events (PostedEvents.h); the GUI toolkit routes
// the others through its component tree. Subclasses add their own data and override Clone.
#pragma once

#include <cstdint>

class Component;

// Event types with a meaning of their own; numbers from 29 up are also free for
// application events (a load/save progress report is 38).
enum EventType : uint32_t {
    kEventFocus = 0,
    kEventFocusLost = 1,
    kEventKeyDown = 2,
    kEventKeyDown2 = 3,
    kEventKeyUp = 4,
    kEventLeftDown = 5,
    kEventLeftUp = 6,
    kEventMiddleDown = 7,
    kEventMiddleUp = 8,
    kEventRightDown = 9,
    kEventRightUp = 10,
    kEventType11 = 11,
    kEventDoubleClick = 12,
    kEventMouseMove = 13,
    kEventEnter = 14,
    kEventLeave = 15,
    kEventWheelUp = 16,
    kEventWheelDown = 17,
    kEventSize = 18,
    kEventChar = 22,
    kEventCapture = 23,
    kEventRelease = 24,
    kEventDragReserved = 25,
    kEventDragOver = 26,
    kEventDrop = 28,
    kEventOtherButton = 29,
    kEventListSelection = 30,
};

struct EventPosition {
    float x = 0;
    float y = 0;
};

class Event {
public:
    explicit Event(uint32_t type, Component* target = nullptr) : type(type), target(target) {}
    // Frees nothing: text is not owned.
    virtual ~Event() = default;
    // A heap copy of the same dynamic class, every field as it is (text pointer included).
    virtual Event* Clone() const { return new Event(*this); }

    bool IsKeyDown() const { return type == kEventKeyDown; }
    bool IsKeyEvent() const {
        return type == kEventKeyDown || type == kEventKeyDown2 || type == kEventKeyUp || type == kEventChar;
    }
    bool IsLeftDown() const { return type == kEventLeftDown; }
    bool IsLeftUp() const { return type == kEventLeftUp; }
    bool IsButtonDown() const {
        return type == kEventLeftDown || type == kEventMiddleDown || type == kEventRightDown;
    }
    bool IsButtonUp() const {
        return type == kEventLeftUp || type == kEventMiddleUp || type == kEventRightUp;
    }
    bool IsRightDown() const { return type == kEventRightDown; }
    bool IsType11() const { return type == kEventType11; }
    bool IsDoubleClick() const { return type == kEventDoubleClick; }
    bool IsButtonEvent() const { return type >= kEventLeftDown && type <= kEventDoubleClick; }
    bool IsMouseMove() const { return type == kEventMouseMove; }
    bool IsDrag() const { return type == kEventMouseMove && (left || middle || right); }
    bool IsEnter() const { return type == kEventEnter; }
    bool IsLeave() const { return type == kEventLeave; }
    bool IsMouseEvent() const { return type >= kEventLeftDown && type <= kEventWheelDown; }

    EventPosition GetPosition() const { return {float(x), float(y)}; }
    int32_t GetWheelDelta() const { return wheel; }

    uint32_t type;
    uint8_t reservedByte = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool system = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
    bool left = false;
    bool middle = false;
    bool right = false;
    bool button4 = false;
    bool button5 = false;
    // Key code for key events, the UTF-16 unit for a typed character.
    uint32_t key = 0;
    Component* target;
    // The dropped file's path; valid only during delivery.
    const char16_t* text = nullptr;
    uint32_t reservedWord = 0;

protected:
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
};
