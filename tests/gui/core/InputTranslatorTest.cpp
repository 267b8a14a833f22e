// Input translation: the key table, modifier and button flags, characters, wheel, drops and
// the double-click rule.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/core/InputTranslator.h"
#include "gui/core/KeyCodes.h"
#include "platform/wxString.h"

namespace {

// A copy of the event fields the tests compare, so the results do not depend on how long the event
// itself lives after the callback.
struct Made {
    uint32_t type;
    uint32_t key;
    int32_t x, y;
    bool control, shift, left;
    bool operator==(const Made&) const = default;
};

class Translation {
public:
    std::vector<Made> Send(const SDL_Event& input) {
        std::vector<Made> made;
        translator.Translate(input, [&](Event* event) {
            made.push_back(
                {event->type, event->key, event->x, event->y, event->control, event->shift, event->left});
            // Kept apart from the copied fields. Only an event with text replaces it, so it still
            // holds the last drop after further input.
            if (event->text) dropped = WxStringToUtf8(event->text);
        });
        return made;
    }
    std::vector<Made> Key(SDL_Keycode key, bool down) {
        SDL_Event input{};
        input.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the key symbol is filled in and SDL's own modifier field stays zero, so the control
        // and shift flags in the results must come from the presses and releases the translator
        // has seen.
        input.key.keysym.sym = key;
        return Send(input);
    }
    std::vector<Made> Button(uint8_t button, bool down, uint32_t time, int32_t x, int32_t y) {
        SDL_Event input{};
        input.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        input.button.button = button;
        input.button.timestamp = time;
        input.button.x = x;
        input.button.y = y;
        return Send(input);
    }
    // Held modifiers, the pointer position and the last click persist from one Send to the next. A
    // test that needs a fresh start makes a new Translation.
    InputTranslator translator;
    std::string dropped;
};

TEST(InputKeys, TheKeyTable) {
    // Letters take 0 to 25 and digits 26 to 35. A key without a code of its own gives 255, such as
    // F16, just past the last function key in the table.
    const std::pair<SDL_Keycode, uint32_t> cases[] = {
        {SDLK_a, 0},
        {SDLK_z, 25},
        {SDLK_0, 26},
        {SDLK_9, 35},
        {SDLK_ESCAPE, 36},
        {SDLK_RALT, 43},
        {SDLK_MENU, 45},
        {SDLK_BACKSLASH, 53},
        {SDLK_SPACE, 57},
        {SDLK_RETURN, 58},
        {SDLK_DELETE, 66},
        {SDLK_KP_MEMDIVIDE, 70},
        {SDLK_DOWN, 74},
        {SDLK_KP_0, 75},
        {SDLK_KP_9, 84},
        {SDLK_F1, 85},
        {SDLK_F12, 96},
        {SDLK_F15, 99},
        {SDLK_PAUSE, 100},
        {SDLK_LESS, 101},
        {SDLK_KP_ENTER, 103},
        {SDLK_RGUI, 105},
        {SDLK_F16, 255},
        {SDLK_KP_PLUS, 255},
        {SDLK_CAPSLOCK, 255},
        {SDLK_UNKNOWN, 255},
        {SDLK_MINUS, 255},
        {SDLK_EQUALS, 255},
        {SDLK_APPLICATION, 255},
    };
    for (const auto& [sdl, code] : cases)
        EXPECT_EQ(ToolkitKeyCode(sdl), code) << SDL_GetKeyName(sdl);
}

TEST(InputKeys, ModifiersFollowBothKeysAndReturnTypesACarriageReturn) {
    Translation t;
    t.Key(SDLK_LCTRL, true);
    t.Key(SDLK_RSHIFT, true);
    // Return gives two events, the key press (2, code 58) and a character (22, value 13), because
    // SDL sends no text input for this key.
    EXPECT_EQ(t.Key(SDLK_RETURN, true),
              (std::vector<Made>{{2, 58, 0, 0, true, true, false}, {22, 13, 0, 0, true, true, false}}));
    t.Key(SDLK_LCTRL, false);
    EXPECT_EQ(t.Key(SDLK_x, false), (std::vector<Made>{{4, 23, 0, 0, false, true, false}}));
}

TEST(InputKeys, TextBecomesOneCharacterEventPerUtf16Unit) {
    Translation t;
    SDL_Event input{};
    input.type = SDL_TEXTINPUT;
    std::snprintf(input.text.text, sizeof input.text.text, "a\xE2\x82\xAC\xF0\x9F\x98\x80");
    std::vector<uint32_t> keys;
    for (const Made& made : t.Send(input)) {
        EXPECT_EQ(made.type, 22u);
        keys.push_back(made.key);
    }
    // Three characters give four events: the last lies above U+FFFF and is split into the
    // surrogates D83D and DE00.
    EXPECT_EQ(keys, (std::vector<uint32_t>{'a', 0x20AC, 0xD83D, 0xDE00}));
}

TEST(InputPointer, DoubleClicks) {
    struct Release {
        uint32_t time;
        int32_t x, y;
        uint32_t type;
    };
    struct Case {
        const char* name;
        std::vector<Release> releases;
    };
    // A second release counts when it comes less than 1000 ms after the recorded one and at most 1
    // pixel away on each axis. A double click clears the record, so the third quick release is
    // plain again and the fourth pairs with it. A release that comes too late becomes the new
    // record: 3000 - 2500 = 500 ms makes a pair.
    const Case cases[] = {
        {"999 ms and 1 px apart", {{1000, 10, 10, 6}, {1999, 11, 9, 12}}},
        {"1000 ms apart", {{1000, 10, 10, 6}, {2000, 10, 10, 6}}},
        {"2 px apart", {{1000, 10, 10, 6}, {1100, 12, 10, 6}}},
        {"a third quick release",
         {{1000, 10, 10, 6}, {1100, 10, 10, 12}, {1200, 10, 10, 6}, {1300, 10, 10, 12}}},
        {"the record moves on", {{1000, 10, 10, 6}, {2500, 10, 10, 6}, {3000, 10, 10, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Translation t;
        for (const Release& release : c.releases) {
            const std::vector<Made> press =
                t.Button(SDL_BUTTON_LEFT, true, release.time - 50, release.x, release.y);
            ASSERT_EQ(press.size(), 1u);
            // The press stays an ordinary left press even within a double click; the double click
            // takes the place of the second release and adds no event.
            EXPECT_EQ(press[0].type, 5u);
            EXPECT_TRUE(press[0].left);
            const std::vector<Made> made =
                t.Button(SDL_BUTTON_LEFT, false, release.time, release.x, release.y);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0].type, release.type);
            EXPECT_FALSE(made[0].left);
        }
    }
}

TEST(InputPointer, ButtonsWheelAndDropsAtTheLastPointerPosition) {
    Translation t;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 40;
    move.motion.y = 50;
    EXPECT_EQ(t.Send(move), (std::vector<Made>{{13, 0, 40, 50, false, false, false}}));
    EXPECT_EQ(t.Button(SDL_BUTTON_RIGHT, true, 0, 41, 51)[0].type, 9u);
    EXPECT_EQ(t.Button(SDL_BUTTON_RIGHT, false, 0, 41, 51)[0].type, 10u);
    EXPECT_EQ(t.Button(SDL_BUTTON_MIDDLE, true, 0, 41, 51)[0].type, 7u);
    // The extra button gets a type of its own, outside the range 5 to 12 that IsButtonEvent
    // accepts.
    EXPECT_EQ(t.Button(SDL_BUTTON_X1, true, 0, 41, 51)[0].type, 29u);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    const std::vector<Made> down = t.Send(wheel);
    // Two notches in one SDL event still make a single wheel event; only the sign picks the type.
    // A flipped wheel reverses it, so the same -2 then gives 16.
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, 17u);
    EXPECT_EQ(down[0].x, 41);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(t.Send(wheel)[0].type, 16u);

    SDL_Event begin{};
    begin.type = SDL_DROPBEGIN;
    // SDL's drop events carry no position, so the place is that of the last button event, (41,
    // 51).
    EXPECT_EQ(t.Send(begin), (std::vector<Made>{{26, 0, 41, 51, false, false, false}}));
    // A local array, so Translate must not free the path; that remains the caller's task.
    char file[] = "/home/u/pictures/a.png";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = file;
    EXPECT_EQ(t.Send(drop)[0].type, 28u);
    // The path reaches the toolkit with backslashes in place of slashes.
    EXPECT_EQ(t.dropped, "\\home\\u\\pictures\\a.png");
}

} // namespace
