// The run loop in a real (offscreen) window: pushed SDL events become pointer positions,
// script mouse events, interactions, key routing, focus pauses and a quit; the controller's
// virtual cursor and stick walk; the frame limit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <iterator>

#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarineObject.h"
#include "devtools/TFrameProfiler.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/input/TPlayerLoop.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/PushedMouseEvents.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/player/OffscreenWindow.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

constexpr int32_t kPlayerLoopQuiet = TQuelvarineObject::kQuietIfDifferent;

// Stands in for the game behind the loop. It writes into the fixture's own log, the one the
// control's fakes use, so a test can check the order of calls across both, such as StartFrame
// first and Paint last.
class FakeServices final : public TRunLoopServices {
public:
    explicit FakeServices(std::vector<std::string>& log) : log(log) {}
    void StartFrame() override { log.push_back("StartFrame"); }
    // Besides logging, it runs an empty frame through the real renderer, so a window must exist
    // before a pass is run.
    void Paint() override {
        log.push_back("Paint");
        PlayerRenderer()->BeginFrame(true, 0);
        PlayerRenderer()->EndFrame(true, true);
    }
    // The character stands still at (200, 300) whatever walks are requested, so the stick test can
    // expect its targets relative to that point.
    bool GetCurrentCharacterWalk(wxPoint& position, double& size, double& speed) override {
        position = wxPoint(200, 300);
        size = speed = 100;
        return true;
    }
    void WalkCurrentCharacterTo(const wxPoint& target) override {
        log.push_back("WalkTo " + std::to_string(target.x) + "," + std::to_string(target.y));
    }
    std::vector<std::string>& log;
};

class PlayerLoopTest : public ControlTest {
protected:
    // The 640x480 game in a 1280x720 window is scaled by 720 / 480 = 1.5 to 960x720, which leaves
    // a bar of (1280 - 960) / 2 = 160 pixels on each side. The window positions in the tests below
    // rest on these numbers.
    void SetUp() override {
        ControlTest::SetUp();
        std::string error;
        ASSERT_TRUE(StartOffscreenSdl(error)) << error;
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            ASSERT_TRUE(CreateGameWindow({1280, 720}, {640, 480}));
        }
        KeepDriversLoaded();
        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(640, 480), kPlayerLoopQuiet);
        gameObject.SetInt(XmlId::GameHoldTime, 600, kPlayerLoopQuiet);
        control.SetWindowSize(wxPoint(1280, 720));
        // Comes last, so that events queued while SDL and the window started, such as focus
        // changes, do not reach a test's first pass.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        DestroyGameWindow();
        ControlTest::TearDown();
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. A failed ASSERT here marks the test as failed but leaves only this
    // helper; the test itself runs on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // The device number stays 0 rather than kPushedMouseDevice, so the loop takes x and y as the
    // pointer's place in window pixels.
    static void PushButton(uint32_t type, uint8_t button, int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    static void PushWindow(uint8_t what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }
    // One pass after ms milliseconds; its log.
    std::vector<std::string> Pass(TPlayerLoop& loop, bool& running, uint32_t ms = 16) {
        // Clearing first means that the result holds this pass alone, and moving the fake clock
        // before RunPass lets the pass see the elapsed time. The log is returned as a copy, so a
        // later Pass does not change a frame a test still holds.
        log.clear();
        clock.ticks += ms;
        running = loop.RunPass();
        return log;
    }

    FakeServices services{log};
};

} // namespace

// Window points map to game points by taking off the 160 pixel bar and dividing by 1.5. The click
// at (160, 0) becomes (0, 0), and the later press at (1119, 719) becomes (959 / 1.5, 719 / 1.5),
// cut to (639, 479), the game's last pixel.
TEST_F(PlayerLoopTest, PushedMouseAndKeyEventsDriveTheGameUntilQuit) {
    TPlayerLoop loop(control, clock, services, nullptr);
    control.AddMouseHandler(u"onMouse", {3, 4, 5, 12});
    control.AddKeyHandler(u"onKey");
    systems.entityUnderPointer = 42;
    bool running = false;

    // A click on the game's top-left corner, at the window's letterbox edge.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 0);
    // Press and release are both queued before the pass, so a single pass has to handle them in
    // order: the handler gets 3, then 4, and the entity one interaction.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 0);
    std::vector<std::string> frame = Pass(loop, running);
    EXPECT_TRUE(running);
    EXPECT_EQ(control.GetCursorPosition(), wxPoint(0, 0));
    EXPECT_EQ(control.GetMousePosition(), wxPoint(160, 0));
    EXPECT_EQ(Only(frame, "Mouse onMouse"), (std::vector<std::string>{"Mouse onMouse 3", "Mouse onMouse 4"}));
    EXPECT_EQ(Count(frame, "Interact 42 1"), 1);
    EXPECT_EQ(frame.front(), "StartFrame");
    EXPECT_EQ(frame.back(), "Paint");
    EXPECT_EQ(Count(frame, "UpdateCharacters"), 1);

    // Held past the game's hold time: the holding event while down, the hold on release.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1119, 719);
    // The press is taken in during this pass; the next one adds 700 ms, which by itself exceeds
    // the hold time of 600 ms set in SetUp.
    Pass(loop, running, 2000);
    frame = Pass(loop, running, 700);
    EXPECT_EQ(control.GetCursorPosition(), wxPoint(639, 479));
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1119, 719);
    frame = Pass(loop, running);
    // The frame was replaced by the pass that handled the release, so both the handler's 5 and the
    // entity's 4 belong to that pass.
    EXPECT_EQ(Count(frame, "Mouse onMouse 5"), 1);
    EXPECT_EQ(Count(frame, "Interact 42 4"), 1);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Push(wheel);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    frame = Pass(loop, running);
    EXPECT_EQ(Count(frame, "Mouse onMouse 12"), 1);
    EXPECT_EQ(Count(frame, "Interact 42 8"), 1);
    EXPECT_EQ(Only(frame, "Key"), std::vector<std::string>{"Key onKey"});
    // The key reached the script's handler and the game's own keys as well, since this handler did
    // not consume it. KeyCapture further down returns true and shows the opposite case.
    EXPECT_EQ(Count(frame, "GameKeys"), 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Pass(loop, running);
    EXPECT_FALSE(running);
}

// The engine's own pushed presses carry no place: a real motion put the pointer at the
// game's (320, 240) and the presses and the wheel happen there, for the handlers and the
// entity under the pointer alike.
TEST_F(PlayerLoopTest, PushedPressesHappenWherePointerIs) {
    // The motion to window point (640, 360) gives the game point ((640 - 160) / 1.5, 360 / 1.5) =
    // (320, 240).
    TPlayerLoop loop(control, clock, services, nullptr);
    control.AddMouseHandler(u"onMouse", {3, 8, 12});
    systems.entityUnderPointer = 42;
    bool running = false;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 360;
    Push(motion);
    Pass(loop, running);
    // An ASSERT, because the checks below mean nothing if the pointer did not start from this
    // place.
    ASSERT_EQ(control.GetCursorPosition(), wxPoint(320, 240));
    for (const auto& [type, button] : {std::pair<uint32_t, uint8_t>{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT},
                                       {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT},
                                       {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT},
                                       {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT}}) {
        SDL_Event event{};
        event.type = type;
        // The device number marks the press as the engine's own. Its x and y stay 0, and a loop
        // that used them would move the pointer to the window's corner, which the position checks
        // below would catch.
        event.button.which = kPushedMouseDevice;
        event.button.button = button;
        event.button.clicks = 1;
        Push(event);
    }
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = kPushedMouseDevice;
    wheel.wheel.y = 1;
    Push(wheel);
    const std::vector<std::string> frame = Pass(loop, running);
    EXPECT_EQ(control.GetCursorPosition(), wxPoint(320, 240));
    EXPECT_EQ(control.GetMousePosition(), wxPoint(640, 360));
    // The handler asked for 3, 8 and 12, so the left release is not reported to it. The right
    // button's press and release together give a single 8.
    EXPECT_EQ(Only(frame, "Mouse onMouse"),
              (std::vector<std::string>{"Mouse onMouse 3", "Mouse onMouse 8", "Mouse onMouse 12"}));
    EXPECT_EQ(Count(frame, "Interact 42 1"), 1);
    EXPECT_EQ(Count(frame, "Interact 42 2"), 1);
    EXPECT_EQ(Count(frame, "Interact 42 8"), 1);
}

TEST_F(PlayerLoopTest, FocusLossPausesUntilRegained) {
    TPlayerLoop loop(control, clock, services, nullptr);
    bool running = false;
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    std::vector<std::string> frame = Pass(loop, running);
    // While paused the characters stand still but the picture is still painted; regaining the
    // focus resumes the updates in the same pass that handles the event.
    EXPECT_TRUE(control.paused);
    EXPECT_EQ(Count(frame, "UpdateCharacters"), 0);
    EXPECT_EQ(Count(frame, "Paint"), 1);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame = Pass(loop, running);
    EXPECT_FALSE(control.paused);
    EXPECT_EQ(Count(frame, "UpdateCharacters"), 1);
}

TEST_F(PlayerLoopTest, TheGamesQuitEndsTheLoop) {
    TPlayerLoop loop(control, clock, services, nullptr);
    // Requested before the loop starts, so RunEventLoop has to notice it by itself, without an SDL
    // quit event, and return 0.
    control.RequestQuit();
    EXPECT_EQ(RunEventLoop(loop), 0);
}

TEST_F(PlayerLoopTest, VirtualCursorStaysInTheWindow) {
    TPlayerLoop loop(control, clock, services, nullptr);
    bool running = false;
    // Ten pixels from both the right and the top edge, so the fast move in the next line would
    // leave the window on both axes. The result is held at x = 1279, the last column of 1280, and
    // y = 0.
    control.SetMousePosition(wxPoint(1270, 10));
    control.GetGameController().SetCursorAxisVelocity(wxPoint(30000, -30000), 1000, 0);
    Pass(loop, running);
    EXPECT_EQ(control.GetMousePosition(), wxPoint(1279, 0));
    // The column 1279 lies in the right bar, beyond the game's last column at 1119, so the
    // expected point comes from WindowToGame and not from a plain division.
    EXPECT_EQ(control.GetCursorPosition(), WindowToGame({1279, 0}, DisplayRectangle, {640, 480}));
}

TEST_F(PlayerLoopTest, StickWalksTheCharacterOutsideCutscenes) {
    TPlayerLoop loop(control, clock, services, nullptr);
    bool running = false;
    TGameController& pad = control.GetGameController();
    // The second argument is the dead zone: 32000 lies outside 8000 and walks the character to the
    // right, while the 100 used below lies inside and counts as rest.
    pad.SetCharacterMoveAxis(wxPoint(32000, 0), 8000);
    EXPECT_EQ(Only(Pass(loop, running), "WalkTo"), std::vector<std::string>{"WalkTo 206,300"});
    // Back at rest: one more walk, to where the character stands.
    pad.SetCharacterMoveAxis(wxPoint(100, 0), 8000);
    EXPECT_EQ(Only(Pass(loop, running), "WalkTo"), std::vector<std::string>{"WalkTo 200,300"});
    // The walk to the character's own place is sent once, on the change to rest; a stick that
    // stays at rest sends nothing more.
    EXPECT_TRUE(Only(Pass(loop, running), "WalkTo").empty());

    const TQelObjRef cutscene = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    game.GetGameObject().StoreLink(XmlId::GameCutsceneAction, cutscene, false, false);
    // This push is as far outside the dead zone as the first one, so it is the running cutscene
    // that suppresses the walk.
    pad.SetCharacterMoveAxis(wxPoint(0, -32000), 8000);
    EXPECT_TRUE(Only(Pass(loop, running), "WalkTo").empty());
}

TEST_F(PlayerLoopTest, FrameLimitAndMinimisedDelay) {
    TPlayerLoop loop(control, clock, services, nullptr);
    EXPECT_EQ(loop.FrameDelay(1000, 1005), 0); // no limit
    // Set after the loop was built, so the limit is read when the delay is asked for. 50 frames a
    // second allow 1000 / 50 = 20 ms each: with 5 ms used 15 remain, and with 30 ms used the delay
    // is 0, not negative.
    game.GetGameObject().SetInt(XmlId::GameLimitFramerate, 50, kPlayerLoopQuiet);
    EXPECT_EQ(loop.FrameDelay(1000, 1005), 15);
    EXPECT_EQ(loop.FrameDelay(1000, 1030), 0);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    bool running = false;
    // The loop learns of the minimised window from the event queue, so a pass must run before the
    // delay changes. It is then 50 ms in place of the 15 that the frame limit gave.
    Pass(loop, running);
    EXPECT_EQ(loop.FrameDelay(1000, 1005), 50);
}

namespace {

// Records the key events that reach the scripts' key handler.
class KeyCapture final : public TGameScripts {
public:
    void CallMainLoopHandler(const wxString&) override {}
    void CallMouseHandler(const wxString&, int32_t, const wxPoint&) override {}
    // Returning true tells the control that the script consumed the key, which keeps the game's
    // own key actions from running.
    bool CallKeyHandler(const wxString&, const TKeyEvent& event) override {
        events.push_back(event);
        return true;
    }
    void CallEngineEventHandler(const wxString&, const wxString&, const wxString&) override {}
    void CallActionAreaHandler(const wxString&, const wxString&, const TQelObjRef&, const TQelObjRef&) override {}
    void CallObjectHandler(const wxString&, const char*, const TQelObjRef&) override {}
    void SetGlobalNumber(const wxString&, double) override {}
    void RunChunk(const wxString&) override {}
    bool CallTweenCallback(int32_t, double) override { return true; }
    void CallDelayed(int32_t, const wxString&) override {}
    void ReleaseReference(int32_t) override {}
    std::vector<TKeyEvent> events;
};

} // namespace

TEST_F(PlayerLoopTest, KeysTextAndControllerInputReachTheKeyHandlers) {
    KeyCapture capture;
    // A control of its own, since the fixture's one does not report to the capture. It shares the
    // fixture's game, clock and systems, so their calls still end up in the fixture's log.
    TGameControl keys(game, clock, &capture, &systems);
    keys.AddKeyHandler(u"onKey");
    TPlayerLoop loop(keys, clock, services, nullptr);

    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_a;
    // Left shift 0x0001 and left control 0x0040 combine to the 0x0041 expected below.
    event.key.keysym.mod = KMOD_LSHIFT | KMOD_LCTRL;
    Push(event);
    event = {};
    event.type = SDL_KEYUP;
    // F1 has no character, so its code is 0x40000000 plus scancode 58 (0x3A), which gives
    // 0x4000003A.
    event.key.keysym.sym = SDLK_F1;
    event.key.repeat = 1;
    Push(event);
    event = {};
    event.type = SDL_TEXTINPUT;
    // The two UTF-8 bytes of U+00E4, which the handler must receive as one UTF-16 unit.
    std::strcpy(event.text.text, "\xC3\xA4");
    Push(event);
    event = {};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    // Controller events carry the controller's number in the modifiers field, hence the 2 in the
    // fourth row. An axis event gives its value as text, so -1234 arrives as a string.
    event.cbutton.which = 2;
    Push(event);
    event = {};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    event.caxis.value = -1234;
    Push(event);
    bool running = false;
    Pass(loop, running);

    // Key codes and modifier bits are the numbers scripts and files keep: characters, or
    // 0x40000000 + scancode; shift 0x0001, control 0x0040; controller buttons and axes too.
    const struct {
        int32_t type, key, modifiers;
        const char16_t* text;
        bool repeat;
    } expected[] = {
        {1, 0x61, 0x0041, u"", false},
        {2, 0x4000003A, 0, u"", true},
        {3, 0, 0, u"\u00E4", false},
        {4, 11, 2, u"", false},
        {6, 5, 0, u"-1234", false},
    };
    // An ASSERT, because the loop below indexes the captured events by the expected rows.
    ASSERT_EQ(capture.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TKeyEvent& got = capture.events[i];
        EXPECT_EQ(got.type, expected[i].type) << i;
        EXPECT_EQ(got.key, expected[i].key) << i;
        EXPECT_EQ(got.modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(got.text, wxString(expected[i].text)) << i;
        EXPECT_EQ(got.repeat, expected[i].repeat) << i;
    }
    // Each key the handler consumed: the game's own key actions never ran.
    EXPECT_EQ(Count(log, "GameKeys"), 0);
}

TEST_F(PlayerLoopTest, AttachedGamepadsOpenAndCloseWithTheirEvents) {
    KeyCapture capture;
    TGameControl pads(game, clock, &capture, &systems);
    pads.AddKeyHandler(u"onKey");
    TPlayerLoop loop(pads, clock, services, nullptr);
    // Zeroed, so the pad offers no rumble callbacks; the haptics checks below depend on that.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual Pad";
    // This is SDL's device index, which the detach call needs. The pad's number in the game is a
    // different value and is read from GetControllers after the pass has opened it.
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    bool running = false;
    Pass(loop, running);
    const std::vector<int32_t> opened = pads.GetGameController().GetControllers();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(loop.Gamepads().HasHaptic(opened[0]));
    EXPECT_FALSE(loop.Gamepads().GetName(opened[0]).empty());
    // A pad without haptics: no rumble, and effects are created nowhere.
    EXPECT_FALSE(pads.GetGameController().StartRumble(1, 1, 100));
    EXPECT_EQ(pads.GetGameController().CreateHapticLeftRight(100, 1, 1), -1);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Pass(loop, running);
    // The ids were copied into opened, so they can still be compared after the pad is gone.
    // Opening sends type 7 and closing type 8, each with the pad's id as modifiers.
    EXPECT_TRUE(pads.GetGameController().GetControllers().empty());
    ASSERT_EQ(capture.events.size(), 2u);
    EXPECT_EQ(capture.events[0].type, 7);
    EXPECT_EQ(capture.events[0].modifiers, opened[0]);
    EXPECT_EQ(capture.events[1].type, 8);
    EXPECT_EQ(capture.events[1].modifiers, opened[0]);
}

TEST_F(PlayerLoopTest, WithFrameProfilingEachPassTimesItsStepsAndEndsTheFrame) {
    TPlayerLoop loop(control, clock, services, nullptr);
    TFrameProfiler profiler;
    SetProfilerSections(&profiler);
    bool running = false;
    // Without the loop's own profiler the sections stay for the report to show.
    Pass(loop, running);
    // Sections are recorded through the global pointer, but without SetProfiler the loop does not
    // end the frame, so this call still finds them.
    const std::string report = profiler.TakeFrameReport();
    for (const char* section : {";6;Events;", ";8;MainLoop;", ";5;Paint;"})
        EXPECT_NE(report.find(section), std::string::npos) << section << " in " << report;
    loop.SetProfiler(&profiler);
    Pass(loop, running);
    // The loop ended the frame itself, so no section of its own is left (a preloader thread
    // may have timed a wait since, in its own slot).
    EXPECT_EQ(profiler.TakeFrameReport().rfind("0.000000;0;", 0), 0u);
    // The profiler is a local object, so the global pointer to it must be cleared before the test
    // returns.
    SetProfilerSections(nullptr);
}
