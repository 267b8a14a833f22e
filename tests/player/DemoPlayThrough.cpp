// The demo game played from its title to its end by pushed SDL mouse events, in the player as
// qelplayer runs it (start-up, run loop passes, shutdown): start, take the key, use it on the
// door, talk to the guard and say goodbye, walk through into the garden and home. Fields, log
// lines and pictures of the hall are checked on the way. Its own program: the player starts and
// stops SDL itself.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/DebugDrawSwitches.h"
#include "devtools/PerformanceCounters.h"
#include "devtools/StatisticsOverlay.h"
#include "devtools/TDebugInspector.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerDialogBox.h"
#include "player/game/TPlayerInteraction.h"
#include "player/game/TPlayerRuntime.h"
#include "player/game/TPlayerScenes.h"
#include "player/input/TPlayerLoop.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/scenes/THScene.h"
#include "runtime/texts/TGText.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/TabButton.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/gui/core/ComponentSearch.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr uint32_t kStepLimitMs = 20000;
// Longer than a double click's time.
constexpr uint32_t kPressGapMs = 520;

class DemoPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Generate(""));
        Begin();
    }
    // The demo written by its generator with these options, in the test's folder.
    void Generate(const std::string& options) {
        // The player moves into the game's folder, which an earlier test of this program removed.
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        const std::string command =
            std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "'" + options;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
        log = folder.Os("demo.log");
    }
    // The player started on the demo, as qelplayer starts it, with the options given before the
    // game file; the intro is skipped by Escape unless the test watches it (or a savegame
    // starts the game, which plays none).
    void Begin(const char* file = "demo/Demo.qed", bool watchIntro = false,
               const std::vector<std::string>& options = {}) {
        const std::string game = folder.Os(file);
        std::vector<const char*> argv = {"qelplayer", "-w", "-lf", log.c_str()};
        for (const std::string& option : options)
            argv.push_back(option.c_str());
        argv.push_back(game.c_str());
        running = true;
        ASSERT_TRUE(InitPlayer(player, int(argv.size()), argv.data(), exitCode));
        KeepDriversLoaded();
        // Start-up measured what the window and the game's load took.
        EXPECT_EQ(GetOpenCheckpointCaption(), u"After Game Load");
        if (!watchIntro) SkipIntro();
    }
    bool VideoPlays() { return TGameOperations::Get()->IsVideoPlaying(); }
    // The start action's intro video, ended by Escape.
    void SkipIntro() {
        ASSERT_TRUE(VideoPlays()) << "the start action plays the intro";
        PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(Await([&] { return !VideoPlays(); })) << "Escape did not end the intro";
    }
    void TearDown() override { ShutDown(); }
    void ShutDown() {
        if (!running) return;
        running = false;
        ShutdownPlayer(player);
    }
    std::string ReadLog() {
        std::string text;
        if (FILE* file = std::fopen(log.c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    }

    TGameControl& Control() { return player.runtime->Control(); }
    TQelObjRef Game() { return player.game->GetGameObject(); }
    TQelObjRef Object(int32_t table, const char16_t* name) {
        TQelObjRef found;
        EXPECT_TRUE(player.game->FindObjectByName(name, table, found)) << wxString(name).ToUtf8();
        return found;
    }
    std::string SceneName() { return Control().GetCurrentScene().GetName().ToStdString(); }

    // Runs passes until done, as the run loop does. Texts are skipped as soon as they show, so
    // that the play-through does not wait for their reading time.
    bool PlayUntil(const std::function<bool()>& done) {
        const uint32_t end = SDL_GetTicks() + kStepLimitMs;
        while (!done()) {
            if (SDL_GetTicks() > end) return false;
            if (Control().IsTextShown()) Control().SkipText();
            if (!player.runtime->Loop().RunPass()) return done();
            SDL_Delay(5);
        }
        return true;
    }
    void Passes(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            ASSERT_TRUE(player.runtime->Loop().RunPass());
    }
    // The pointer moves to the game point; its events are handled by the next pass.
    void PointAt(int32_t x, int32_t y) {
        Move(x, y);
        Passes(2);
    }
    // A click while someone talks would only end the line: the lines end first.
    void Click(int32_t x, int32_t y) {
        ASSERT_TRUE(PlayUntil([&] { return !Control().IsTextShown(); }));
        PointAt(x, y);
        PushClick(x, y);
        Passes(1);
    }
    std::vector<uint8_t> Screen(int32_t& width, int32_t& height) {
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(width, height, true);
        std::vector<uint8_t> rows;
        for (int32_t y = height - 1; y >= 0; --y)
            rows.insert(rows.end(), bottomUp + size_t(y) * size_t(width) * 3,
                        bottomUp + size_t(y + 1) * size_t(width) * 3);
        return rows;
    }
    bool Holds(const TQelObjRef& character, const TQelObjRef& item) {
        std::vector<TQelObjRef> items;
        character.GetLinks(XmlId::CharacterItems, 0, items);
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    // Input only: SDL events at game points, handled by the next pass, as a person plays.
    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    void Move(int32_t x, int32_t y) { PushWindowMove(ToWindow(x, y)); }
    // A press and release of the button; presses keep apart so that none is a double click.
    void Press(int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        while (SDL_GetTicks() - lastPress < kPressGapMs)
            Run(1);
        PushClick(x, y, button);
        Run(1);
    }
    void PushClick(int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        Move(x, y);
        PushWindowButton(ToWindow(x, y), button);
        lastPress = SDL_GetTicks();
    }
    wxPoint ToWindow(int32_t x, int32_t y) {
        return GameToWindow(wxPoint(x, y), DisplayRectangle, Control().GetScreenSize());
    }
    // Pointer events at window pixels, where the inspector lays out its window.
    void PushWindowMove(const wxPoint& at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = at.x;
        event.motion.y = at.y;
        Push(event);
    }
    void PushWindowButton(const wxPoint& at, uint8_t button = SDL_BUTTON_LEFT) {
        for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = button;
            event.button.clicks = 1;
            event.button.x = at.x;
            event.button.y = at.y;
            Push(event);
        }
    }
    void PushText(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        text.copy(event.text.text, sizeof event.text.text - 1);
        Push(event);
    }
    // Each character as a person types it: its key down, its text, its key up.
    void TypeText(const std::string& text) {
        for (const char c : text) {
            for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.sym = SDL_Keycode(c);
                Push(event);
                if (type == SDL_KEYDOWN) PushText(std::string(1, c));
            }
            Run(1);
        }
    }
    // The Lua Execute page's input and its log view, in that order.
    static std::vector<ScriptEditor*> InspectorViews(TDebugInspector& inspector) {
        std::vector<ScriptEditor*> views;
        FindAllComponents<ScriptEditor>(inspector.GetDialog(), views);
        return views;
    }
    void PressKey(SDL_Keycode key) {
        for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            Push(event);
        }
        Run(1);
    }
    // Passes of the real loop, time running.
    void Run(int32_t passes) {
        for (int32_t i = 0; i < passes; ++i) {
            ASSERT_TRUE(player.runtime->Loop().RunPass());
            SDL_Delay(5);
        }
    }
    bool Await(const std::function<bool()>& done) {
        const uint32_t end = SDL_GetTicks() + kStepLimitMs;
        while (!done()) {
            if (SDL_GetTicks() > end || !player.runtime->Loop().RunPass()) return done();
            SDL_Delay(5);
        }
        return true;
    }
    // The scene shown and its fade in over, so that it takes clicks.
    void AwaitScene(const std::string& name) {
        ASSERT_TRUE(Await([&] { return SceneName() == name && !player.runtime->Scenes().IsFading(); }))
            << SceneName();
    }
    // The spoken line that is shown; empty when none.
    wxString ShownLine() {
        const TGText* text = Control().GetCurrentText();
        if (!text || text->GetLines().empty()) return wxString();
        return text->GetLines().front();
    }
    // Clicks on an empty inventory place (where a click does nothing else) while lines are spoken.
    void ClickThroughLines() {
        while (Control().IsTextShown())
            Press(484, 330);
    }
    // Pixels of a rectangle (game points) that differ by more than a little between two pictures.
    static int32_t ChangedIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t width,
                             const TRect& area) {
        int32_t changed = 0;
        for (int32_t y = area.y; y < area.y + area.height; ++y)
            for (int32_t x = area.x; x < area.x + area.width; ++x) {
                const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
                int32_t difference = 0;
                for (size_t c = 0; c < 3; ++c)
                    difference += std::abs(int(a[at + c]) - int(b[at + c]));
                changed += difference > 24;
            }
        return changed;
    }
    bool Walking(const TQelObjRef& character) {
        const TGCharacter* running = TGCharacter::Find(character);
        return running && running->GetState() == TGCharacter::kStateWalking;
    }

    TempFolder folder;
    std::string log;
    uint32_t lastPress = 0;
    TPlayer player;
    bool running = false;
    int exitCode = 1;
};

} // namespace

TEST_F(DemoPlay, TheDemoIsPlayedByMouseFromItsTitleToItsEnd) {
    const TQelObjRef hero = Object(TableId::Characters, u"Hero");
    const TQelObjRef key = Object(TableId::Objects, u"Key");
    const TQelObjRef door = Object(TableId::Objects, u"Door");
    const TQelObjRef keyOnFloor = Object(TableId::Conditions, u"Key on floor");
    const TQelObjRef doorOpen = Object(TableId::Conditions, u"Door open");
    const TQelObjRef take = Object(TableId::Buttons, u"Take");
    const TQelObjRef use = Object(TableId::Buttons, u"Use");
    const TQelObjRef walk = Object(TableId::Buttons, u"Walk to");
    const TQelObjRef talk = Object(TableId::Buttons, u"Talk to");
    const TQelObjRef guard = Object(TableId::Characters, u"Guard");
    const TQelObjRef guardDialog = Object(TableId::Dialogs, u"Guard");
    Passes(3);
    EXPECT_EQ(SceneName(), "Title");
    // The title starts the music that the other scenes continue.
    EXPECT_TRUE(player.runtime->Sound().IsPlayingByPath(u"sounds\\theme.ogg"));

    // The title's start button shows the hero's scene.
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    EXPECT_EQ(Control().GetCurrentCharacter(), hero);
    // The standard command names what lies under the pointer.
    PointAt(545, 135);
    EXPECT_EQ(player.runtime->Interaction().GetActionText(), u"Walk to Door");

    // Take, then the key on the floor: the hero walks there and picks it up.
    Click(146, 330);
    EXPECT_EQ(Game().GetLink(XmlId::GameActiveCommand), take);
    PointAt(180, 262);
    EXPECT_EQ(player.runtime->Interaction().GetActionText(), u"Take Key on the floor");
    Click(180, 262);
    ASSERT_TRUE(PlayUntil([&] { return Holds(hero, key) && !keyOnFloor.GetBool(XmlId::ConditionValue); }));
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), wxPoint(180, 262));
    ASSERT_TRUE(PlayUntil([&] { return Game().GetLink(XmlId::GameActiveCommand) == walk; }));

    // Take on the key in the inventory has no action: the hero comments on the command.
    Click(146, 330);
    Click(424, 330);
    const auto saying = [&](const TQelObjRef& character, const char16_t* line) {
        const std::vector<TGText*>& texts = Control().GetRunningTexts();
        return std::any_of(texts.begin(), texts.end(), [&](const TGText* text) {
            const TGCharacter* speaker = text->GetSpeaker();
            return speaker && speaker->GetDataObject() == character &&
                   text->GetLines() == std::vector<wxString>{line};
        });
    };
    EXPECT_TRUE(saying(hero, u"I can't take that."));
    ASSERT_TRUE(PlayUntil([&] { return Game().GetLink(XmlId::GameActiveCommand) == walk; }));

    // Use, the key in the inventory, the door: the hero walks to the door and opens it.
    Click(202, 330);
    Click(424, 330);
    EXPECT_EQ(Game().GetLink(XmlId::GameUsedItem), key);
    PointAt(545, 135);
    EXPECT_EQ(player.runtime->Interaction().GetActionText(), u"Use key with Door");
    // The hall as it shows now: the key gone from the floor, the command and the key in the
    // interface, the action text over it and the cursor in its active form on the door.
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> hall = Screen(width, height);
    ExpectMatchesGoldenPpm(hall, width, height, QEL_TEST_DATA "/player/demo-hall-use.ppm",
                           width * height / 200);
    Click(545, 135);
    ASSERT_TRUE(PlayUntil([&] { return doorOpen.GetBool(XmlId::ConditionValue); }));
    EXPECT_FALSE(Holds(hero, key));
    EXPECT_EQ(Control().GetCurrentScene(), door.GetParent());

    // Talk to, then the guard: the hero walks to him, they greet and the guard's dialog opens
    // in the hero's dialog area, its choices in the game's dialog fonts.
    ASSERT_TRUE(PlayUntil([&] { return Game().GetLink(XmlId::GameActiveCommand) == walk; }));
    Click(258, 330);
    EXPECT_EQ(Game().GetLink(XmlId::GameActiveCommand), talk);
    PointAt(440, 235);
    EXPECT_EQ(player.runtime->Interaction().GetActionText(), u"Talk to Guard");
    Click(440, 235);
    ASSERT_TRUE(PlayUntil([&] { return Game().GetLink(XmlId::GameDialog) == guardDialog; }));
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), wxPoint(380, 272));
    const TDialogChoiceBox& box = player.runtime->DialogBox().Box();
    std::vector<wxString> choices;
    for (const TQelObjRef& part : box.GetShownParts())
        choices.push_back(part.GetName());
    ASSERT_EQ(choices, (std::vector<wxString>{u"Who are you?", u"What is behind the door?", u"Goodbye."}));
    // The pointer over the last choice shows it in the chosen font.
    const TRect goodbye = box.GetLineRects()[2];
    const wxPoint onGoodbye(goodbye.x + 10, goodbye.y + goodbye.height / 2);
    PointAt(onGoodbye.x, onGoodbye.y);
    EXPECT_EQ(box.GetSelectedPart(), 2);
    const std::vector<uint8_t> talking = Screen(width, height);
    ExpectMatchesGoldenPpm(talking, width, height, QEL_TEST_DATA "/player/demo-dialog.ppm",
                           width * height / 200);

    // Goodbye: the hero says it, the guard answers, and the dialog ends.
    Click(onGoodbye.x, onGoodbye.y);
    ASSERT_TRUE(PlayUntil([&] { return saying(hero, u"Goodbye."); }));
    ASSERT_TRUE(PlayUntil([&] { return saying(guard, u"Move along."); }));
    ASSERT_TRUE(PlayUntil([&] { return Game().GetLink(XmlId::GameActiveCommand) == walk; }));
    EXPECT_TRUE(Game().GetLink(XmlId::GameDialog).IsEmpty());
    EXPECT_TRUE(Control().GetRunningDialog().IsEmpty());

    // Through the open door into the garden, then the road home ends the game.
    Click(545, 135);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Garden"; })) << SceneName();
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene).GetName().ToStdString(), "Garden");
    EXPECT_TRUE(player.runtime->Sound().IsPlayingByPath(u"sounds\\theme.ogg"));
    // The crate falls onto the paved path, whose solid stones start at y 268, and rests there.
    const TQelObjRef crate = Object(TableId::Objects, u"Crate");
    const auto resting = [&] { return std::abs(crate.GetPoint(XmlId::ObjectOffset).y - 235) <= 2; };
    ASSERT_TRUE(PlayUntil(resting)) << crate.GetPoint(XmlId::ObjectOffset).y;
    Passes(20);
    EXPECT_TRUE(resting()) << crate.GetPoint(XmlId::ObjectOffset).y;
    // The cross-fade from the hall ends by time; a loaded machine may still be inside it.
    ASSERT_TRUE(PlayUntil([&] { return !player.runtime->Scenes().IsFading(); }));
    // The gardener, a 3D figure, walks to his spot when the garden is entered; his model's
    // texture (the green coat) is on the screen there.
    const TQelObjRef gardener = Object(TableId::Characters, u"Gardener");
    ASSERT_TRUE(PlayUntil([&] { return gardener.GetPoint(XmlId::CharacterPosition) == wxPoint(492, 262); }))
        << gardener.GetPoint(XmlId::CharacterPosition).x << ","
        << gardener.GetPoint(XmlId::CharacterPosition).y;
    ASSERT_TRUE(PlayUntil([&] { return !Walking(gardener); }));
    Passes(2);
    const std::vector<uint8_t> garden = Screen(width, height);
    ExpectMatchesGoldenPng(garden, width, height, QEL_TEST_DATA "/player/demo-garden-crate.png",
                           width * height / 200);
    const TGCharacter* gardenerRunning = TGCharacter::Find(gardener);
    ASSERT_NE(gardenerRunning, nullptr);
    ASSERT_NE(gardenerRunning->GetCurrentAnimation(), nullptr);
    EXPECT_TRUE(gardenerRunning->GetCurrentAnimation()->HasModelAnimation());
    int32_t coat = 0;
    for (int32_t y = 200; y < 262; ++y)
        for (int32_t x = 472; x < 512; ++x) {
            const uint8_t* p = garden.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
            coat += p[1] > p[0] + 30 && p[1] > p[2] + 20 && p[1] < 160;
        }
    EXPECT_GT(coat, 300) << "the coat's texture is not drawn";
    // Looking at it lifts it (its action moves the offset up), and it falls back onto the path.
    std::vector<TQelObjRef> actions;
    crate.GetLinks(XmlId::ObjectActions, 0, actions);
    ASSERT_EQ(actions.size(), 1u);
    StartAction(actions[0]);
    ASSERT_TRUE(PlayUntil([&] { return crate.GetPoint(XmlId::ObjectOffset).y < 190; }))
        << crate.GetPoint(XmlId::ObjectOffset).y;
    ASSERT_TRUE(PlayUntil(resting)) << crate.GetPoint(XmlId::ObjectOffset).y;
    Click(600, 250);
    ASSERT_TRUE(PlayUntil([&] { return player.runtime->Loop().IsQuitting(); }));
    EXPECT_FALSE(player.runtime->Loop().RunPass());
    EXPECT_EQ(hero.GetLink(XmlId::CharacterCurrentOutfit).GetName().ToStdString(), "Coat");
    EXPECT_EQ(exitCode, 0);

    ShutDown();
    const std::string text = ReadLog();
    // The game ran without a complaint about its data.
    const size_t start = text.find("qelplayer: the game starts");
    ASSERT_NE(start, std::string::npos) << text;
    for (const char* complaint : {"Failed", "invalid field", "Cannot find", "not found"})
        EXPECT_EQ(text.find(complaint, start), std::string::npos) << complaint << "\n" << text;
    // The finished game asks for its achievement; no service is there on a plain machine.
    EXPECT_NE(text.find("no game-client service", start), std::string::npos) << text;
}

// Resetting the game reads its file again under the running scene, characters and interfaces:
// they are taken down first and made anew, and the game starts from its title again.
TEST_F(DemoPlay, AResetInTheHallStartsTheGameAgainFromItsTitle) {
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    Control().ResetGame();
    Passes(1);
    // As the reset part does with its linked action: here the game's start action.
    StartAction(Game().GetLink(XmlId::GameStartAction));
    Passes(3);
    Passes(1);
    SkipIntro();
    EXPECT_EQ(SceneName(), "Title");
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    PointAt(545, 135);
    EXPECT_EQ(player.runtime->Interaction().GetActionText(), u"Walk to Door");
}

// A binary project keeps no running scenes: the characters stand at their start places all the
// same, the hero in the hall at its start point.
TEST_F(DemoPlay, ABinaryProjectStartsWithTheHeroInTheHall) {
    ShutDown();
    {
        TQuelvarineGame project;
        ASSERT_EQ(LoadGame(project, folder.Engine("demo/Demo.qed"), u"", 2, false, nullptr, nullptr), 1);
        ASSERT_TRUE(project.Save(folder.Engine("demo/Demo.qeb"), nullptr));
    }
    Begin("demo/Demo.qeb");
    Passes(3);
    const TQelObjRef hero = Object(TableId::Characters, u"Hero");
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene).GetName().ToStdString(), "Hall");
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), wxPoint(120, 280));
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    const TGCharacter* running = TGCharacter::Find(hero);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->GetPosition(), wxPoint(120, 280));
    EXPECT_EQ(player.runtime->Scenes().GetShown()->GetCharacters().size(), 2u);
}

namespace {

// The hall's floor: its border, less the column's foot.
bool OnHallFloor(const wxPoint& p) {
    const auto inside = [&](const std::vector<wxPoint>& polygon) {
        bool in = false;
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const wxPoint& a = polygon[i];
            const wxPoint& b = polygon[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / double(b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    return inside({{20, 295}, {20, 215}, {620, 205}, {620, 295}}) &&
           !inside({{280, 262}, {280, 238}, {350, 238}, {350, 262}});
}

double Distance(const wxPoint& a, const wxPoint& b) {
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

} // namespace

// The demo as a person plays it: only pointer moves, clicks and a key press reach the player,
// and time runs; nothing in the game is called to move it on.
TEST_F(DemoPlay, TheDemoIsPlayedToItsEndByMouseAndKeysAlone) {
    const TQelObjRef hero = Object(TableId::Characters, u"Hero");
    const TQelObjRef guard = Object(TableId::Characters, u"Guard");
    const TQelObjRef key = Object(TableId::Objects, u"Key");
    const TQelObjRef doorOpen = Object(TableId::Conditions, u"Door open");
    const TQelObjRef walk = Object(TableId::Buttons, u"Walk to");
    const TQelObjRef look = Object(TableId::Buttons, u"Look at");
    const TQelObjRef take = Object(TableId::Buttons, u"Take");
    const TQelObjRef talk = Object(TableId::Buttons, u"Talk to");
    const TQelObjRef guardDialog = Object(TableId::Dialogs, u"Guard");
    const auto command = [&] { return Game().GetLink(XmlId::GameActiveCommand); };
    // The window is named after the game.
    EXPECT_STREQ(SDL_GetWindowTitle(PlayerWindow()), "Demo");
    Run(3);
    ASSERT_EQ(SceneName(), "Title");
    Press(320, 175);
    ASSERT_TRUE(Await([&] { return SceneName() == "Hall"; })) << SceneName();

    // Across the hall by clicking the floor: the hero walks there and stops.
    const wxPoint start = hero.GetPoint(XmlId::CharacterPosition);
    const wxPoint target(230, 285);
    Press(target.x, target.y);
    ASSERT_TRUE(Await([&] { return !Walking(hero); }));
    const wxPoint reached = hero.GetPoint(XmlId::CharacterPosition);
    EXPECT_LT(Distance(reached, target), Distance(start, target));
    EXPECT_EQ(reached, target);
    // A click on the wall walks as near as the floor goes, and the hero stops on it.
    Press(250, 150);
    ASSERT_TRUE(Await([&] { return !Walking(hero); }));
    const wxPoint byTheWall = hero.GetPoint(XmlId::CharacterPosition);
    EXPECT_TRUE(OnHallFloor(byTheWall)) << byTheWall.x << "," << byTheWall.y;
    EXPECT_LT(byTheWall.y, reached.y);
    Press(230, 285);
    ASSERT_TRUE(Await([&] { return !Walking(hero) && hero.GetPoint(XmlId::CharacterPosition) == target; }));
    Run(3);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> hall = Screen(width, height);
    ExpectMatchesGoldenPpm(hall, width, height, QEL_TEST_DATA "/player/demo-hall-walk.ppm",
                           width * height / 200);

    // The right button goes through the commands: Look at, then Take; the key is taken.
    Press(320, 100, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(Await([&] { return command() == look; }));
    Press(320, 100, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(Await([&] { return command() == take; }));
    Press(180, 262);
    ASSERT_TRUE(Await([&] { return ShownLine() == u"Got it."; }));
    ClickThroughLines();
    EXPECT_TRUE(Holds(hero, key));
    ASSERT_TRUE(Await([&] { return command() == walk; }));

    // Look at the door; the first part of the line is skipped by a click.
    Press(320, 100, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(Await([&] { return command() == look; }));
    Press(545, 135);
    ASSERT_TRUE(Await([&] { return ShownLine() == u"A heavy door."; }));
    Press(484, 330);
    EXPECT_NE(ShownLine(), u"A heavy door.");
    EXPECT_TRUE(Control().IsTextShown());
    ClickThroughLines();

    // Use, the key, the door: it opens.
    ASSERT_TRUE(Await([&] { return command() == walk; }));
    Press(202, 330);
    Press(424, 330);
    EXPECT_EQ(Game().GetLink(XmlId::GameUsedItem), key);
    Press(545, 135);
    ASSERT_TRUE(Await([&] { return doorOpen.GetBool(XmlId::ConditionValue); }));
    ClickThroughLines();

    // Talk to the guard; his warning is ended by Escape, the other lines by clicks.
    ASSERT_TRUE(Await([&] { return command() == walk; }));
    Press(258, 330);
    EXPECT_EQ(command(), talk);
    Press(440, 235);
    ASSERT_TRUE(Await([&] { return Control().IsCharacterTalking(guard); }));
    const wxString warning = ShownLine();
    PressKey(SDLK_ESCAPE);
    EXPECT_NE(ShownLine(), warning);
    ClickThroughLines();
    ASSERT_TRUE(Await([&] { return Game().GetLink(XmlId::GameDialog) == guardDialog; }));
    const TDialogChoiceBox& box = player.runtime->DialogBox().Box();
    // Every choice, each as its dialog offers it again; the sub-dialog's way back; then goodbye.
    for (const char16_t* choice : {u"Who are you?", u"What is behind the door?", u"What grows there?",
                                   u"Let's talk about something else.", u"Goodbye."}) {
        ASSERT_TRUE(Await([&] {
            const std::vector<wxString>& lines = box.GetLines();
            return !Control().GetRunningDialog().IsEmpty() &&
                   std::find(lines.begin(), lines.end(), choice) != lines.end();
        })) << wxString(choice).ToUtf8();
        const std::vector<wxString>& lines = box.GetLines();
        const TRect line =
            box.GetLineRects()[size_t(std::find(lines.begin(), lines.end(), choice) - lines.begin())];
        Press(line.x + 10, line.y + line.height / 2);
        ASSERT_TRUE(Await([&] { return Control().IsTextShown(); })) << wxString(choice).ToUtf8();
        ClickThroughLines();
    }
    ASSERT_TRUE(Await([&] { return Control().GetRunningDialog().IsEmpty() && !Control().IsTextShown(); }));
    EXPECT_TRUE(Game().GetLink(XmlId::GameDialog).IsEmpty());

    // Through the door into the garden.
    ASSERT_TRUE(Await([&] { return command() == walk; }));
    Press(545, 135);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Garden"));

    // The right button's Look at, then a click on what to look at, until its line shows.
    const auto lookAt = [&](const wxPoint& at, const char16_t* line) {
        ASSERT_TRUE(Await([&] { return command() == walk; }));
        Press(320, 100, SDL_BUTTON_RIGHT);
        ASSERT_TRUE(Await([&] { return command() == look; }));
        Press(at.x, at.y);
        ASSERT_TRUE(Await([&] { return ShownLine() == line; }))
            << wxString(line).ToUtf8() << "; the hero at " << hero.GetPoint(XmlId::CharacterPosition).x << ","
            << hero.GetPoint(XmlId::CharacterPosition).y << (Walking(hero) ? ", walking" : "") << ", showing '"
            << ShownLine().ToUtf8() << "'";
    };
    // Look at the crate resting on the path: the hero walks up to it on the lawn, says his
    // line, and the crate is lifted and falls back.
    const TQelObjRef crate = Object(TableId::Objects, u"Crate");
    const auto crateY = [&] { return crate.GetPoint(XmlId::ObjectOffset).y; };
    ASSERT_TRUE(Await([&] { return std::abs(crateY() - 235) <= 2; })) << crateY();
    ASSERT_NO_FATAL_FAILURE(lookAt(wxPoint(256, 251), u"A crate. Let's see if it bounces."));
    EXPECT_LT(Distance(hero.GetPoint(XmlId::CharacterPosition), wxPoint(256, 285)), 4.0)
        << hero.GetPoint(XmlId::CharacterPosition).x << "," << hero.GetPoint(XmlId::CharacterPosition).y;
    ClickThroughLines();
    ASSERT_TRUE(Await([&] { return crateY() < 190; })) << crateY();
    ASSERT_TRUE(Await([&] { return std::abs(crateY() - 235) <= 2; })) << crateY();

    // Look at the gardener: the hero walks up to him, he asks to mind the lawn and walks back
    // and forth to his spot.
    const TQelObjRef gardener = Object(TableId::Characters, u"Gardener");
    ASSERT_TRUE(Await([&] { return !Walking(gardener); }));
    ASSERT_NO_FATAL_FAILURE(lookAt(wxPoint(492, 235), u"Mind the lawn."));
    ClickThroughLines();
    ASSERT_TRUE(Await([&] { return Walking(gardener); }));
    ASSERT_TRUE(Await([&] { return !Walking(gardener) && gardener.GetPoint(XmlId::CharacterPosition) ==
                                                            wxPoint(492, 262); }));

    // Look at the trees: a line, where the hero stands.
    ASSERT_NO_FATAL_FAILURE(lookAt(wxPoint(330, 120), u"Apple trees. No apples."));
    ClickThroughLines();

    // The road home ends the game.
    ASSERT_TRUE(Await([&] { return command() == walk; }));
    Press(600, 250);
    TPlayerLoop& loop = player.runtime->Loop();
    const uint32_t end = SDL_GetTicks() + kStepLimitMs;
    while (!loop.IsQuitting() && SDL_GetTicks() < end) {
        if (Control().IsTextShown() && SDL_GetTicks() - lastPress >= kPressGapMs) PushClick(484, 330);
        loop.RunPass();
        SDL_Delay(5);
    }
    ASSERT_TRUE(loop.IsQuitting());
    EXPECT_EQ(hero.GetLink(XmlId::CharacterCurrentOutfit).GetName().ToStdString(), "Coat");
    EXPECT_EQ(RunEventLoop(loop), 0);
}

namespace {

// The savegame menu's areas and buttons (game points).
const wxPoint kFirstArea(120, 125), kSecondArea(320, 125), kSaveButton(320, 272), kLoadButton(440, 272),
    kBackButton(560, 272);

} // namespace

// The savegame menu as a player meets it: reached by the M key in the hall while the guard's
// dialog runs, it hides the dialog until the hall is back; Load on its empty first area is
// answered by the game's script, a click into that area and Save write the game with a
// thumbnail; in a new run the title's savegame button shows it again beside a damaged file,
// which does not load, and Load brings the game back as it was saved, dialog and all.
TEST_F(DemoPlay, TheSavegameMenuSavesAndLoadsAcrossRuns) {
    const TQelObjRef hero = Object(TableId::Characters, u"Hero");
    const TQelObjRef key = Object(TableId::Objects, u"Key");
    const auto menu = [&] { return player.runtime->Scenes().GetShown(); };
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    Click(146, 330);
    Click(180, 262);
    ASSERT_TRUE(PlayUntil([&] { return Holds(hero, key) && !Control().IsTextShown(); }));
    const TQelObjRef guardDialog = Object(TableId::Dialogs, u"Guard");
    Click(258, 330);
    Click(440, 235);
    ASSERT_TRUE(PlayUntil([&] { return Control().GetRunningDialog() == guardDialog; }));

    // The menu hides the guard's dialog.
    PressKey(SDLK_m);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Savegames"; })) << SceneName();
    Passes(2);
    EXPECT_TRUE(Control().GetRunningDialog().IsEmpty());
    ASSERT_TRUE(menu()->GetSavegames().empty());
    Click(kFirstArea.x, kFirstArea.y);
    EXPECT_EQ(menu()->GetSelectedSavegameIndex(), 0);
    // Load on the empty area loads nothing, and the game's script tells the player so.
    Click(kLoadButton.x, kLoadButton.y);
    Passes(2);
    EXPECT_EQ(SceneName(), "Savegames");
    EXPECT_NE(ReadLog().find("savegame not loaded: "), std::string::npos) << ReadLog();
    Click(kSaveButton.x, kSaveButton.y);
    ASSERT_TRUE(PlayUntil([&] { return menu()->GetSavegames().size() == 1u; }));
    const TMSavegame& saved = *menu()->GetSavegames()[0];
    EXPECT_EQ(saved.GetSlot(), 0);
    EXPECT_TRUE(saved.IsShown());
    ASSERT_NE(saved.GetThumbnail(), nullptr);
    EXPECT_EQ(saved.GetThumbnail()->GetPixelWidth(), 160);
    EXPECT_EQ(saved.GetThumbnail()->GetPixelHeight(), 90);
    EXPECT_FALSE(saved.GetText().empty());
    const std::string savegame = ToOsPath(saved.GetPath());
    ASSERT_TRUE(std::filesystem::exists(savegame)) << savegame;
    Click(kBackButton.x, kBackButton.y);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    EXPECT_EQ(Control().GetRunningDialog(), guardDialog) << "the hall shows the dialog again";

    // A new run: the key lies on the floor again, until the savegame is loaded.
    // The dialog is ended first: a run shut down inside a dialog leaves the next run in the
    // same process deaf to the title's clicks.
    Control().EndDialog();
    ShutDown();
    WriteBytes(std::filesystem::path(savegame).replace_filename("savegame01.dat").string(), "damaged");
    Begin();
    const TQelObjRef again = Object(TableId::Characters, u"Hero");
    const TQelObjRef keyAgain = Object(TableId::Objects, u"Key");
    Passes(3);
    ASSERT_EQ(SceneName(), "Title");
    EXPECT_FALSE(Holds(again, keyAgain));
    Click(320, 325);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Savegames"; })) << SceneName();
    Passes(2);
    ASSERT_EQ(menu()->GetSavegames().size(), 2u);
    EXPECT_NE(menu()->GetSavegames()[0]->GetThumbnail(), nullptr);
    EXPECT_EQ(menu()->GetSavegames()[1]->GetThumbnail(), nullptr);
    EXPECT_FALSE(menu()->GetSavegames()[1]->GetText().empty()) << "the damaged file is listed with its date";

    // The damaged one does not load and leaves the game as it was; the game's script tells the
    // player so.
    Click(kSecondArea.x, kSecondArea.y);
    Click(kLoadButton.x, kLoadButton.y);
    Passes(3);
    EXPECT_EQ(SceneName(), "Savegames");
    EXPECT_FALSE(Holds(again, keyAgain));
    const std::string failed = ReadLog();
    const size_t line = failed.find("Failed to load savegame ");
    ASSERT_NE(line, std::string::npos) << failed;
    EXPECT_NE(failed.find("savegame01.dat", line), std::string::npos) << failed;
    EXPECT_NE(failed.find("savegame not loaded: ", line), std::string::npos) << failed;

    // The good one, saved from the menu, goes on in the hall the menu was opened from.
    Click(kFirstArea.x, kFirstArea.y);
    Click(kLoadButton.x, kLoadButton.y);
    ASSERT_TRUE(PlayUntil([&] { return Holds(again, keyAgain); }));
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    EXPECT_FALSE(Object(TableId::Conditions, u"Key on floor").GetBool(XmlId::ConditionValue));
    EXPECT_EQ(Control().GetRunningDialog(), Object(TableId::Dialogs, u"Guard")) << "saved in the menu";
}

namespace {

// The command bar's buttons in their order (Walk to, Look at, Take, Use, Talk to): the middle of
// each, and a point of its frame, bright while it is the chosen command.
wxPoint CommandButton(size_t index) {
    return wxPoint(34 + 56 * int32_t(index), 330);
}
wxPoint CommandFrame(size_t index) {
    return wxPoint(34 + 56 * int32_t(index), 307);
}

} // namespace

// The chosen command, as the command bar shows it and its data says, for the five commands.
class DemoCommands : public DemoPlay {
protected:
    std::vector<TQelObjRef> Commands() {
        std::vector<TQelObjRef> commands;
        for (const char16_t* name : {u"Walk to", u"Look at", u"Take", u"Use", u"Talk to"})
            commands.push_back(Object(TableId::Buttons, name));
        return commands;
    }
    // The indexes of the buttons drawn framed.
    std::vector<size_t> Framed() {
        Run(2);
        int32_t width = 0, height = 0;
        const std::vector<uint8_t> screen = Screen(width, height);
        std::vector<size_t> framed;
        for (size_t i = 0; i < 5; ++i) {
            const wxPoint at = CommandFrame(i);
            if (screen[(size_t(at.y) * size_t(width) + size_t(at.x)) * 3] > 200) framed.push_back(i);
        }
        return framed;
    }
    // The command the game has, which the action text names and the bar frames.
    void ExpectChosen(size_t index, const std::string& context) {
        const TQelObjRef command = Commands()[index];
        EXPECT_EQ(Game().GetLink(XmlId::GameActiveCommand), command) << context;
        EXPECT_EQ(Framed(), std::vector<size_t>{index}) << context;
        EXPECT_TRUE(player.runtime->Interaction().GetActionText().starts_with(command.GetName().ToWxString()))
            << context << ": " << player.runtime->Interaction().GetActionText().ToUtf8();
    }
    // A click on the command's button.
    void Choose(size_t index) { Press(CommandButton(index).x, CommandButton(index).y); }
    void EnterHall() {
        Run(3);
        ASSERT_EQ(SceneName(), "Title");
        Press(320, 175);
        AwaitScene("Hall");
    }
};

// A click on a command button chooses that command, whichever was chosen before: the clicks
// go from each command to every other once.
TEST_F(DemoCommands, AClickOnACommandButtonChoosesItWhicheverCameBefore) {
    ASSERT_NO_FATAL_FAILURE(EnterHall());
    ExpectChosen(0, "at the start");
    size_t from = 0;
    for (const size_t to : {4, 3, 4, 2, 4, 1, 4, 0, 3, 2, 3, 1, 3, 0, 2, 1, 2, 0, 1, 0}) {
        Choose(to);
        ExpectChosen(to, std::to_string(from) + " then " + std::to_string(to));
        from = to;
    }
}

// A savegame brings back the command it was saved with, framed in the bar, whether it is loaded
// in the savegame menu or starts the player.
TEST_F(DemoCommands, ALoadedSavegameFramesTheCommandItWasSavedWith) {
    const auto menu = [&] { return player.runtime->Scenes().GetShown(); };
    // The M key's menu, its first area, then the button.
    const auto inMenu = [&](const wxPoint& button) {
        PressKey(SDLK_m);
        ASSERT_NO_FATAL_FAILURE(AwaitScene("Savegames"));
        Press(kFirstArea.x, kFirstArea.y);
        Press(button.x, button.y);
    };
    ASSERT_NO_FATAL_FAILURE(EnterHall());
    Choose(1);
    ExpectChosen(1, "Look at chosen");
    ASSERT_NO_FATAL_FAILURE(inMenu(kSaveButton));
    ASSERT_TRUE(Await([&] { return menu()->GetSavegames().size() == 1u; }));
    Press(kBackButton.x, kBackButton.y);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    Choose(4);
    ExpectChosen(4, "Talk to chosen after the save");

    // With "Talk to" chosen, which picks characters only, the menu's buttons still take clicks.
    ASSERT_NO_FATAL_FAILURE(inMenu(kLoadButton));
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    PointAt(320, 100);
    ExpectChosen(1, "loaded in the menu");

    ShutDown();
    // No intro: the game goes on from the savegame.
    Begin("demo/Demo.qed", true, {"-sg", "0"});
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    PointAt(320, 100);
    ExpectChosen(1, "started with -sg 0");
}

// With -sp the game's savegames are listed from and written into the folder it names (below it,
// in "Savegames"); a savegame in the standard folder is neither listed nor overwritten.
TEST_F(DemoPlay, TheSavegameFolderOfTheCommandLineHoldsTheSavegames) {
    ShutDown();
    const std::filesystem::path standard = folder.Os("data") + "/Quelvarine/Demo/Savegames/savegame00.dat";
    std::filesystem::create_directories(standard.parent_path());
    WriteBytes(standard.string(), "the player's own savegame");
    const std::string given = folder.Os("saves");
    const auto menu = [&] { return player.runtime->Scenes().GetShown(); };
    Begin("demo/Demo.qed", false, {"-sp", given});
    Run(3);
    Press(320, 175);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    PressKey(SDLK_m);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Savegames"));
    EXPECT_TRUE(menu()->GetSavegames().empty()) << "the standard folder's savegame is listed";
    Press(kFirstArea.x, kFirstArea.y);
    Press(kSaveButton.x, kSaveButton.y);
    ASSERT_TRUE(Await([&] { return menu()->GetSavegames().size() == 1u; }));
    EXPECT_TRUE(std::filesystem::exists(given + "/Savegames/savegame00.dat"));
    EXPECT_TRUE(ReadBytes(standard.string()) == "the player's own savegame") << "the standard one is overwritten";

    // A new run with the folder lists the savegame in the title's savegame menu.
    ShutDown();
    Begin("demo/Demo.qed", false, {"-sp", given});
    Run(3);
    Press(320, 325);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Savegames"));
    ASSERT_EQ(menu()->GetSavegames().size(), 1u);
    EXPECT_NE(menu()->GetSavegames()[0]->GetThumbnail(), nullptr);
}

// The hall's light map dims its left corner, and the H key shows rings over its hotspots,
// fading in, and after a while out again.
TEST_F(DemoPlay, TheHallsLightMapAndHotspots) {
    const TQelObjRef hero = Object(TableId::Characters, u"Hero");
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    THScene* hall = player.runtime->Scenes().GetShown();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetLightmapColor(hero.Get(), wxPoint(400, 280)), 0xFFFFFFu);
    const uint32_t corner = hall->GetLightmapColor(hero.Get(), wxPoint(5, 280));
    EXPECT_LT(corner & 0xFF0000, 0x800000u) << std::hex << corner;

    const TQelObjRef door = Object(TableId::Objects, u"Door");
    const uint32_t doorEntity = uint32_t(hall->GetObjectEntity(door));
    PressKey(SDLK_h);
    ASSERT_TRUE(PlayUntil([&] { return hall->GetSnoopState() == THScene::kSnoopOn; }));
    ASSERT_TRUE(GetEntityRegistry().Has<RSnoop>(doorEntity));
    EXPECT_FLOAT_EQ(GetEntityRegistry().Get<RSnoop>(doorEntity).alpha, 1.0f);
    ASSERT_TRUE(PlayUntil([&] { return hall->GetSnoopState() == THScene::kSnoopOff; }));
    EXPECT_FALSE(GetEntityRegistry().Has<RSnoop>(doorEntity));
}

// The hall's screen loops its movie while the hall is shown: its pictures change between two
// screenshots, and it still plays after the movie's own two seconds. The guard stands as a
// skeleton that breathes and sways; leaving the hall ends the movie.
TEST_F(DemoPlay, TheHallsScreenLoopsItsMovieAndTheGuardsSkeletonMoves) {
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    THScene* hall = player.runtime->Scenes().GetShown();
    ASSERT_NE(hall, nullptr);
    const uint32_t screen = uint32_t(hall->GetObjectEntity(Object(TableId::Objects, u"Screen")));
    ASSERT_TRUE(GetEntityRegistry().Has<RMovie>(screen));
    const TGCharacter* guard = TGCharacter::Find(Object(TableId::Characters, u"Guard"));
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(Await([&] { return guard->GetCurrentAnimation() != nullptr; }));
    EXPECT_TRUE(guard->GetCurrentAnimation()->HasBonesAnimation());
    const TRect screenArea(384, 52, 64, 40), guardArea(415, 185, 50, 90);
    int32_t width = 0, height = 0;
    Run(20);
    // Half the movie's loop apart, the dot has crossed half the screen; the guard's idle is
    // 1.6 s long.
    const uint32_t first = SDL_GetTicks();
    const std::vector<uint8_t> before = Screen(width, height);
    // The guard is compared at three times: on a busy machine the game's frames are fewer and
    // one picture can fall near the pose of the first.
    std::vector<uint8_t> after;
    int32_t guardChanged = 0;
    for (const uint32_t until : {400u, 700u, 1000u}) {
        while (SDL_GetTicks() - first < until)
            Run(1);
        after = Screen(width, height);
        guardChanged = std::max(guardChanged, ChangedIn(before, after, width, guardArea));
    }
    EXPECT_GT(ChangedIn(before, after, width, screenArea), 8) << "the screen's pictures do not change";
    EXPECT_GT(guardChanged, 4) << "the guard's skeleton does not move";
    // Well past the movie's end it still plays: it loops.
    while (SDL_GetTicks() - first < 2500)
        Run(1);
    EXPECT_TRUE(GetEntityRegistry().Has<RMovie>(screen));
    EXPECT_GT(ChangedIn(after, Screen(width, height), width, screenArea), 8) << "the movie stopped";
    PressKey(SDLK_m);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Savegames"; })) << SceneName();
    EXPECT_FALSE(GetEntityRegistry().Has<RMovie>(screen));
}

// The inspector over the hall: Tab opens it on the Overview, the letter v shows the Values page,
// and Tab closes it; then the overlay draws the hall's walkable area, way points and areas.
TEST_F(DemoPlay, TheInspectorAndTheGeometryOverlayOverTheHall) {
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    Run(3);
    TDebugInspector& inspector = player.runtime->Inspector();
    SetStatisticsOverlayFixedNumbers(true);
    PressKey(SDLK_TAB);
    ASSERT_TRUE(inspector.IsVisible());
    // The dialog opens over 13 drawings.
    Run(16);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> overview = Screen(width, height);
    ExpectMatchesGoldenPng(overview, width, height, QEL_TEST_DATA "/player/demo-inspector-overview.png",
                           width * height / 100);
    SDL_Event letter{};
    letter.type = SDL_TEXTINPUT;
    letter.text.text[0] = 'v';
    Push(letter);
    Run(3);
    const std::vector<uint8_t> values = Screen(width, height);
    ExpectMatchesGoldenPng(values, width, height, QEL_TEST_DATA "/player/demo-inspector-values.png",
                           width * height / 100);
    PressKey(SDLK_TAB);
    SetStatisticsOverlayFixedNumbers(false);
    EXPECT_FALSE(inspector.IsVisible());

    GetDebugDrawSwitches() = {true, true, true, true};
    Run(3);
    const std::vector<uint8_t> overlay = Screen(width, height);
    GetDebugDrawSwitches() = {};
    ExpectMatchesGoldenPng(overlay, width, height, QEL_TEST_DATA "/player/demo-hall-overlay.png",
                           width * height / 100);
}

// The inspector in windows that are not the game's own size, twice and one and a quarter times
// as large: its frame, check boxes and texts at one scale, its tabs taking clicks
// at their places in the window, what is typed into its Lua Execute page staying there with
// the pointer over the game, and its log showing a print's tab and the whole of a long line.
TEST_F(DemoPlay, TheInspectorWorksInWindowsOfOtherSizes) {
    for (const std::string size : {"1280x720", "800x450"}) {
        SCOPED_TRACE(size);
        ShutDown();
        Begin("demo/Demo.qed", false, {"-r", size});
        int32_t width = 0, height = 0;
        Screen(width, height);
        ASSERT_EQ(std::to_string(width) + "x" + std::to_string(height), size);
        Run(3);
        Press(320, 175);
        ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
        TDebugInspector& inspector = player.runtime->Inspector();
        SetStatisticsOverlayFixedNumbers(true);
        PressKey(SDLK_TAB);
        ASSERT_TRUE(inspector.IsVisible());
        Run(16);
        ExpectMatchesGoldenPng(Screen(width, height), width, height,
                               QEL_TEST_DATA "/player/demo-inspector-" + size + ".png", width * height / 100);
        SetStatisticsOverlayFixedNumbers(false);

        // The Values tab, clicked where the window shows it.
        TabButton* values = FindComponent<TabButton>(
            inspector.GetDialog(), [](const TabButton& tab) { return tab.GetLabel() == "Values"; });
        ASSERT_NE(values, nullptr);
        int32_t x = int32_t(values->GetSize().first / 2), y = int32_t(values->GetSize().second / 2);
        values->LocalToGlobal(x, y);
        PushWindowMove(wxPoint(x, y));
        PushWindowButton(wxPoint(x, y));
        Run(3);
        EXPECT_TRUE(values->IsSelected());

        // Lua Execute by its letter; typed with the pointer over the hall, the text is the
        // page's: its M opens no savegame menu.
        PushText("e");
        Run(3);
        PushWindowMove(wxPoint(width / 2, height - 20));
        Run(1);
        TypeText("print('A',1,'" + std::string(150, 'm') + "')");
        Run(3);
        EXPECT_EQ(SceneName(), "Hall");
        PressKey(SDLK_RETURN);
        ASSERT_TRUE(Await([&] {
            const std::vector<ScriptEditor*> views = InspectorViews(inspector);
            return views.size() == 2 && views[1]->GetText().find(std::string(150, 'm')) != std::string::npos;
        }));
        ScriptEditor& log = *InspectorViews(inspector)[1];
        const std::string text = log.GetText();
        const size_t a = text.rfind("A ");
        ASSERT_NE(a, std::string::npos) << text;
        EXPECT_EQ(text.find('\t', a), std::string::npos);
        EXPECT_EQ(text.substr(a, text.find('1', a) - a).find_first_not_of("A "), std::string::npos)
            << "the tab between A and 1 is blanks";
        // The long line is broken into rows that fit the pane.
        EXPECT_GT(log.GetRows().size(), log.GetLines().size());
        PressKey(SDLK_ESCAPE);
    }
}

namespace {

// The pixels (of three bytes) that differ by more than a little.
int32_t DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int32_t count = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24)
            ++count;
    return count;
}

// The offsets of the lines in the text, in the order given; npos for a missing one.
std::vector<size_t> Positions(const std::string& text, size_t from, const std::vector<std::string>& lines) {
    std::vector<size_t> at;
    for (const std::string& line : lines) {
        from = text.find(line, from);
        at.push_back(from);
        if (from != std::string::npos) ++from;
    }
    return at;
}

} // namespace

// Without a fade the hall is left before the menu begins; with the cross-fade the menu begins
// at once, the hall stays drawn under it until the fade ends, and is left then.
TEST_F(DemoPlay, ACrossFadeShowsBothScenesUntilItEnds) {
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    PressKey(SDLK_m);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Savegames"; })) << SceneName();
    Passes(2);
    EXPECT_FALSE(player.runtime->Scenes().IsFading());
    std::string text = ReadLog();
    const size_t plain = text.find("the hall is left");
    ASSERT_NE(plain, std::string::npos) << text;
    EXPECT_NE(text.find("the savegames are shown", plain), std::string::npos) << text;

    Click(kBackButton.x, kBackButton.y);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    // As the hall's door sets it: scene changes cross-fade from here on.
    Game().SetInt(XmlId::GameFadeEffect, 4, 2);
    Game().SetInt(XmlId::GameFadeDelay, 1000, 2);
    Run(3);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> hall = Screen(width, height);
    const size_t before = ReadLog().size();
    PressKey(SDLK_m);
    ASSERT_TRUE(PlayUntil([&] { return player.runtime->Scenes().IsFading(); }));
    EXPECT_EQ(SceneName(), "Savegames");
    ASSERT_TRUE(Await([&] { return player.runtime->Scenes().GetFadeProgress() >= 0.4f; }));
    const std::vector<uint8_t> half = Screen(width, height);
    text = ReadLog();
    EXPECT_NE(text.find("the savegames are shown", before), std::string::npos);
    EXPECT_EQ(text.find("the hall is left", before), std::string::npos) << "the hall stays during the fade";
    ASSERT_TRUE(Await([&] { return !player.runtime->Scenes().IsFading(); }));
    Run(3);
    const std::vector<uint8_t> menu = Screen(width, height);
    const int32_t enough = width * height / 20;
    EXPECT_GT(DifferingPixels(half, hall), enough);
    EXPECT_GT(DifferingPixels(half, menu), enough);
    text = ReadLog();
    const std::vector<size_t> order =
        Positions(text, before, {"the savegames are shown", "the hall is left"});
    EXPECT_NE(order[1], std::string::npos) << "the hall is left when the fade ends";
}

// The demo's Lua module, loaded by require at the start: O shows the settings screen, which
// lists the display modes and takes the clicks that would otherwise walk the hero, and O again
// goes back to the hall; P pauses the running actions and the audio by script, and P again
// resumes them.
TEST_F(DemoPlay, TheIntroModulesOptionsAndPauseKeys) {
    const TQelObjRef hero = Object(TableId::Characters, u"Hero");
    Passes(3);
    Click(320, 175);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    const size_t before = ReadLog().size();
    Run(2);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> hall = Screen(width, height);
    const wxPoint standing = hero.GetPoint(XmlId::CharacterPosition);
    PressKey(SDLK_o);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Settings"));
    const std::vector<uint8_t> options = Screen(width, height);
    // A click on the screen where the hall's floor was walks nobody.
    Press(230, 285);
    Run(10);
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), standing);
    PressKey(SDLK_o);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    Run(2);
    const std::vector<uint8_t> closed = Screen(width, height);
    // The screen covers the game; closed, the hall is back.
    const int32_t shown = DifferingPixels(options, hall);
    EXPECT_GT(shown, width * height / 20);
    EXPECT_LT(DifferingPixels(closed, hall), shown / 4);
    PressKey(SDLK_p);
    Run(2);
    PressKey(SDLK_p);
    Run(2);
    const std::string text = ReadLog();
    const std::vector<std::string> lines = {"options: ", "display modes", "options closed",
                                            "paused by script", "resumed by script"};
    for (size_t at : Positions(text, before, lines))
        EXPECT_NE(at, std::string::npos) << text;
}

// The title's menus go back to the title until the game has started, and to the hall after:
// the savegame menu, which frames the area clicked, and the settings screen.
TEST_F(DemoPlay, TheMenusGoBackToWhereTheyWereOpenedFrom) {
    const auto menu = [&] { return player.runtime->Scenes().GetShown(); };
    const wxPoint settingsButton(520, 325), settingsBack(380, 312);
    Run(3);
    ASSERT_EQ(SceneName(), "Title");
    Press(320, 325);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Savegames"));
    int32_t width = 0, height = 0;
    const auto framed = [&] {
        Run(2);
        const std::vector<uint8_t> screen = Screen(width, height);
        // The frame's left edge beside the second area, white.
        const uint8_t* p = screen.data() + (size_t(125) * size_t(width) + size_t(235)) * 3;
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    };
    EXPECT_FALSE(framed());
    Press(kSecondArea.x, kSecondArea.y);
    EXPECT_EQ(menu()->GetSelectedSavegameIndex(), 1);
    EXPECT_TRUE(framed()) << "the clicked area is framed";
    Press(kBackButton.x, kBackButton.y);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Title"));

    Press(settingsButton.x, settingsButton.y);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Settings"));
    Press(settingsBack.x, settingsBack.y);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Title"));

    Press(320, 175);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
    PressKey(SDLK_o);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Settings"));
    Press(settingsBack.x, settingsBack.y);
    ASSERT_NO_FATAL_FAILURE(AwaitScene("Hall"));
}

// The intro plays before the title, full screen, its pictures moving, and ends on its own after
// its three seconds; then the title is shown and takes clicks.
TEST_F(DemoPlay, TheIntroPlaysBeforeTheTitleAndEndsOnItsOwn) {
    ShutDown();
    Begin("demo/Demo.qed", true);
    ASSERT_TRUE(VideoPlays());
    int32_t width = 0, height = 0;
    // A loaded machine may take a while to show the first picture.
    Run(40);
    const std::vector<uint8_t> first = Screen(width, height);
    Run(20);
    ASSERT_TRUE(VideoPlays());
    const std::vector<uint8_t> second = Screen(width, height);
    int32_t changed = 0;
    for (size_t i = 0; i < first.size(); ++i)
        changed += std::abs(int(first[i]) - int(second[i])) > 16;
    EXPECT_GT(changed, width * height / 20) << "the intro's pictures do not move";
    const uint32_t started = SDL_GetTicks();
    ASSERT_TRUE(Await([&] { return !VideoPlays(); })) << "the intro never ended";
    EXPECT_LT(SDL_GetTicks() - started, 6000u);
    Passes(3);
    EXPECT_EQ(SceneName(), "Title");
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    EXPECT_EQ(ReadLog().find("Could not open"), std::string::npos) << ReadLog();
}

// The game's Lua script: the title shows the credits in a scroll pane; F12 writes a screenshot
// into the game's user folder; in the hall the pane is gone, I shows the framed inventory hint
// and V darkens the screen's corners.
TEST_F(DemoPlay, TheGamesScriptDrawsCreditsHintVignetteAndScreenshots) {
    Passes(3);
    ASSERT_EQ(SceneName(), "Title");
    ASSERT_EQ(Control().GetShownTextPanes().size(), 1u);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> title = Screen(width, height);
    const auto pixel = [&](const std::vector<uint8_t>& rows, int32_t x, int32_t y) {
        const uint8_t* p = rows.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The frame of the pane at (24, 140) in a window as large as the game.
    ASSERT_EQ(width, 640);
    EXPECT_EQ(pixel(title, 25, 141), (std::vector<int>{200, 170, 110}));

    PressKey(SDLK_F12);
    const std::filesystem::path user = folder.Os("data") + "/Quelvarine/Demo";
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(user))
        shots += entry.path().filename().string().starts_with("screenshot-");
    EXPECT_EQ(shots, 1);

    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    Run(3);
    EXPECT_TRUE(Control().GetShownTextPanes().empty());
    const std::vector<uint8_t> hall = Screen(width, height);
    PressKey(SDLK_i);
    PressKey(SDLK_v);
    Run(2);
    const std::vector<uint8_t> drawn = Screen(width, height);
    EXPECT_EQ(pixel(drawn, 381, 237), (std::vector<int>{230, 200, 120}));
    const auto brightness = [&](const std::vector<uint8_t>& rows) {
        const std::vector<int> p = pixel(rows, 636, 4);
        return p[0] + p[1] + p[2];
    };
    EXPECT_LT(brightness(drawn), brightness(hall) / 2);
}

namespace {

// The demo whose hall runs Orvex code from units written by the unit tool, as machine code or
// interpreted (as under the debugger).
class DemoOrvexPlay : public DemoPlay, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SetScriptInterpreterMode(GetParam());
        ASSERT_NO_FATAL_FAILURE(Generate(std::string(" --orvex-unit-tool '") + QEL_UNIT_TOOL + "'"));
        Begin();
    }
    void TearDown() override {
        DemoPlay::TearDown();
        SetScriptInterpreterMode(false);
    }
};

} // namespace

// Entering the hall, its Orvex action part counts the visit in the hall's value, and its scene
// behaviour rolls the ball 2 pixels to the right in each Update until it is 40 pixels on: after
// a fixed number of frames it stands there, in the data and on the screen, and stays there
// through later visits.
TEST_P(DemoOrvexPlay, TheHallsBehaviourRollsTheBallAndItsActionPartCountsTheVisit) {
    const TQelObjRef ball = Object(TableId::Objects, u"Ball");
    const TQelObjRef visits = Object(TableId::Values, u"Visits");
    // The editor compiles a container without source from its blocks: these have none, so each
    // carries the source its unit was written from, or opening it there would empty its unit.
    for (const char16_t* name : {u"Hall behaviour", u"Hall visit"}) {
        const TQelObjRef container = Object(TableId::BlockContainers, name);
        EXPECT_EQ(container.GetListCount(XmlId::BlockContainerBlocks), 0) << wxString(name).ToUtf8();
        EXPECT_FALSE(container.GetString(XmlId::BlockContainerSource).IsEmpty()) << wxString(name).ToUtf8();
    }
    Passes(3);
    Click(320, 175);
    ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
    ASSERT_TRUE(PlayUntil([&] { return !player.runtime->Scenes().IsFading(); }));
    Passes(30);
    EXPECT_EQ(ball.GetPoint(XmlId::ObjectPosition), wxPoint(252, 244));
    EXPECT_EQ(ball.GetPoint(XmlId::ObjectOffset), wxPoint(40, 0));
    EXPECT_EQ(visits.GetInt(XmlId::ValueInt), 1);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> hall = Screen(width, height);
    ExpectMatchesGoldenPng(hall, width, height, QEL_TEST_DATA "/player/demo-hall-orvex.png", width * height / 200);
    const std::string text = ReadLog();
    for (const char* line : {"hall visit 1", "the ball rolled to 252 in 20 updates"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The menu opened twice and left by its Back: each return builds the hall anew and begins it
    // again, a visit more, and the ball stands where it rolled to.
    for (int32_t visit = 2; visit <= 3; ++visit) {
        PressKey(SDLK_m);
        ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Savegames"; })) << SceneName();
        Passes(2);
        Click(kBackButton.x, kBackButton.y);
        ASSERT_TRUE(PlayUntil([&] { return SceneName() == "Hall"; })) << SceneName();
        ASSERT_TRUE(PlayUntil([&] { return !player.runtime->Scenes().IsFading(); }));
        Passes(30);
        EXPECT_EQ(ball.GetPoint(XmlId::ObjectPosition), wxPoint(252, 244)) << "visit " << visit;
        EXPECT_EQ(ball.GetPoint(XmlId::ObjectOffset), wxPoint(40, 0)) << "visit " << visit;
        EXPECT_EQ(visits.GetInt(XmlId::ValueInt), visit);
    }
    // No unit failed to read or check (logged under its container's name), none is left
    // uncompiled, and no script failed.
    for (const char* complaint : {"Hall behaviour: ", "Hall visit: ", "not built yet", "fail: "})
        EXPECT_EQ(text.find(complaint), std::string::npos) << complaint << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Modes, DemoOrvexPlay, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "MachineCode";
                         });
