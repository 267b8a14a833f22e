// The developer console over a running game in an offscreen window, driven by pushed key and
// text events through the run loop: its keys, history and paging, the command language with
// its exact answers against the game's state, word completion, and the statistics switch.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TCharacterRef.h"
#include "data/game/TConditionRef.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQuelvarineObject.h"
#include "devtools/StatisticsOverlay.h"
#include "devtools/TDebugConsole.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "lua/LuaState.h"
#include "platform/ContainerMode.h"
#include "platform/MessageLog.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/startup/PlayerWindow.h"
#include "devtools/TDebugInspector.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/AnimationListings.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/OffscreenWindow.h"
#include "tests/player/PlayerRunSupport.h"

namespace {

constexpr int32_t kConsoleQuiet = TQuelvarineObject::kQuietIfDifferent;
// The window and the game share this size, and other numbers hang on it: a long input line is
// expected to scroll by 320 / 2 = 160, and the golden pictures are compared at 320 x 200.
constexpr int32_t kConsoleWidth = 320, kConsoleHeight = 200;

// Counts the field changes an object reports. It is registered by address, so it has to be removed
// from the object before it goes out of scope.
struct ConsoleChangeCounter final : TEventHandlerInterface {
    void OnFieldChanged(int32_t, TQuelvarineObject*) override { ++changes; }
    int changes = 0;
};

// Builds a small game, starts the real player runtime on it and leaves the window offscreen. A
// test pushes SDL events, lets the run loop take them in one pass, and then compares the console's
// state, the game's objects or the window's pixels. The object names, their order and their flags
// are part of many expected answers, so a change here shows up in tests far below.
class DebugConsoleTest : public ::testing::Test {
protected:
    // The window and the Lua state come first, then the game's objects, and the runtime last,
    // because it is handed the finished game and the window's renderer.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(StartOffscreenSdl(error)) << error;
        {
            QEL_IGNORE_LIBRARY_LEAKS;
            ASSERT_TRUE(CreateGameWindow({kConsoleWidth, kConsoleHeight}, {kConsoleWidth, kConsoleHeight}));
        }
        KeepDriversLoaded();
        OpenLuaState();
        // Container mode and the trace flags live outside the fixture, so a value left by an
        // earlier test would carry over. Home, for one, does not switch the statistics on while
        // container mode is set.
        SetContainerMode(false);
        SetTraceFlags(0);

        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(kConsoleWidth, kConsoleHeight),
                            kConsoleQuiet);
        // Completion lists the scenes in this order of creation: Hall, Big Hall, Menu. The space
        // in "Big Hall" makes the tests quote a name on the way in and see it quoted when it is
        // completed.
        hall = Scene("Hall");
        bigHall = Scene("Big Hall");
        menu = Scene("Menu");
        // This flag is what sets Menu apart from the two halls, and SET CHARACTERTOSCENE is
        // expected to refuse it as not playable.
        menu.SetBool(XmlId::SceneIsMenu, true, kConsoleQuiet);
        // Door belongs to Big Hall alone, so asking for it in Hall must fail. Corner is in Hall,
        // yet CHANGE SCENE Hall is expected to say that the scene has no objects, so keep its
        // place at 0,0 unless that answer is checked again.
        door = SceneObject(bigHall, "Door", wxPoint(50, 60));
        corner = SceneObject(hall, "Corner", wxPoint(0, 0));
        gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
        hero = Character("Hero");
        guard = Character("Guard");
        Character("Old Man");
        gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
        // Both outfits belong to Hero. Guard asking for Formal is therefore an error of ownership,
        // not of a missing name, and with Casual worn at the start, choosing Formal is a real
        // change.
        casual = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        casual.SetName(TUtf8String("Casual"));
        formal = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        formal.SetName(TUtf8String("Formal"));
        hero.StoreLink(XmlId::CharacterCurrentOutfit, casual, false, false);
        key = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        key.SetName(TUtf8String("Key"));
        // ADD ITEM finds objects with this flag: Key is accepted, while Door, an object without
        // it, is answered as not found.
        key.SetBool(XmlId::ObjectIsItem, true, kConsoleQuiet);
        coins = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        coins.SetName(TUtf8String("Coins"));
        doorOpen = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
        doorOpen.SetName(TUtf8String("DoorOpen"));
        doorOpen.SetBool(XmlId::ConditionIsVariable, true, kConsoleQuiet);
        TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetBool(XmlId::FontTrueTypeFont, true, kConsoleQuiet);
        // An absolute system path, so the tests expect the DejaVu fonts to be installed on the
        // machine that runs them.
        font.SetPath(XmlId::FontTrueTypeFontPath, u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                     kConsoleQuiet);
        font.SetFloat(XmlId::FontSize, 12, kConsoleQuiet);
        font.SetInt(XmlId::FontColor, 0xFFFFFF, kConsoleQuiet);
        font.SetInt(XmlId::FontLetterSpacing, 0, kConsoleQuiet);
        font.SetBool(XmlId::FontShadow, false, kConsoleQuiet);
        font.SetBool(XmlId::FontBorder, false, kConsoleQuiet);

        runtime = std::make_unique<TPlayerRuntime>(game, PlayerRenderer(), clients, true, wxString(),
                                                   saves.Engine());
        runtime->StartGame();
        // One pass before the test body, so that the game has already run a frame when the first
        // event is pushed.
        ASSERT_TRUE(runtime->Loop().RunPass());
    }
    // The runtime is reset by hand because as a member it would outlive this method, and would
    // then be destroyed after the Lua state and the window it ran with.
    void TearDown() override {
        runtime.reset();
        DestroyAllActions();
        CloseLuaState();
        SetTraceFlags(0);
        DestroyGameWindow();
    }

    // The scene is created under the game object's scene links, which makes it part of the game.
    // SetUp sets the first scene separately.
    TQelObjRef Scene(const char* name) {
        TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(TUtf8String(name));
        scene.SetInt(XmlId::SceneBrightness, 100, kConsoleQuiet);
        return scene;
    }
    TQelObjRef SceneObject(const TQelObjRef& scene, const char* name, const wxPoint& position) {
        TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        object.SetName(TUtf8String(name));
        object.SetPoint(XmlId::ObjectPosition, position, kConsoleQuiet);
        return object;
    }
    // Each character starts in Hall, so hall must have been created before the first call.
    TQelObjRef Character(const char* name) {
        TQelObjRef character =
            game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        character.SetName(TUtf8String(name));
        character.StoreLink(XmlId::CharacterScene, hall, false, false);
        character.SetFloat(XmlId::CharacterSize, 100.0f, kConsoleQuiet);
        return character;
    }

    TDebugConsole& Console() { return runtime->Console(); }
    // The last frame's window pixels as RGB rows, top row first.
    static std::vector<uint8_t> Frame() {
        int32_t w = 0, h = 0;
        // The renderer gives the bottom row first and the rows follow one another without padding.
        // The loop copies them from the last to the first: with 320 x 200 it begins at byte 199 *
        // 320 * 3 = 191040 and ends with byte 0.
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(w, h, true);
        std::vector<uint8_t> rgb;
        for (int32_t y = h - 1; y >= 0; --y)
            rgb.insert(rgb.end(), bottomUp + size_t(y) * size_t(w) * 3,
                       bottomUp + size_t(y + 1) * size_t(w) * 3);
        return rgb;
    }

    // Pushed events, then one pass of the run loop.
    static void PushKey(int32_t key, uint16_t modifiers = 0) {
        // The same event is pushed twice with only its type changed, so the release carries the
        // key and modifiers of the press. Nothing is handled until a pass of the run loop.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    }
    static void PushText(const std::string& utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // SDL's text field is a small fixed array and the terminating zero needs a place in it. A
        // failed assertion leaves this helper but not the test that called it.
        ASSERT_LT(utf8.size(), sizeof event.text.text);
        std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8.c_str());
        SDL_PushEvent(&event);
    }
    // One pass takes the events pushed so far. Effects that the game applies in a later frame need
    // another call, which is why some tests run twice.
    void Run() { ASSERT_TRUE(runtime->Loop().RunPass()); }
    void Key(int32_t key, uint16_t modifiers = 0) {
        PushKey(key, modifiers);
        Run();
    }
    // Typed as the user types: one text event per piece of up to 30 bytes.
    void Type(const std::string& utf8) {
        // The pieces are queued together and handled in one pass: 200 letters become six events of
        // 30 bytes and one of 20. The cut goes by bytes, so a character of several bytes could be
        // split between two events; the lines typed here are ASCII.
        for (size_t at = 0; at < utf8.size(); at += 30)
            PushText(utf8.substr(at, 30));
        Run();
    }
    // The line typed and entered (a completion list shown is dismissed first); its answer lines.
    std::vector<std::string> Enter(const std::string& line) {
        // The number of lines is taken before typing, so what stands beyond it afterwards is the
        // answer. A command that prints nothing gives an empty list.
        const size_t before = Console().GetOutputLines().size();
        Type(line);
        // With a list shown, Return would take the selected word instead of entering the line.
        // Escape is sent only in that case, since without a list it empties the line.
        if (!Console().GetShownCandidates().empty()) Key(SDLK_ESCAPE);
        Key(SDLK_RETURN);
        std::vector<std::string> answers;
        const std::vector<wxString>& output = Console().GetOutputLines();
        for (size_t i = before; i < output.size(); ++i)
            answers.push_back(output[i].ToUtf8());
        return answers;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> words;
        for (const wxString& word : Console().GetShownCandidates())
            words.push_back(word.ToUtf8());
        return words;
    }
    // What lua5.4 says for the chunk loaded and called the same way.
    static std::string InterpreterError(const std::string& chunk) {
        // The expected error text comes from the real interpreter, so the tests need lua5.4 on the
        // path but do not fix its wording. The chunk is loaded from a string, which lets the
        // message quote the source as the console's does.
        const std::string path = TestFolder() + "/chunk.lua";
        // The stream is a temporary: it is closed at the end of the statement, so the file is
        // complete before the command reads it.
        std::ofstream(path) << chunk;
        const std::string command =
            "lua5.4 -e 'local f, e = load(io.open(\"" + path +
            "\"):read(\"a\")); if f then local ok, m = pcall(f); e = m end; io.write(tostring(e))'";
        return CommandOutput(command);
    }

    TempFolder saves;
    TQuelvarineGame game;
    TGameClientSDK clients;
    TQelObjRef hall, bigHall, menu, door, corner, hero, guard, casual, formal, key, coins, doorOpen;
    // Declared last and so destroyed first, before the game, the clients and the save folder it
    // was built with, should TearDown not have reset it.
    std::unique_ptr<TPlayerRuntime> runtime;
};

using AnswerLines = std::vector<std::string>;

} // namespace

// The same press and release are offered with the console closed and then open; the return value
// tells whether they were taken from the game. An event of type 4 is left alone even when the
// console is open.
TEST_F(DebugConsoleTest, AClosedConsoleLeavesKeysToTheGameAndHomeTogglesTheStatistics) {
    TGameControl& control = runtime->Control();
    TKeyEvent down;
    down.key = SDLK_a;
    TKeyEvent up = down;
    up.type = 2;
    EXPECT_FALSE(control.HandleKey(down));
    EXPECT_FALSE(control.HandleKey(up));
    Console().SetOpen(true);
    EXPECT_TRUE(control.HandleKey(down));
    EXPECT_TRUE(control.HandleKey(up));
    TKeyEvent pad;
    pad.type = 4;
    EXPECT_FALSE(control.HandleKey(pad));

    // Home switches the overlay, open or closed, only when the game is not packed.
    Key(SDLK_HOME);
    EXPECT_TRUE(Console().GetStatisticsOverlay());
    Console().SetOpen(false);
    Key(SDLK_HOME);
    EXPECT_FALSE(Console().GetStatisticsOverlay());
    // The overlay is off at this point, so Home would turn it on if container mode did not hold it
    // back.
    SetContainerMode(true);
    Key(SDLK_HOME);
    EXPECT_FALSE(Console().GetStatisticsOverlay());
    SetContainerMode(false);
}

// With 26 lines entered the oldest, "EXEC x = 1", is dropped, and the history runs from 2 to 26.
// Each entry differs in its number, so the line shown tells exactly where the stepping has
// arrived.
TEST_F(DebugConsoleTest, HistoryKeepsTheLast25LinesAndLeftAltStepsThroughIt) {
    Console().SetOpen(true);
    for (int32_t i = 1; i <= 26; ++i)
        Enter("EXEC x = " + std::to_string(i));
    ASSERT_EQ(Console().GetHistory().size(), 25u);
    EXPECT_EQ(Console().GetHistory().front(), u"EXEC x = 2");
    Key(SDLK_UP, KMOD_LALT);
    EXPECT_EQ(Console().GetInputLine(), u"EXEC x = 26");
    EXPECT_EQ(Console().GetCursor(), 11);
    // Down from the newest entry wraps round to the oldest one still kept.
    Key(SDLK_DOWN, KMOD_LALT);
    EXPECT_EQ(Console().GetInputLine(), u"EXEC x = 2");
    // The right Alt key does not step.
    Key(SDLK_UP, KMOD_RALT);
    EXPECT_EQ(Console().GetInputLine(), u"EXEC x = 2");

    // Enter on an empty line answers and still goes into the history.
    Key(SDLK_ESCAPE); // no list: the line is emptied
    EXPECT_EQ(Console().GetInputLine(), u"");
    EXPECT_EQ(Enter(""), AnswerLines({"Invalid Command"}));
    EXPECT_EQ(Console().GetHistory().back(), u"");
    // Tab with no list closes the console (Escape hides the verbs shown after a command).
    Key(SDLK_ESCAPE);
    Key(SDLK_TAB);
    EXPECT_FALSE(Console().IsOpen());
}

// The cursor goes from 3 to 2 with Left, and the three inserted letters move it to 5. Backspace
// then removes the Z before it and Delete the c after it, which leaves "abXY".
TEST_F(DebugConsoleTest, TypingPlacesTheCursorAndScrollsALongLine) {
    Console().SetOpen(true);
    Type("abc");
    Key(SDLK_LEFT);
    Type("XYZ"); // several characters in one event
    EXPECT_EQ(Console().GetInputLine(), u"abXYZc");
    EXPECT_EQ(Console().GetCursor(), 5);
    Key(SDLK_BACKSPACE);
    Key(SDLK_DELETE);
    EXPECT_EQ(Console().GetInputLine(), u"abXY");
    EXPECT_EQ(Console().GetInputScroll(), 0);
    // Past 80 % of the screen the line moves left by half the screen.
    Type(std::string(200, 'w'));
    EXPECT_EQ(Console().GetInputScroll(), kConsoleWidth / 2);
    Key(SDLK_HOME);
    // The extra pass gives the console a frame with the cursor back at the start before the scroll
    // is read.
    Run();
    EXPECT_EQ(Console().GetInputScroll(), 0);
}

// The help text is longer than one page of this small window, so there is a last page above 0 to
// stop at. Left Ctrl is used for End and right Ctrl for Home, which covers both keys.
TEST_F(DebugConsoleTest, OutputPagesStopAtTheLastPage) {
    Console().SetOpen(true);
    Enter("HELP");
    ASSERT_GE(Console().GetOutputLines().size(), 49u);
    Key(SDLK_END, KMOD_LCTRL);
    const int32_t last = Console().GetOutputPage();
    EXPECT_GT(last, 0);
    Key(SDLK_PAGEDOWN);
    Run();
    EXPECT_EQ(Console().GetOutputPage(), last);
    Key(SDLK_PAGEUP);
    EXPECT_EQ(Console().GetOutputPage(), last - 1);
    Key(SDLK_HOME, KMOD_RCTRL);
    EXPECT_EQ(Console().GetOutputPage(), 0);
}

TEST_F(DebugConsoleTest, TheTextureViewPagesAndZoomsWithTheKeypad) {
    // Empty slots are enough here, as paging goes by slot: from 0, three steps down stop at index
    // 2. The page list outlives the test, so it is emptied at the end; the next test asserts that
    // it starts empty.
    TexturePages().resize(3);
    Console().SetOpen(true);
    EXPECT_EQ(Enter("SHOW TEXTURES ON"), AnswerLines{});
    EXPECT_EQ(Console().GetViewMode(), 1);
    Key(SDLK_PAGEDOWN);
    Key(SDLK_PAGEDOWN);
    Key(SDLK_PAGEDOWN);
    EXPECT_EQ(Console().GetViewIndex(), 2);
    Key(SDLK_KP_8);
    Key(SDLK_KP_4);
    EXPECT_EQ(Console().GetTexturePan(), wxPoint(30, 30));
    Key(SDLK_KP_7);
    EXPECT_FLOAT_EQ(Console().GetTextureZoom(), 2.6f);
    // The pan shrinks as the zoom number grows from 2.5 to 2.6: 30 * 2.5 / 2.6 is about 28.8, cut
    // to 28 on both axes.
    EXPECT_EQ(Console().GetTexturePan(), wxPoint(int32_t(30 / 2.6f * 2.5f), int32_t(30 * 2.5f / 2.6f)));
    Key(SDLK_KP_9);
    EXPECT_FLOAT_EQ(Console().GetTextureZoom(), 2.5f);
    // While a view is on, only SHOW is offered.
    Key(SDLK_ESCAPE);
    Key(SDLK_BACKSPACE);
    Console().BuildCandidates(eArgVerb);
    EXPECT_EQ(Shown(), AnswerLines({"SHOW"}));
    Type("SHOW");
    // The space is sent in a pass of its own, after the word, because the list follows what was
    // typed last: a finished word shows nothing more, and the space opens the next argument.
    Type(" ");
    EXPECT_EQ(Shown(), AnswerLines({"ANIMATIONDETAILS", "TEXTURES"}));
    // Two presses are needed: the first hides the list and the second empties the line.
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Enter("SHOW TEXTURES maybe"), AnswerLines({"Invalid Command Value"}));
    EXPECT_EQ(Enter("SHOW TEXTURES OFF"), AnswerLines{});
    EXPECT_EQ(Console().GetViewMode(), 0);
    // A frame with the view off passes before the slots are taken away.
    Run();
    TexturePages().clear();
}

// The figures follow from the page: 64 * 32 texels of 4 bytes are 8 KB, and the used 64 * 16
// texels are 4 KB, which is half. The second slot has no texture and is counted as unused.
TEST_F(DebugConsoleTest, TexturePagesAreListedAndDrawnByTheRenderer) {
    GraphicsInterface& renderer = *PlayerRenderer();
    ASSERT_TRUE(TexturePages().empty());
    // A red page of 64 x 32 whose tiles take half of it, and a slot whose page went.
    TexturePages().emplace_back();
    ASSERT_TRUE(renderer.CreatePageTexture(64, 32, 4, TexturePages().back()));
    TTexturePage& page = TexturePages().back();
    page.width = 64;
    page.height = 32;
    page.bytesPerTexel = 4;
    page.usedArea = 64 * 16;
    std::vector<uint8_t> red;
    for (int32_t i = 0; i < 64 * 32; ++i)
        red.insert(red.end(), {255, 0, 0, 255});
    // The texture is filled with pure red so that it can be told from the rest of the frame by
    // colour alone.
    page.texture->texture->UpdateAll(red.data());
    TexturePages().emplace_back();

    Console().SetOpen(true);
    EXPECT_EQ(Enter("PRINT TEXTURES"),
              AnswerLines({"Total Number Of Used Textures: 1 (Unused: 1)", "Total Needed Texture Size: 8 KB",
                           "Total Used Texture Size: 4 KB", "Average Fill Ratio: 50 %", ""}));
    wxPoint at(10, 20);
    wxString description;
    EXPECT_TRUE(renderer.DrawTextureSlot(0, at, 0xFF0000, 0.6f, description, 2.0f));
    EXPECT_EQ(description.ToUtf8(), "Ratio: 50%, Memory Size: 4/8 KB, Byte/Texel: 4");
    // The zoom divides the page's size: at 2.0 its 32 rows take 16 on screen, and 2 more rows of
    // space put the description at 20 + 16 + 2 = 38.
    EXPECT_EQ(at, wxPoint(10, 20 + 16 + 2)) << "the description goes below the page";
    // Slot 1 exists without a texture, 2 lies past the end and -1 before the start; each has to be
    // refused without drawing.
    for (int32_t empty : {1, 2, -1})
        EXPECT_FALSE(renderer.DrawTextureSlot(empty, at, 0xFF0000, 0.6f, description, 1.0f)) << empty;

    // The limits leave room for some blending with the background, while the game's own picture
    // must stay below them. The count of 0 before the view is switched on proves that.
    const auto redPixels = [] {
        const std::vector<uint8_t> rgb = Frame();
        int32_t count = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] < 60) ++count;
        return count;
    };
    Run();
    EXPECT_EQ(redPixels(), 0);
    Enter("SHOW TEXTURES ON");
    Run();
    // At the zoom of 2.5 the page shows as 25 x 12 pixels.
    EXPECT_NEAR(redPixels(), 25 * 12, 40);
    Enter("SHOW TEXTURES OFF");
    TexturePages().clear();
}

TEST_F(DebugConsoleTest, CommandsAnswerWithTheirExactTexts) {
    Console().SetOpen(true);
    // Answers as they are, not wrapped to the screen.
    EXPECT_EQ(Enter("SET CONSOLETEXTWRAP OFF"), AnswerLines{});
    // The table mostly holds commands that are turned down, so the rows can share one running
    // game. "print nothing" gets as far as its argument, so verbs may be typed in lower case,
    // while "change character hero" fails because object names must match in case. LOAD and SAVE
    // with a malformed slot answer nothing.
    const struct {
        std::string line;
        AnswerLines answers;
    } rows[] = {
        {"hero", {"Invalid Command"}},
        {"hero guard", {"Too Many Arguments"}},
        {"SET CURRENTCHARACTER Hero", {"Invalid Command Argument"}},
        {"print nothing", {"Invalid Command Argument"}},
        {"change character hero", {"Object hero Not Found"}},
        {"CHANGE SCENE Nowhere", {"Object Nowhere Not Found"}},
        {"CHANGE SCENE Hall", {"The Scene Hall Has No Objects"}},
        {"CHANGE SCENE \"Big Hall\" Window", {"Object Window Not Found"}},
        {"SET CONSOLEALPHA 5", {"Invalid Command Value"}},
        {"SET CONSOLEBGALPHA 101", {"Invalid Command Value"}},
        {"SET CONSOLEFONT 2", {"Invalid Command Value"}},
        {"SET CONSOLETEXTWRAP maybe", {"Invalid Command Argument"}},
        {"SET TRACE ACTION", {"Invalid Command Argument"}},
        {"CLEAR TRACE", {"Invalid Command Argument"}},
        {"SET CONDITION DoorOpen yes", {"Invalid Command Argument"}},
        {"SET CONDITION Nothing TRUE", {"Object Nothing Not Found"}},
        {"SET OUTFIT Guard Formal", {"Outfit Does Not Belong To Character"}},
        {"SET OUTFIT Hero Tuxedo", {"Object Tuxedo Not Found"}},
        {"SET CHARACTERTOSCENE Hero Menu", {"Scene Is Not A Playable Scene"}},
        {"SET CHARACTERTOSCENEOBJECT Hero Hall Door", {"Object Door Not Found"}},
        {"ADD ITEM Door", {"Object Door Not Found"}},
        {"REMOVE ACTION Nothing", {"Object Nothing Not Found"}},
        {"REMOVE ANIMATION 12", {"Object 12 Not Found"}},
        {"LOAD ab", {}},
        {"SAVE B1234", {}},
        {"EXEC", {"Success Executing Script"}},
        // Typed names are never a format.
        {"SHOW SCENE %s%n%d", {"Object %s%n%d Not Found"}},
        {"SHOW SCENE " + std::string(500, 'x'), {"Object " + std::string(500, 'x') + " Not Found"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Enter(row.line), row.answers);
    }
    for (const char* help : {"help", "Help", "HELP"}) {
        const AnswerLines lines = Enter(help);
        // An assertion rather than an expectation, because the lines below index into the answer
        // up to 48. The last of the 49 lines is empty.
        ASSERT_EQ(lines.size(), 49u);
        EXPECT_EQ(lines[0], "ADD ITEM item");
        EXPECT_EQ(lines[28], "SET CURRENTCHARACTER character");
        EXPECT_EQ(lines[48], "");
    }
}

// The steps build on one another: Guard becomes the current character first, and the later scene
// and item commands act on him. Changes of scene are checked after a pass of the run loop, whereas
// items, outfits, conditions and values are checked straight after the command.
TEST_F(DebugConsoleTest, CommandsChangeTheRunningGame) {
    Console().SetOpen(true);
    EXPECT_EQ(Enter("CHANGE CHARACTER Guard"), AnswerLines({"Current Character Changed"}));
    EXPECT_EQ(runtime->Control().GetCurrentCharacter(), guard);
    EXPECT_EQ(Enter("SHOW SCENE \"Big Hall\""), AnswerLines{});
    Run();
    EXPECT_EQ(runtime->Control().GetCurrentScene(), bigHall);
    EXPECT_EQ(Enter("CHANGE SCENE \"Big Hall\""), AnswerLines{}); // the current character goes to the door
    Run();
    Run();
    EXPECT_EQ(guard.GetLink(XmlId::CharacterScene), bigHall);
    // Hero has not moved yet, so showing him brings the view back from Big Hall to Hall.
    EXPECT_EQ(Enter("SHOW CHARACTER Hero"), AnswerLines{});
    Run();
    EXPECT_EQ(runtime->Control().GetCurrentScene(), hall);
    EXPECT_EQ(Enter("SET CHARACTERTOSCENE Hero \"Big Hall\""), AnswerLines({"Character Set To Object"}));
    Run();
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene), bigHall);

    // Items of the current character.
    EXPECT_EQ(Enter("ADD ITEM Key"), AnswerLines({"Item Added"}));
    EXPECT_TRUE(TCharacterRef(guard).HasItem(key));
    EXPECT_EQ(Enter("ADD ITEM Key"), AnswerLines({"Item Already Exists"}));
    EXPECT_EQ(Enter("REMOVE ITEM Key"), AnswerLines({"Item Removed"}));
    EXPECT_EQ(Enter("REMOVE ITEM Key"), AnswerLines({"Item Does Not Exist"}));
    EXPECT_FALSE(TCharacterRef(guard).HasItem(key));

    EXPECT_EQ(Enter("SET OUTFIT Hero Formal"), AnswerLines({"Outfit Changed"}));
    EXPECT_EQ(hero.GetLink(XmlId::CharacterCurrentOutfit), formal);
    EXPECT_EQ(Enter("SET CONDITION DoorOpen TRUE"), AnswerLines({"Condition Changed"}));
    EXPECT_TRUE(TConditionRef(doorOpen).Evaluate());
    // The value is the same as before in lower case, so the word is read without regard to case
    // and the unchanged condition is reported as such.
    EXPECT_EQ(Enter("SET CONDITION DoorOpen true"), AnswerLines({"Condition Not Changed"}));

    // An equal value is not written, and nobody hears of it.
    ConsoleChangeCounter counter;
    coins.AddListener(&counter, false);
    EXPECT_EQ(Enter("SET VALUE Coins 7"), AnswerLines({"Value Changed"}));
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 7);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(Enter("SET VALUE Coins 7"), AnswerLines({"Value Not Changed"}));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(Enter("SET VALUE Coins seven"), AnswerLines({"Value Changed"})); // no number reads as 0
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 0);
    // The counter is a local object, so it must be off the listener list before the test ends.
    coins.RemoveListener(&counter);

    // Bookmarks and savegames.
    EXPECT_EQ(Enter("SAVE B03"), AnswerLines{});
    EXPECT_TRUE(runtime->Control().BookmarkExists(3));
    EXPECT_EQ(Enter("save s02"), AnswerLines{});
    EXPECT_TRUE(runtime->Control().SavegameExists(2));
    // Coins stood at 0 when the bookmark was saved. Setting it to 9 first makes the loaded 0 proof
    // that the bookmark was read, and the load takes effect in the pass that follows.
    EXPECT_EQ(Enter("SET VALUE Coins 9"), AnswerLines({"Value Changed"}));
    EXPECT_EQ(Enter("LOAD B03"), AnswerLines{});
    Run();
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 0);
}

TEST_F(DebugConsoleTest, ConsoleSettingsTraceAndScripts) {
    Console().SetOpen(true);
    EXPECT_EQ(Enter("SET CONSOLEBGALPHA 0"), AnswerLines{});
    EXPECT_EQ(Console().GetOutputBackgroundAlpha(), 0.0f);
    // The command takes per cent and the console keeps a fraction, so 50 becomes 0.5.
    EXPECT_EQ(Enter("SET CONSOLEALPHA 50"), AnswerLines{});
    EXPECT_FLOAT_EQ(Console().GetTextAlpha(), 0.5f);
    EXPECT_EQ(Enter("SET CONSOLEBGCOLOR 00FF00"), AnswerLines{});
    EXPECT_EQ(Console().GetOutputBackgroundColor(), 0x00FF00u);
    // Colours are kept with red in the lowest byte, so red is 0x0000FF. Green reads the same in
    // either order and could not show a mix-up, which is why red and blue are tested too.
    EXPECT_EQ(Enter("SET CONSOLEBGCOLOR red"), AnswerLines{});
    EXPECT_EQ(Console().GetOutputBackgroundColor(), 0x0000FFu);
    EXPECT_EQ(Enter("SET CONSOLEBGCOLOR green"), AnswerLines{});
    EXPECT_EQ(Console().GetOutputBackgroundColor(), 0x00FF00u);
    EXPECT_EQ(Enter("SET CONSOLECOMMANDBGCOLOR 0000FF"), AnswerLines{});
    EXPECT_EQ(Console().GetCommandBackgroundColor(), 0xFF0000u); // typed RRGGBB, kept BBGGRR
    EXPECT_EQ(Enter("SET CONSOLEFONT 1"), AnswerLines{});
    // Answers wider than the screen are wrapped, unless wrapping is off.
    const std::string name(300, 'n');
    EXPECT_GT(Enter("SHOW SCENE " + name).size(), 1u);
    EXPECT_EQ(Enter("SET CONSOLETEXTWRAP OFF"), AnswerLines{});
    EXPECT_FALSE(Console().GetTextWrap());
    EXPECT_EQ(Enter("SHOW SCENE " + name), AnswerLines({"Object " + name + " Not Found"}));

    // The flags are bits: ALL gives 7, taking ACTION away leaves 5, so it is bit 2, and taking
    // PICTURE away leaves 1, so it is bit 4. The commands clear their own bit and leave the
    // others.
    EXPECT_EQ(Enter("SET TRACE ALL ON"), AnswerLines({"Trace Added"}));
    EXPECT_EQ(GetTraceFlags(), 7);
    EXPECT_EQ(Enter("SET TRACE ACTION OFF"), AnswerLines({"Trace Cleared"}));
    EXPECT_EQ(GetTraceFlags(), 5);
    EXPECT_EQ(Enter("CLEAR TRACE PICTURE"), AnswerLines({"Trace Cleared"}));
    EXPECT_EQ(GetTraceFlags(), 1);
    EXPECT_EQ(Enter("CLEAR TRACE ALL"), AnswerLines({"Trace Cleared"}));
    EXPECT_EQ(GetTraceFlags(), 0);

    lua_State* lua = GetLuaState();
    // The stack height is noted so that the failing scripts below can be shown to leave nothing
    // behind on the Lua stack.
    const int top = lua_gettop(lua);
    EXPECT_EQ(Enter("EXEC consoleValue = 6 * 7 return 1, 2, 3"), AnswerLines({"Success Executing Script"}));
    lua_getglobal(lua, "consoleValue");
    EXPECT_EQ(lua_tointeger(lua, -1), 42);
    lua_settop(lua, top);
    // One chunk fails to compile, one fails while running and one raises its own message, so both
    // loading and calling are covered.
    for (const std::string chunk : {"x = = 1", "local t = nil; return t.field", "error('boom')"}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(Enter("EXEC " + chunk),
                  AnswerLines({"Script Execution Failed:" + InterpreterError(chunk)}));
        EXPECT_EQ(lua_gettop(lua), top);
    }
    // The error value is a table, not a text, so the answer names its type. The interpreter helper
    // is no use here: tostring would print the table's address, which changes between runs.
    EXPECT_EQ(Enter("EXEC error({})"),
              AnswerLines({"Script Execution Failed:(error object is a table value)"}));
    EXPECT_EQ(lua_gettop(lua), top);
}

// Slots count from 0 after the two command words, so Hall is 0 and Door is 1. The five presses of
// Backspace remove " Door", yet parsing the shorter line leaves the old text in slot 1. Code that
// reads a slot therefore cannot take its content as proof that the argument is in the present
// line.
TEST_F(DebugConsoleTest, ArgumentSlotsLastUntilTheLineIsReset) {
    Console().SetOpen(true);
    Type("CHANGE SCENE Hall Door");
    Console().Parse();
    EXPECT_EQ(Console().GetArgument(1), u"Door");
    for (int i = 0; i < 5; ++i)
        Key(SDLK_BACKSPACE);
    Console().Parse();
    EXPECT_EQ(Console().GetArgument(0), u"Hall");
    EXPECT_EQ(Console().GetArgument(1), u"Door");
    // The first Escape hides the list and the second empties the line, which is what clears the
    // slots.
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Console().GetArgument(1), u"");
}

TEST_F(DebugConsoleTest, TheMessageLogIsPrintedAndClearedThroughItsOwnHandle) {
    const std::string path = saves.Os("messages.log");
    // Opened for reading as well as writing, because the console prints and clears the log through
    // this same handle.
    FILE* file = std::fopen(path.c_str(), "w+");
    ASSERT_NE(file, nullptr);
    SetLogFile(file);
    LogPrintf(LOG_ERROR, u"first line %d", 1);
    Console().SetOpen(true);
    const AnswerLines printed = Enter("PRINT LOG");
    ASSERT_GE(printed.size(), 3u);
    EXPECT_EQ(printed.front(), "Log Output:");
    EXPECT_NE(printed[1].find("first line 1"), std::string::npos);
    EXPECT_EQ(printed.back(), "End Of Log");

    EXPECT_EQ(Enter("CLEAR LOG"), AnswerLines({"Log Cleared"}));
    LogPrintf(LOG_ERROR, u"after clearing");
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // Truncating a file does not move the position of an open handle. Without a return to the
    // start, the next message would be written at the old offset and the gap before it would read
    // as zero bytes.
    EXPECT_EQ(text.find('\0'), std::string::npos); // no hole where the old lines were
    EXPECT_NE(text.find("after clearing"), std::string::npos);
    EXPECT_EQ(text.find("first line"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');

    // The log lets go of the handle before it is closed, so that no later message is written to a
    // closed file. Without a log file both commands must report failure.
    SetLogFile(nullptr);
    std::fclose(file);
    EXPECT_EQ(Enter("PRINT LOG"), AnswerLines({"Failed To Open Log"}));
    EXPECT_EQ(Enter("CLEAR LOG"), AnswerLines({"Failed To Clear Log"}));
}

// The unit changes at decimal limits but the division is by 1024 and cuts the rest: 10000 / 1024
// is 9.8 and shows as 9 KB, 9999999 gives 9765 KB, and 10000000 / 1048576 is 9.5 and shows as 9
// MB.
TEST_F(DebugConsoleTest, TheAnimationMemoryLineChoosesItsUnit) {
    const std::string prefix = "Total size of all active animations in graphics memory: ";
    EXPECT_EQ(FormatAnimationMemory(9999).ToUtf8(), prefix + "9999 Bytes");
    EXPECT_EQ(FormatAnimationMemory(10000).ToUtf8(), prefix + "9 KB");
    EXPECT_EQ(FormatAnimationMemory(9999999).ToUtf8(), prefix + "9765 KB");
    EXPECT_EQ(FormatAnimationMemory(10000000).ToUtf8(), prefix + "9 MB");
    uint32_t colour = 0;
    EXPECT_TRUE(ParseColorName(u"DarkRed", colour));
    EXPECT_EQ(colour, 0x000080u);
    // This function knows names only, in any mix of case; a hexadecimal colour is not its business
    // and gives false.
    EXPECT_FALSE(ParseColorName(u"00FF00", colour));
}

// Candidates follow a fixed order, not the alphabet, and shrink with each letter. A word typed in
// full leaves nothing to offer, and the space after it brings the list for the next argument.
TEST_F(DebugConsoleTest, CompletionOffersTheWordsTheCommandExpects) {
    Console().SetOpen(true);
    EXPECT_EQ(Shown(), AnswerLines({"ADD", "CHANGE", "CLEAR", "EXEC", "HELP", "PRINT", "REMOVE", "SET",
                                    "SHOW", "SAVE", "LOAD"}));
    Type("S");
    EXPECT_EQ(Shown(), AnswerLines({"SET", "SHOW", "SAVE"}));
    Type("E");
    EXPECT_EQ(Shown(), AnswerLines({"SET"}));
    Type("T");
    EXPECT_EQ(Shown(), AnswerLines{});
    Type(" CHARACTERTOSCENE");
    Type(" ");
    EXPECT_EQ(Shown(), AnswerLines({"Hero", "Guard", "Old Man"}));
    Type("\"Old Man\"");
    Type(" ");
    EXPECT_EQ(Shown(), AnswerLines({"Hall", "Big Hall", "Menu"}));
    // A small b finds "Big Hall", so completion ignores case, although a command needs the exact
    // name. Only the start of a name counts here, as "Hall" is not offered.
    Type("b");
    EXPECT_EQ(Shown(), AnswerLines({"Big Hall"}));
    Key(SDLK_RETURN); // takes the word, quoted
    EXPECT_EQ(Console().GetInputLine(), u"SET CHARACTERTOSCENE \"Old Man\" \"Big Hall\"");
    EXPECT_EQ(Console().GetCursor(), Console().GetInputLine().Length());
    // The first Return only took the word; this one, with no list left, enters the line.
    Key(SDLK_RETURN);
    EXPECT_EQ(Console().GetOutputLines().back(), u"Character Set To Object");

    // A word completed in the middle of the line keeps what follows it.
    Type("SET CHARACTERTOSCENE Hall");
    Key(SDLK_HOME);
    // "SET CHARACTERTOSCENE" is 20 characters long, so twenty steps put the cursor just before the
    // space in front of Hall.
    for (int i = 0; i < 20; ++i)
        Key(SDLK_RIGHT);
    Type(" ");
    EXPECT_EQ(Shown(), AnswerLines({"Hero", "Guard", "Old Man"}));
    Type("gu");
    EXPECT_EQ(Shown(), AnswerLines({"Guard"}));
    Key(SDLK_TAB);
    EXPECT_EQ(Console().GetInputLine(), u"SET CHARACTERTOSCENE Guard Hall");
    EXPECT_FALSE(runtime->Inspector().IsVisible()) << "the console's Tab opened the inspector";
    // The cursor lands after the inserted word, not at the end of the line: 20 characters, a space
    // and the 5 of Guard make 26.
    EXPECT_EQ(Console().GetCursor(), 26);
    Key(SDLK_ESCAPE);

    // The selected row moves with Up and Down and is the word taken.
    Type("SET");
    Type(" ");
    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    Key(SDLK_UP);
    // Rows count from 0, so two steps down and one up end on row 1. Return takes that row's word,
    // not the first one.
    EXPECT_EQ(Console().GetSelectedRow(), 1u);
    Key(SDLK_RETURN);
    EXPECT_EQ(Console().GetInputLine(), u"SET CHARACTERTOSCENE");
    Key(SDLK_ESCAPE);

    // The rows cover different sources of words: fixed words, names from the game, quoted names
    // before the cursor, and suggested numbers. "ADD ITEM " offers Key alone because it is the
    // object flagged as an item, and "CHANGE SCENE \"Big Hall\" " looks inside the scene already
    // named.
    const struct {
        const char* typed;
        AnswerLines shown;
    } rows[] = {
        {"SET CONSOLEFONT ", {}},
        {"SET OUTFIT Hero ", {"Unnamed", "Casual", "Formal"}}, // the outfit every character has
        {"CHANGE SCENE \"Big Hall\" ", {"Door"}},
        {"SET TRACE ", {"ACTION", "ANIMATION"}},
        {"CLEAR ", {"LOG", "TRACE"}},
        {"LOAD S0", {"S00", "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08"}},
        {"ADD ITEM ", {"Key"}},
        {"SET CONSOLEBGCOLOR DARK", {"DARKBLUE", "DARKGREEN", "DARKRED"}},
        {"SET VALUE Coins ", {"0", "20", "40", "60", "80", "100"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Hides a list left by the previous row and then empties the line, so that each row starts
        // from nothing.
        Key(SDLK_ESCAPE);
        Key(SDLK_ESCAPE);
        // Typed a character at a time, as the list follows each key.
        for (const char c : std::string(row.typed))
            PushText(std::string(1, c));
        Run();
        EXPECT_EQ(Shown(), row.shown);
    }
}

TEST_F(DebugConsoleTest, TheConsoleAndTheStatisticsOverlayAreDrawnOverTheGame) {
    // The command line, the first page of the help text and the verbs below the cursor.
    Console().SetOpen(true);
    Enter("SET CONSOLETEXTWRAP OFF");
    Enter("HELP");
    Enter("EXEC");
    Run();
    // The blinking cursor may differ.
    ExpectMatchesGoldenPng(Frame(), kConsoleWidth, kConsoleHeight, QEL_TEST_DATA "/player/console-open.png",
                           300);

    Console().SetOpen(false);
    // The overlay's figures would differ from run to run and could not match a stored picture. The
    // switch is not part of the fixture, so it is turned back after the comparison.
    SetStatisticsOverlayFixedNumbers(true);
    Key(SDLK_HOME);
    ASSERT_TRUE(Console().GetStatisticsOverlay());
    Run();
    ExpectMatchesGoldenPng(Frame(), kConsoleWidth, kConsoleHeight,
                           QEL_TEST_DATA "/player/statistics-overlay.png", 100);
    SetStatisticsOverlayFixedNumbers(false);
}

TEST_F(DebugConsoleTest, RunningActionsAndAnimationsAreListedAndStopped) {
    // The pause is long enough to keep the action running until the test removes it by command.
    const TQelObjRef wait = Action(game, "Long Wait", {{ActionCommand::MakePause, TQelObjRef(), 100000}});
    std::vector<uint8_t> rgba;
    for (int32_t i = 0; i < 16 * 16; ++i)
        rgba.insert(rgba.end(), {255, 255, 0, 255});
    const std::string picture = TestFolder() + "/blink.png";
    ASSERT_TRUE(WritePngFile(picture, rgba, 16, 16, false));
    TSpriteList frames(1);
    frames[0].SetPath(Utf8ToWxString(picture));
    frames[0].SetSize(16, 16);
    const TQelObjRef blink = game.CreateObject(TableId::Animations, corner, XmlId::ObjectAnimations, false);
    blink.SetName(TUtf8String("Blink"));
    blink.SetSpriteList(XmlId::AnimationSprites, frames, kConsoleQuiet);
    // With endless loops the animation cannot finish by itself, so a count of 0 at the end can be
    // put down to the REMOVE command.
    blink.SetInt(XmlId::AnimationNumberOfLoops, 0, kConsoleQuiet); // endless
    StartAction(wait);
    Run();

    Console().SetOpen(true);
    Enter("SET CONSOLETEXTWRAP OFF");
    Type("REMOVE ACTION");
    Type(" ");
    // The action is offered because it was started and has had a pass to get running.
    EXPECT_EQ(Shown(), AnswerLines({"Long Wait"}));
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Enter("PRINT ACTIONS").empty());
    EXPECT_EQ(Enter("REMOVE ACTION \"Long Wait\""), AnswerLines({"Action Removed"}));
    // The removal is checked after another pass, as the action leaves the running list in the
    // course of the loop.
    Run();
    EXPECT_FALSE(IsActionRunning(wait));

    Type("SHOW OBJECTANIMATION");
    Type(" ");
    // Door has no animation and is not offered.
    EXPECT_EQ(Shown(), AnswerLines({"Corner"}));
    Type("Corner");
    Type(" ");
    EXPECT_EQ(Shown(), AnswerLines({"Blink"}));
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Enter("SHOW OBJECTANIMATION Corner Wink"), AnswerLines({"Object Wink Not Found"}));
    EXPECT_EQ(Enter("SHOW OBJECTANIMATION Corner Blink"), AnswerLines{});
    Run();
    // The count must be exactly 1 before the listing is looked at. The animation appears after the
    // pass that follows the command.
    ASSERT_EQ(GetAnimationCount(), 1);
    const AnswerLines listed = Enter("PRINT ANIMATIONS");
    // Guards the index size - 2 below, which would wrap round on a shorter listing.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[listed.size() - 2], "");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the memory size open.
    EXPECT_EQ(listed.back().rfind("Total size of all active animations in graphics memory: ", 0), 0u);
    EXPECT_EQ(Enter("REMOVE ANIMATION Blink"), AnswerLines({"Animation Stopped"}));
    Run();
    EXPECT_EQ(GetAnimationCount(), 0);
}
