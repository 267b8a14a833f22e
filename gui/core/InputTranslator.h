// InputTranslator: turns the window system's input (SDL) into the toolkit's events. It
// keeps the modifier and button flags that every event carries, the last pointer position,
// and the record of the last left release that makes double clicks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Event.h"

union SDL_Event;

// The toolkit's key code of an SDL key; 255 for keys without one.
uint32_t ToolkitKeyCode(int32_t sdlKey);

class InputTranslator {
public:
    using Deliver = std::function<void(Event*)>;

    // Hands the events that one SDL event makes to deliver, in order: a pressed Return is
    // followed by the character 13, typed text makes one character event per UTF-16 unit.
    // A dropped file's text stays the caller's to free.
    void Translate(const SDL_Event& input, const Deliver& deliver);

private:
    // The modifier and button flags and the pointer position into an event.
    void Stamp(Event& event) const;
    void Key(int32_t sdlKey, bool down, const Deliver& deliver);
    void Button(uint8_t button, bool down, uint32_t time, int32_t x, int32_t y, const Deliver& deliver);

    bool control = false, shift = false, alt = false;
    bool left = false, middle = false, right = false;
    int32_t mouseX = 0, mouseY = 0;
    bool releaseRecorded = false;
    uint32_t releaseTime = 0;
    int32_t releaseX = 0, releaseY = 0;
};
