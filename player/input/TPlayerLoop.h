// TPlayerLoop: the player's run loop. Each pass: the services' frame start, the window's
// events (pushed ones too) turned into focus, size, mouse, key and controller input, the
// virtual cursor and the stick walk, the game control's MainLoop, paint, and a sleep to the
// game's frame limit.
#pragma once

#include <cstdint>

#include "player/input/TFocusPause.h"
#include "player/input/TMouseInput.h"
#include "player/input/TSDLGamepads.h"
#include "platform/wxPoint.h"

union SDL_Event;
class TFrameClock;
class TFrameProfiler;
class TGameControl;

// What the run loop needs of subsystems that are not part of the player.
class TRunLoopServices {
public:
    // Before the frame's events: the Lua stack emptied, the glyph atlases kept.
    virtual void StartFrame() = 0;
    virtual void Paint() = 0;
    // False without a current character that can walk.
    virtual bool GetCurrentCharacterWalk(wxPoint& position, double& size, double& speed) = 0;
    // Sets the direct-walking flag and walks to the target.
    virtual void WalkCurrentCharacterTo(const wxPoint& target) = 0;
    // True when the event is taken before the game sees it (a full-screen video's keys).
    virtual bool TakeEvent(const SDL_Event&) { return false; }

protected:
    ~TRunLoopServices() = default;
};

class TPlayerLoop {
public:
    TPlayerLoop(TGameControl& control, TFrameClock& clock, TRunLoopServices& services,
                soundengine::TSoundInterface* sound);
    ~TPlayerLoop();

    // One pass; false once the game or the window asked to quit.
    bool RunPass();
    void HandleEvent(const SDL_Event& event);
    // Milliseconds to sleep after a frame that started at frameStart.
    int32_t FrameDelay(uint32_t frameStart, uint32_t now) const;
    bool IsQuitting() const;

    // With a frame profiler, each pass ends its frame after painting (null: none).
    void SetProfiler(TFrameProfiler* frameProfiler) { profiler = frameProfiler; }

    TFocusPause& Focus() { return focus; }
    TSDLGamepads& Gamepads() { return gamepads; }

private:
    void HandleMouseButton(const SDL_Event& event, bool down);
    void DispatchMouse(const std::vector<TMouseAction>& actions);
    void SetPointer(const wxPoint& window);
    void MoveVirtualCursor();
    void WalkByStick();

    TGameControl& control;
    TFrameClock& clock;
    TRunLoopServices& services;
    TFocusPause focus;
    TMouseInput mouse;
    TSDLGamepads gamepads;
    TFrameProfiler* profiler = nullptr;
    bool quit = false;
    bool minimised = false;
};

// Runs passes until the game quits (0) or the program is asked to end (RequestProgramEnd: its
// status); the exit code.
int RunEventLoop(TPlayerLoop& loop);
