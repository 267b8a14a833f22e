// The repaint rule of the editor's loop: a window is painted only when something changed,
// however long it has the focus; an idle turn waits for the next wanted frame, at most a
// second. Ctrl+D and the pointer's Back and Forward buttons.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "editor/app/EditorMainLoop.h"

namespace {

// Each cause is enough by itself: the rows raise one flag at a time, and the row with none of them
// must not paint.
TEST(EditorMainLoop, WindowsArePaintedOnlyWhenSomethingChanged) {
    struct Case {
        bool redraw, events, frameDue;
        bool painted;
    } cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, true},
    };
    // A failed row names itself by its three flags as digits: 010 is the row with events alone.
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRepaintWindow(c.redraw, c.events, c.frameDue), c.painted)
            << c.redraw << c.events << c.frameDue;
}

TEST(EditorMainLoop, AnIdleTurnWaitsForTheWantedFrameAtMostASecond) {
    // With no frame wanted the 0 beside it is not a wait of zero, which would keep the loop
    // spinning: the turn waits the full 1000.
    EXPECT_EQ(IdleWaitMilliseconds(false, 0), 1000u);
    EXPECT_EQ(IdleWaitMilliseconds(true, 120), 120u);
    // A frame 5000 ms away is cut to 1000, while the 120 above passes unchanged.
    EXPECT_EQ(IdleWaitMilliseconds(true, 5000), 1000u);
}

// Either Ctrl key counts and Shift held with it does not matter, so the modifiers are tested as
// bits, not for equality. Acting on the release alone gives one switch per stroke, however often a
// held key repeats its press.
TEST(EditorMainLoop, CtrlDSwitchesTheDebugOutlinesOnItsRelease) {
    struct Case {
        uint32_t type;
        int32_t key;
        uint16_t modifiers;
        bool toggles;
    } cases[] = {
        {SDL_KEYUP, SDLK_d, KMOD_LCTRL, true},
        {SDL_KEYUP, SDLK_d, KMOD_RCTRL, true},
        {SDL_KEYUP, SDLK_d, KMOD_LCTRL | KMOD_SHIFT, true},
        {SDL_KEYDOWN, SDLK_d, KMOD_LCTRL, false},
        {SDL_KEYUP, SDLK_d, KMOD_NONE, false},
        {SDL_KEYUP, SDLK_d, KMOD_LSHIFT, false},
        {SDL_KEYUP, SDLK_e, KMOD_LCTRL, false},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        // The type says which member of the event union is valid, here the key for both the press
        // and the release.
        event.type = c.type;
        event.key.keysym.sym = c.key;
        event.key.keysym.mod = c.modifiers;
        EXPECT_EQ(TogglesDebugDrawing(event), c.toggles) << c.type << " " << c.key << " " << c.modifiers;
    }
}

TEST(EditorMainLoop, ThePointersBackAndForwardButtonsWalkTheHistoryOnTheirPress) {
    struct Case {
        uint32_t type;
        uint8_t button;
        bool walks, forward;
    } cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, true, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, true, true},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, false, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, false, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, false, false},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, false, false},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        event.button.button = c.button;
        // Starts as false, so the X2 row shows that the call sets it.
        bool forward = false;
        // The button is a uint8_t, which a stream would print as a character without the int.
        EXPECT_EQ(IsHistoryButtonPress(event, forward), c.walks) << c.type << " " << int(c.button);
        // The direction has a meaning only for a press that walks; for the other rows it is left
        // open.
        if (c.walks) { EXPECT_EQ(forward, c.forward) << int(c.button); }
    }
}

} // namespace
