/*
 * Runs the script commands for events, handlers and hooks from Lua source and checks what they
 * leave behind in C++: events in SDL's queue, entries in the control's handler lists, stored
 * function names and changes to running texts. Run executes a chunk and gives "ok" or the error
 * message, while Eval gives the value of an expression as a string. The fixture starts each test
 * with an empty SDL queue, so an event read there comes from the test itself. Tests on running
 * texts register their functions before showing a text, because the start handler and the text
 * hook act during ShowText, and they switch them off again at the end.
 */
#include <SDL.h>

#include <cstdlib>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "graphics/Matrix3.h"
#include "lua/ScriptHookNames.h"
#include "runtime/control/PushedMouseEvents.h"
#include "runtime/texts/TGText.h"
#include "runtime/texts/TextHandlers.h"
#include "tests/player/script/PlayerTestGame.h"
#include "text/markup/HoverTag.h"

class EventCommandsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        // The last argument 0 keeps a driver that the environment already names. It has to be set
        // before SDL starts; the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // An event left in the queue would be taken for the one that the first createEvent call
        // pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        PlayerGameTest::TearDown();
    }
    // Keeps the order of the list, so one comparison covers the names, their order and the absence
    // of duplicates.
    std::vector<std::string> Names(const TScriptHandlerList& list) {
        std::vector<std::string> names;
        for (const TScriptHandler& entry : list.Entries())
            names.push_back(entry.name.ToUtf8());
        return names;
    }
};

TEST_F(EventCommandsTest, CreateEventPushesEachKindAsItsSdlEvent) {
    // Three rows pass numbers wider than SDL's fields, which keep the low bits: modifier 0x10001
    // arrives as 1 (16 bits), gamepad button 0x102 as 2 (8 bits) and axis value 70000 as 4464 (16
    // bits).
    const struct {
        const char* call;
        uint32_t type;
        int32_t detail; // button, wheel y, key, gamepad button or axis
        int32_t extra;  // clicks, -, mod, which, axis value
    } cases[] = {
        {"'eEvtMouseLeftButtonDown'", SDL_MOUSEBUTTONDOWN, 1, 1},
        {"'eEvtMouseLeftButtonUp'", SDL_MOUSEBUTTONUP, 1, 1},
        {"'eEvtMouseMiddleButtonDown'", SDL_MOUSEBUTTONDOWN, 2, 1},
        {"'eEvtMouseMiddleButtonUp'", SDL_MOUSEBUTTONUP, 2, 1},
        {"'eEvtMouseRightButtonDown'", SDL_MOUSEBUTTONDOWN, 3, 1},
        {"'eEvtMouseRightButtonUp'", SDL_MOUSEBUTTONUP, 3, 1},
        {"'eEvtMouseWheelDown'", SDL_MOUSEWHEEL, -1, 0},
        {"'eEvtMouseWheelUp'", SDL_MOUSEWHEEL, 1, 0},
        {"'eEvtKeyDown', {x=0,y=0}, 27, 0", SDL_KEYDOWN, 27, 0},
        {"'eEvtKeyUp', {x=0,y=0}, 97, 0x10001", SDL_KEYUP, 97, 1},
        {"'eEvtControllerKeyDown', {x=0,y=0}, 0x102, 3", SDL_CONTROLLERBUTTONDOWN, 2, 3},
        {"'eEvtControllerKeyUp', {x=0,y=0}, 5, 1", SDL_CONTROLLERBUTTONUP, 5, 1},
        {"'eEvtControllerAxis', {x=70000,y=0}, 1, 2", SDL_CONTROLLERAXISMOTION, 1, 70000 - 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_EQ(Eval(std::string("createEvent(") + c.call + ")"), "true");
        SDL_Event event;
        // SDL_GETEVENT also takes the event off the queue, so the next case starts empty. The
        // assertion stops the test when there is none, since event would then be uninitialised.
        ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
        EXPECT_EQ(event.type, c.type);
        switch (c.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            EXPECT_EQ(event.button.button, c.detail);
            EXPECT_EQ(event.button.clicks, c.extra);
            // The state stays 0 for presses too, although SDL_PRESSED is 1; only the event type
            // tells a press from a release.
            EXPECT_EQ(event.button.state, 0);
            // No place of its own: the run loop presses it where the pointer is.
            EXPECT_EQ(event.button.which, kPushedMouseDevice);
            EXPECT_EQ(event.button.x, 0);
            break;
        case SDL_MOUSEWHEEL:
            // Exact comparison works here because 1 and -1 have exact float values.
            EXPECT_EQ(event.wheel.preciseY, static_cast<float>(c.detail));
            EXPECT_EQ(event.wheel.which, kPushedMouseDevice);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            EXPECT_EQ(event.key.keysym.sym, c.detail);
            EXPECT_EQ(event.key.keysym.mod, c.extra);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            EXPECT_EQ(event.cbutton.button, c.detail);
            EXPECT_EQ(event.cbutton.which, c.extra);
            break;
        // Only the axis row gets here. Its extra column holds the value, so the gamepad id 2 is
        // written out.
        default:
            EXPECT_EQ(event.caxis.axis, c.detail);
            EXPECT_EQ(event.caxis.which, 2);
            EXPECT_EQ(event.caxis.value, c.extra);
        }
    }
    // The axis kinds steer the game controller and push nothing.
    EXPECT_EQ(Eval("createEvent('eEvtControllerAxisCharacterMove', {x=500,y=-10}, 100)"), "true");
    EXPECT_EQ(control->GetGameController().GetCharacterMoveAxis().x, 500);
    // The third argument, 100, is a dead zone: -10 lies inside it and becomes 0, while 500 passes
    // unchanged.
    EXPECT_EQ(control->GetGameController().GetCharacterMoveAxis().y, 0);
    EXPECT_EQ(Eval("createEvent('eEvtControllerAxisMouseMove', {x=500,y=0}, 100, 50)"), "true");
    // The fourth argument divides the deflection: 500 / 50 = 10.
    EXPECT_EQ(control->GetGameController().GetCursorVelocity().x, 10);
    SDL_Event event;
    // Also shows that no case of the loop above pushed a second event.
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    // Event names must match exactly: neither a missing prefix nor other letter case is accepted.
    EXPECT_EQ(Run("createEvent('MouseWheelUp')"), "Failed to execute command createEvent");
    EXPECT_EQ(Run("createEvent('eevtmousewheelup')"), "Failed to execute command createEvent");
}

TEST_F(EventCommandsTest, HandlerRegistrationFillsTheGameControlLists) {
    ASSERT_EQ(Run("registerEventHandler('mainLoop', 'tick'); registerEventHandler('mainLoop', 'tick');"
                  "registerEventHandler('mainLoop', 'tock');"
                  "registerEventHandler('mouseEvent', 'wheel', {eEvtMouseWheelUp});"
                  "registerEventHandler('mouseEvent', 'wheel', {eEvtMouseMove});"
                  "registerEventHandler('mouseEvent', 'all'); registerEventHandler('mouseEvent', 'none', {});"
                  "registerEventHandler('engineEvent', 'engine'); registerEventHandler('actionArea', 'area');"
                  "registerEventHandler('animationStarted', 'animStart')"),
              "ok");
    // Registering 'tick' twice leaves one entry, at its first place.
    EXPECT_EQ(Names(control->MainLoopHandlers()), (std::vector<std::string>{"tick", "tock"}));
    const auto& mouse = control->MouseHandlers().Entries();
    // One entry each for 'wheel', 'all' and 'none', in the order of registration.
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[0].codes, std::vector<int32_t>{12}); // the second registration changed nothing
    // Without a code table the handler gets the full set of 18 mouse codes; with an empty table,
    // as for 'none' below, it gets no code at all.
    EXPECT_EQ(mouse[1].codes.size(), 18u);
    EXPECT_TRUE(mouse[2].codes.empty());
    // This event keeps a single function name instead of a list, which is why it is read through
    // another function.
    EXPECT_EQ(GetScriptEventFunction(kAnimationStartedEvent).ToUtf8(), "animStart");

    // A code table is accepted for mouse events, but makes the registration of a key handler fail.
    EXPECT_EQ(Run("registerEventHandler('keyEvent', 'keys', {1})"),
              "Failed to execute command registerEventHandler");
    EXPECT_EQ(Run("registerEventHandler('mainloop', 'x')"), "Failed to execute command registerEventHandler");
    // A single-name event cannot be unregistered; it is switched off by registering an empty name,
    // as the next chunk does.
    EXPECT_EQ(Run("unregisterEventHandler('animationStarted', 'animStart')"),
              "Failed to execute command unregisterEventHandler");
    // Unregistering a name that is not in the list is no error and changes nothing.
    ASSERT_EQ(Run("unregisterEventHandler('mainLoop', 'tick'); unregisterEventHandler('mainLoop', 'unknown');"
                  "registerEventHandler('animationStarted', '')"),
              "ok");
    EXPECT_EQ(Names(control->MainLoopHandlers()), std::vector<std::string>{"tock"});
    EXPECT_TRUE(GetScriptEventFunction(kAnimationStartedEvent).empty());
}

TEST_F(EventCommandsTest, HandlersAreCalledAndAConsumingKeyHandlerStopsTheRest) {
    ASSERT_EQ(
        Run("ticks = 0; function tick() ticks = ticks + 1 end; registerEventHandler('mainLoop', 'tick');"
            "registerEventHandler('mainLoop', 'tick');"
            "keys = ''; function first(t, c, k) keys = keys .. 'a' .. k; return true end;"
            "function second(t, c, k) keys = keys .. 'b' .. k; return false end;"
            "registerEventHandler('keyEvent', 'first'); registerEventHandler('keyEvent', 'second')"),
        "ok");
    // One frame calls the handler once despite the double registration, so ticks goes from 0 to 1.
    Frame(16);
    EXPECT_EQ(Eval("ticks"), "1");
    TKeyEvent key;
    key.key = 97;
    // The first handler returns true, which consumes the key: the second one is not called and
    // adds no "b97".
    EXPECT_TRUE(control->HandleKey(key));
    EXPECT_EQ(Eval("keys"), "a97");
    ASSERT_EQ(Run("unregisterEventHandler('keyEvent', 'first')"), "ok");
    // With 'first' gone, 'second' runs and returns false, so the key is reported as not consumed
    // although a handler saw it.
    EXPECT_FALSE(control->HandleKey(key));
    EXPECT_EQ(Eval("keys"), "a97b97");
}

TEST_F(EventCommandsTest, HookRegistrationReplacesAndEmptyNamesSwitchOff) {
    ASSERT_EQ(Run("registerHookFunction('textText', 'a'); registerHookFunction('textText', 'b');"
                  "registerHookFunction('getActionText', 'c')"),
              "ok");
    // A hook holds one function, so 'b' takes the place of 'a'; the event lists would keep both
    // names.
    EXPECT_EQ(GetScriptHookFunction(kTextTextHook).ToUtf8(), "b");
    EXPECT_EQ(GetScriptHookFunction(kGetActionTextHook).ToUtf8(), "c");
    EXPECT_EQ(Run("registerHookFunction('TextText', 'd')"), "Failed to execute command registerHookFunction");
    ASSERT_EQ(Run("registerHookFunction('textText', '')"), "ok");
    EXPECT_TRUE(GetScriptHookFunction(kTextTextHook).empty());
}

TEST_F(EventCommandsTest, TextEventsAndHooksReachTheRunningTexts) {
    ASSERT_EQ(Run("started = ''; stopped = 0;"
                  "function onStart(text) started = started .. text:getName() end;"
                  "function onStop(text) stopped = stopped + 1 end;"
                  "function retext(text) return 'new <b>words</b>' end;"
                  "function place(text) return true end;"
                  "registerEventHandler('textStarted', 'onStart'); registerEventHandler('textStopped', 'onStop');"
                  "registerHookFunction('textText', 'retext'); registerHookFunction('setTextPosition', 'place')"),
              "ok");
    EXPECT_EQ(GetTextStartedHandler(), "onStart");
    EXPECT_EQ(GetTextTextHook(), "retext");
    EXPECT_EQ(GetTextPositionHook(), "place");
    TTextRef line(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
    // The start handler reads this name back through getName, so it has to be set before the text
    // is shown.
    line.SetName(TUtf8String("greeting"));
    // The text must stand in the entry of the current language for the running text to find it.
    line.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String("old words");
    TGText* text = control->ShowText(line, TQelObjRef(), 0, TQelObjRef(), wxPoint(3, 4));
    ASSERT_NE(text, nullptr);
    // The hook's result replaces "old words" before layout, and the layout then takes the <b> tags
    // out.
    EXPECT_EQ(text->GetString(XmlId::TextCurrentText), wxString(u"new words")); // laid out, tag-free
    EXPECT_EQ(Eval("started"), "greeting");
    text->UpdatePosition(); // the script placed it: the given place stays
    EXPECT_EQ(text->GetPoint(XmlId::TextPosition), wxPoint(3, 4));
    // Removing the running text is what calls the stop handler, so the counter is read only
    // afterwards.
    control->RemoveText(line);
    EXPECT_EQ(Eval("stopped"), "1");
    ASSERT_EQ(Run("registerEventHandler('textStarted', ''); registerEventHandler('textStopped', '');"
                  "registerHookFunction('textText', ''); registerHookFunction('setTextPosition', '')"),
              "ok");
    EXPECT_TRUE(GetTextStartedHandler().empty());
    EXPECT_TRUE(GetTextTextHook().empty());
}

TEST_F(EventCommandsTest, TheRenderHookAndTheClickHandlerGetTheirArgumentsInLua) {
    // The render function packs its arguments into one string: the lines joined by '|', the number
    // of widths, the position, the alignment and the colour. The click handler does the same with
    // the covered text and its area.
    ASSERT_EQ(Run("drawn = ''; function render(text, lines, widths, at, alignment, colour)"
                  "  drawn = table.concat(lines, '|') .. ' ' .. #widths .. ' ' .. at.x .. ',' .. at.y .. ' ' .."
                  "    alignment .. ' ' .. colour; return true end;"
                  "clicked = ''; function onClick(area, covered)"
                  "  clicked = covered .. ' ' .. area.x .. ',' .. area.y .. ',' .. area.width .. ',' .. area.height end;"
                  "registerHookFunction('textRender', 'render')"),
              "ok");
    TTextRef line(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
    // The <hc> tag names the Lua function to call on a click, and <br/> forces the second line.
    line.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String("one <hc onClick>two</h><br/>three");
    TGText* text = control->ShowText(line, TQelObjRef(), 2, TQelObjRef(), wxPoint(50, 60));
    ASSERT_NE(text, nullptr);
    DrawTextWithRenderHook(*text, Matrix3(), 0x102030, 1.0f, false, wxPoint(-1, -1), -1);
    // Two lines come with two widths, at the position given to ShowText, with alignment 2 from its
    // third argument. The colour is a plain number: 0x102030 is 1056816.
    EXPECT_EQ(Eval("drawn"), "one two|three 2 50,60 2 1056816");

    // Where the renderer drew the hover region; a press there calls its click handler.
    auto& hover = static_cast<HoverTag&>(*text->GetTags()[0]);
    // The script hook did the drawing here, so the test sets the region by hand: x from 70 to 100
    // and y from 60 to 80. The point (75, 65) lies inside it and (5, 5) outside.
    hover.x = 70, hover.y = 60, hover.width = 30, hover.height = 20;
    control->SetCursorPosition({75, 65});
    EXPECT_TRUE(control->HandleTextAndDialogMouse(3));
    EXPECT_EQ(Eval("clicked"), "two 70,60,30,20");
    control->SetCursorPosition({5, 5});
    EXPECT_FALSE(control->HandleTextAndDialogMouse(3));
    ASSERT_EQ(Run("registerHookFunction('textRender', '')"), "ok");
    control->RemoveText(line);
}
