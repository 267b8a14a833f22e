// The idle rule of the editor's repaint pass: a window in the background with nothing going
// on is painted every 750 ms, on a tick count that may wrap.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "editor/app/EditorMainLoop.h"

namespace {

TEST(EditorMainLoop, IdleWindowsArePaintedEvery750Milliseconds) {
    struct Case {
        bool focus, redraw, events;
        uint32_t now, lastPaint;
        bool painted;
    } cases[] = {
        {false, false, false, 1749, 1000, false},
        {false, false, false, 1750, 1000, true},
        {true, false, false, 1001, 1000, true},
        {false, true, false, 1001, 1000, true},
        {false, false, true, 1001, 1000, true},
        // The tick count wrapped since the last paint.
        {false, false, false, 100, 0xFFFFFF00u, false},
        {false, false, false, 600, 0xFFFFFF00u, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRepaintWindow(c.focus, c.redraw, c.events, c.now, c.lastPaint), c.painted)
            << c.focus << c.redraw << c.events << " " << c.now << " " << c.lastPaint;
}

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
        event.type = c.type;
        event.key.keysym.sym = c.key;
        event.key.keysym.mod = c.modifiers;
        EXPECT_EQ(TogglesDebugDrawing(event), c.toggles) << c.type << " " << c.key << " " << c.modifiers;
    }
}

} // namespace
