// A text box in a parent that can give it the focus, with key and character helpers, and
// SDL's video subsystem on the dummy driver for the clipboard.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "WidgetTestSupport.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/TextBox.h"

struct Modifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
};
constexpr Modifiers kControl{true, false, false};
constexpr Modifiers kShift{false, true, false};

inline bool SendKey(Component& target, uint32_t key, Modifiers held = {}, uint32_t type = kEventKeyDown) {
    Event event(type);
    event.key = key;
    event.control = held.control;
    event.shift = held.shift;
    event.alt = held.alt;
    return target.HandleEvent(&event);
}

inline bool TypeUnit(Component& target, uint32_t unit, Modifiers held = {}) {
    return SendKey(target, unit, held, kEventChar);
}

inline void TypeText(Component& target, const std::string& ascii) {
    for (char c : ascii)
        TypeUnit(target, uint32_t(uint8_t(c)));
}

// The clipboard needs SDL's video subsystem; the dummy driver keeps it inside the process.
inline bool StartDummyVideo() {
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    return started;
}

class EditTest : public WidgetTest {
protected:
    EditTest() : parent("parent") {
        box = new TextBox;
        Adopt(parent, box);
        box->SetRect({0, 0, 400, 100});
    }

    void SetBox(const std::string& text, uint64_t caret) {
        box->SetText(text);
        box->carets[0] = {caret, 0, 0, 0};
    }
    uint64_t Caret() const { return box->carets[0].position; }
    std::pair<uint64_t, uint64_t> Selection() const {
        return {box->carets[0].selectionStart, box->carets[0].selectionEnd};
    }

    Container parent;
    TextBox* box;
};
