/*
 * Turns SDL events into toolkit events and hands them to a callback. Translate picks the case; Key
 * and Button first update the remembered modifiers, buttons and pointer position, and Stamp then
 * copies that state into the outgoing event. The state lasts between calls, so a translator must
 * get its input in order and without gaps. The events are locals, so the pointer a callback
 * receives is valid only during the call.
 */
#include "gui/core/InputTranslator.h"

#include <SDL2/SDL_events.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "gui/core/KeyCodes.h"
#include "platform/PathFunctions.h"
#include "platform/wxString.h"

namespace {

// Searched from the top for keys that are not letters or digits. The pad digits and function keys
// are offsets from their first code, so those toolkit codes must stay consecutive.
constexpr std::pair<SDL_Keycode, uint32_t> kKeys[] = {
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_LCTRL, kKeyLeftControl},
    {SDLK_LSHIFT, kKeyLeftShift},
    {SDLK_LALT, kKeyLeftAlt},
    {SDLK_RCTRL, kKeyRightControl},
    {SDLK_RSHIFT, kKeyRightShift},
    {SDLK_RALT, kKeyRightAlt},
    {SDLK_MENU, kKeyMenu},
    {SDLK_LEFTBRACKET, kKeyLeftBracket},
    {SDLK_RIGHTBRACKET, kKeyRightBracket},
    {SDLK_SEMICOLON, kKeySemicolon},
    {SDLK_COMMA, kKeyComma},
    {SDLK_PERIOD, kKeyPeriod},
    {SDLK_QUOTE, kKeyApostrophe},
    {SDLK_SLASH, kKeySlash},
    {SDLK_BACKSLASH, kKeyBackslash},
    {SDLK_SPACE, kKeySpace},
    {SDLK_RETURN, kKeyReturn},
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_TAB, kKeyTab},
    {SDLK_PAGEUP, kKeyPageUp},
    {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_END, kKeyEnd},
    {SDLK_HOME, kKeyHome},
    {SDLK_INSERT, kKeyInsert},
    {SDLK_DELETE, kKeyDelete},
    {SDLK_KP_MEMADD, kKeyPadMemAdd},
    {SDLK_KP_MEMSUBTRACT, kKeyPadMemSubtract},
    {SDLK_KP_MEMMULTIPLY, kKeyPadMemMultiply},
    {SDLK_KP_MEMDIVIDE, kKeyPadMemDivide},
    {SDLK_LEFT, kKeyLeft},
    {SDLK_RIGHT, kKeyRight},
    {SDLK_UP, kKeyUp},
    {SDLK_DOWN, kKeyDown},
    {SDLK_KP_0, kKeyPad0},
    {SDLK_KP_1, kKeyPad0 + 1},
    {SDLK_KP_2, kKeyPad0 + 2},
    {SDLK_KP_3, kKeyPad0 + 3},
    {SDLK_KP_4, kKeyPad0 + 4},
    {SDLK_KP_5, kKeyPad0 + 5},
    {SDLK_KP_6, kKeyPad0 + 6},
    {SDLK_KP_7, kKeyPad0 + 7},
    {SDLK_KP_8, kKeyPad0 + 8},
    {SDLK_KP_9, kKeyPad0 + 9},
    {SDLK_F1, kKeyF1},
    {SDLK_F2, kKeyF1 + 1},
    {SDLK_F3, kKeyF1 + 2},
    {SDLK_F4, kKeyF1 + 3},
    {SDLK_F5, kKeyF1 + 4},
    {SDLK_F6, kKeyF1 + 5},
    {SDLK_F7, kKeyF1 + 6},
    {SDLK_F8, kKeyF1 + 7},
    {SDLK_F9, kKeyF1 + 8},
    {SDLK_F10, kKeyF1 + 9},
    {SDLK_F11, kKeyF1 + 10},
    {SDLK_F12, kKeyF1 + 11},
    {SDLK_F13, kKeyF1 + 12},
    {SDLK_F14, kKeyF1 + 13},
    {SDLK_F15, kKeyF1 + 14},
    {SDLK_PAUSE, kKeyPause},
    {SDLK_LESS, kKeyLess},
    {SDLK_GREATER, kKeyGreater},
    {SDLK_KP_ENTER, kKeyPadEnter},
    {SDLK_LGUI, kKeyLeftSystem},
    {SDLK_RGUI, kKeyRightSystem},
};

} // namespace

uint32_t ToolkitKeyCode(int32_t sdlKey) {
    // SDL's codes for letters and digits are consecutive characters, so an offset is enough:
    // SDLK_c gives kKeyA + 2.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return kKeyA + uint32_t(sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return kKey0 + uint32_t(sdlKey - SDLK_0);
    for (const auto& [sdl, code] : kKeys)
        if (sdl == sdlKey) return code;
    return kKeyOther;
}

// Fills only the shared state; key, wheel amount and text are set by the caller.
void InputTranslator::Stamp(Event& event) const {
    event.control = control;
    event.shift = shift;
    event.alt = alt;
    event.left = left;
    event.middle = middle;
    event.right = right;
    event.x = mouseX;
    event.y = mouseY;
}

void InputTranslator::Key(int32_t sdlKey, bool down, const Deliver& deliver) {
    const uint32_t key = ToolkitKeyCode(sdlKey);
    // The flags change before the event is stamped, so pressing Control reports control as already
    // held and releasing it reports it as up.
    if (key == kKeyLeftControl || key == kKeyRightControl) control = down;
    if (key == kKeyLeftShift || key == kKeyRightShift) shift = down;
    if (key == kKeyLeftAlt || key == kKeyRightAlt) alt = down;
    Event event(down ? kEventKeyDown : kEventKeyUp);
    Stamp(event);
    event.key = key;
    deliver(&event);
    // SDL sends no text input for Return, so its character, carriage return (13), is made here
    // after the key-down event. The release makes none.
    if (down && key == kKeyReturn) {
        Event character(kEventChar);
        Stamp(character);
        character.key = 13;
        deliver(&character);
    }
}

void InputTranslator::Button(uint8_t button, bool down, uint32_t time, int32_t x, int32_t y,
                             const Deliver& deliver) {
    // The position is taken from the click itself, so the event is right even if no motion came
    // before it.
    mouseX = x;
    mouseY = y;
    uint32_t type = kEventOtherButton;
    if (button == SDL_BUTTON_LEFT) {
        left = down;
        type = down ? kEventLeftDown : kEventLeftUp;
        if (!down) {
            // A double click is judged from release to release: at most 999 ms apart and at most
            // one pixel off on each axis. Releases at 1000 ms on 10, 10 and at 1400 ms on 11, 10
            // qualify, and the second is delivered as a double click instead of a left-up.
            if (releaseRecorded && time - releaseTime <= 999 && std::abs(x - releaseX) <= 1 &&
                std::abs(y - releaseY) <= 1) {
                type = kEventDoubleClick;
                // Forgetting the release keeps a third quick click from pairing with the second:
                // three clicks end in up, double click, up.
                releaseRecorded = false;
            } else {
                // A release that completes no pair becomes the possible first half of the next
                // one.
                releaseRecorded = true;
                releaseTime = time;
                releaseX = x;
                releaseY = y;
            }
        }
    } else if (button == SDL_BUTTON_MIDDLE) {
        middle = down;
        type = down ? kEventMiddleDown : kEventMiddleUp;
    } else if (button == SDL_BUTTON_RIGHT) {
        right = down;
        type = down ? kEventRightDown : kEventRightUp;
    }
    // Buttons other than these three send kEventOtherButton for press and release alike and change
    // no held state.
    Event event(type);
    Stamp(event);
    deliver(&event);
}

void InputTranslator::Translate(const SDL_Event& input, const Deliver& deliver) {
    switch (input.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(input.key.keysym.sym, input.type == SDL_KEYDOWN, deliver);
        break;
    case SDL_TEXTINPUT: {
        // SDL delivers UTF-8 that may hold several characters; one event goes out per char16_t
        // unit, in order.
        const wxString units = Utf8ToWxString(input.text.text);
        for (char16_t unit : units) {
            Event character(kEventChar);
            Stamp(character);
            character.key = unit;
            deliver(&character);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        mouseX = input.motion.x;
        mouseY = input.motion.y;
        Event move(kEventMouseMove);
        Stamp(move);
        deliver(&move);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Button(input.button.button, input.type == SDL_MOUSEBUTTONDOWN, input.button.timestamp, input.button.x,
               input.button.y, deliver);
        break;
    case SDL_MOUSEWHEEL: {
        int32_t amount = input.wheel.y;
        // A flipped wheel reports its amounts reversed, so the sign is turned back: -2 becomes 2
        // and is sent as wheel up.
        if (input.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
        // A purely horizontal scroll has no vertical amount and sends nothing.
        if (amount == 0) break;
        Event wheel(amount > 0 ? kEventWheelUp : kEventWheelDown);
        Stamp(wheel);
        wheel.wheel = amount;
        deliver(&wheel);
        break;
    }
    // SDL2 reports no position while files are dragged: the drag begins where the pointer
    // was last seen.
    case SDL_DROPBEGIN: {
        Event drag(kEventDragOver);
        Stamp(drag);
        deliver(&drag);
        break;
    }
    case SDL_DROPFILE: {
        // A null file name is read as an empty one. The path is kept in a local so that its
        // characters stay alive while the callback runs.
        const wxString path = FromOsPath(input.drop.file ? input.drop.file : "");
        Event drop(kEventDrop);
        Stamp(drop);
        drop.text = path.c_str();
        deliver(&drop);
        break;
    }
    default:
        break;
    }
}
