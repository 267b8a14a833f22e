// Stored Orvex behaviours of the game, a character, an interface and an interface's action area
// in the running player (Mesa's software OpenGL), machine code and interpreted: each is made
// once the game's scripts are compiled, wakes once, hears Update every frame (and FixedUpdate
// with the physics steps) and draws in every frame, and says OnDestroy when the game ends,
// leaving no script object behind; the game's behaviours hear keys and controller events before
// the Lua key handler, and the behaviours of the entity under the pointer hear it come, click and
// go. The same stored behaviours run in qelplayer itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/ScriptRunners.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/PlayerWindow.h"
#include "player/startup/StartupScripts.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandSystem.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/OffscreenWindow.h"

// Named: the unity batches put this file beside others with the same constants.
namespace owner_behaviours_run {

// The two numbers below it name a component's type and a button's type as the project stores them;
// the process test further down writes the same 8 and 4 as plain literals, so a change here must
// be made there too.
constexpr int32_t kOrvexOwnerBehavioursRunQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kOrvexOwnerBehavioursRunBehaviourComponent = 8, kActionArea = 4;
// These go to HandleMouse as the event kind, and the scripts' Count.Mouse happens to write the
// same digits, 3 for down and 4 for up, into the mouse trace.
constexpr int32_t kLeftDown = 3, kLeftUp = 4;

// One probe per owner kind: each hook counts its calls in the values "<prefix><hook>s".
std::string Probe(const std::string& name, const std::string& base, const std::string& constructor) {
    // The class text is left without its closing brace, so that a caller can add more overrides
    // before closing it. Sources adds the key and controller hooks to GameProbe this way and
    // closes the other probes at once with "}\n".
    return "class " + name + " : " + base + " {\n" + "    " + constructor + "\n" +
           "    override void Awake() { Count.Up(\"" + name + "Awakes\"); }\n" +
           "    override void Update(float delta) { Count.Up(\"" + name + "Updates\"); }\n" +
           "    override void FixedUpdate() { Count.Up(\"" + name + "Fixeds\"); }\n" +
           "    override void Render() { Count.Up(\"" + name + "Renders\"); }\n" +
           "    override void OnDestroy() { Count.Up(\"" + name + "Destroys\"); }\n" +
           "    override void MouseEvent(MouseEvent evt) { Count.Mouse(\"" + name + "\", evt); }\n";
}

// Builds the one script unit the fixture compiles: the Count helper, the five probes stored in the
// project, the two that scripts attach while the game runs, and the static fields that hold those
// two. Each hook leaves its result in a named Value object, which the C++ side reads back through
// Count(), so nothing is passed between script and test directly.
std::string Sources() {
    // Mouse appends one decimal digit per event to the owner's trace, so the number keeps the
    // order of events, and a type outside the four listed shows up as a 9. In GameProbe the codes
    // 120 and 121 are 'x' and 'y'; both return before Order is touched. 'x' attaches the same
    // GameExtra twice on purpose, and 'y' clears the static fields as well as removing the
    // behaviours, because a reference left there would keep the script objects alive.
    return std::string(R"(class Count {
    static void Up(string name) { Value v = Values.Index(name); v.Int = v.Int + 1; }
    static void Set(string name, int value) { Values.Index(name).Int = value; }
    // The last mouse event: its type as a digit of the owner's trace, its button and position.
    static void Mouse(string owner, MouseEvent evt) {
        int type = 9;
        if (evt.Type == EventType.MouseOver) { type = 0; }
        if (evt.Type == EventType.MouseOut) { type = 1; }
        if (evt.Type == EventType.MouseDown) { type = 3; }
        if (evt.Type == EventType.MouseUp) { type = 4; }
        Value trace = Values.Index(owner + "Mouse");
        trace.Int = trace.Int * 10 + type;
        Set(owner + "Button", evt.Button);
        Set(owner + "X", evt.Position.x);
    }
}
)") + Probe("GameProbe", "GameBehaviour", "GameProbe(Game owner) : GameBehaviour(owner) {}") +
           R"(    override void KeyboardEvent(KeyEvent evt) {
        // x attaches a behaviour to the game and one to the hero, y takes them off.
        if (evt.Type == EventType.KeyDown && evt.KeyCode == 120) {
            Extras.game = new GameExtra(Owner);
            Owner.AttachBehaviour(Extras.game);
            Owner.AttachBehaviour(Extras.game);
            Extras.hero = new HeroExtra(Characters.Index("Hero"), 0);
            Extras.hero.Owner.AttachBehaviour(Extras.hero);
            return;
        }
        if (evt.Type == EventType.KeyDown && evt.KeyCode == 121) {
            Owner.RemoveBehaviour(Extras.game);
            Extras.hero.Owner.RemoveBehaviour(Extras.hero);
            Extras.game = null;
            Extras.hero = null;
            return;
        }
        Value order = Values.Index("Order"); order.Int = order.Int * 10 + 1;
        int type = 0;
        if (evt.Type == EventType.KeyDown) { type = 1; }
        if (evt.Type == EventType.KeyUp) { type = 2; }
        if (evt.Type == EventType.TextInput) { type = 3; }
        Count.Set("KeyType", type);
        Count.Set("KeyCode", evt.KeyCode);
        Count.Set("KeyMod", evt.Mod);
        Count.Set("KeyText", evt.Char == "é" ? 1 : 0);
    }
    override void ControllerEvent(ControllerEvent evt) {
        Value order = Values.Index("Order"); order.Int = order.Int * 10 + 1;
        int type = 0;
        if (evt.Type == EventType.ControllerDown) { type = 4; }
        if (evt.Type == EventType.ControllerUp) { type = 5; }
        if (evt.Type == EventType.ControllerAxis) { type = 6; }
        if (evt.Type == EventType.ControllerConnected) { type = 7; }
        if (evt.Type == EventType.ControllerDisconnected) { type = 8; }
        Count.Set("PadType", type);
        Count.Set("PadAxis", evt.Axis);
        Count.Set("PadDevice", evt.Device);
        Count.Set("PadButton", evt.Button);
        Values.Index("PadValue").Float = evt.Value;
    }
}
)" + Probe("HeroProbe", "CharacterBehaviour", "HeroProbe(Character owner, int id) : CharacterBehaviour(owner, id) {}") +
           "}\n" + Probe("PanelProbe", "InterfaceBehaviour", "PanelProbe(Interface owner, int id) : InterfaceBehaviour(owner, id) {}") +
           "}\n" + Probe("AreaProbe", "ButtonBehaviour", "AreaProbe(Button owner, int id) : ButtonBehaviour(owner, id) {}") +
           "}\n" + Probe("LeverProbe", "ObjectBehaviour", "LeverProbe(Object owner, int id) : ObjectBehaviour(owner, id) {}") +
           "}\n" + Probe("GameExtra", "GameBehaviour", "GameExtra(Game owner) : GameBehaviour(owner) {}") + "}\n" +
           Probe("HeroExtra", "CharacterBehaviour", "HeroExtra(Character owner, int id) : CharacterBehaviour(owner, id) {}") +
           "}\nclass Extras {\n    static GameExtra game;\n    static HeroExtra hero;\n}\n";
}

// SetUp makes eight values for each name here, one per hook suffix, so a new probe class must be
// listed or its counters will not exist when the scripts look them up.
const char* const kProbes[] = {"GameProbe", "HeroProbe", "PanelProbe", "AreaProbe", "LeverProbe", "GameExtra",
                               "HeroExtra"};

// The parameter selects how scripts run: false for machine code, true for the interpreter. SetUp
// builds the whole project in memory, and each test then makes its own TPlayerRuntime over it, so
// the runtime is gone before TearDown counts the script objects.
class OrvexOwnerBehaviours : public testing::TestWithParam<bool> {
protected:
    // The order matters: the window comes first, then the stored project with its script
    // container, then commands, natives and the built-in library, and last the count of live
    // script objects that TearDown compares with.
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreenGameWindow());
        MakeHallGame(game, "OwnerBehaviours");
        const TQelObjRef gameObject = game.GetGameObject();
        hall = gameObject.GetLink(XmlId::GameFirstScene);
        hall.SetInt(XmlId::SceneBrightness, 100, kOrvexOwnerBehavioursRunQuiet);
        // The picture is written through the folder's Os path and named in the project through its
        // Engine path; the two forms are not interchangeable here.
        ASSERT_TRUE(WritePngFile(folder.Os("hall.png"), Solid(320, 200, 0, 0, 255), 320, 200, false));
        hall.SetSprite(XmlId::SceneSprite, TSprite(folder.Engine("hall.png")), kOrvexOwnerBehavioursRunQuiet);
        hero = gameObject.GetLink(XmlId::GameFirstCharacter);
        hero.SetBool(XmlId::CharacterActive, true, kOrvexOwnerBehavioursRunQuiet);
        // The point lies outside the lever's and the action area's rectangles, which the pointer
        // test hovers one after the other.
        hero.SetPoint(XmlId::CharacterPosition, wxPoint(250, 150), kOrvexOwnerBehavioursRunQuiet);
        // The list a behaviour is stored in depends on its owner: the game has its own
        // GameBehaviours field, while a character, interface, button or object uses its components
        // field.
        Behaviour(gameObject, XmlId::GameBehaviours, "GameProbe");
        Behaviour(hero, XmlId::CharacterComponents, "HeroProbe");
        // The hero's interface, shown, with one action area at (10..60, 10..40) that draws.
        panel = game.CreateObject(TableId::Interfaces, gameObject, XmlId::GameInterfaces, false);
        panel.SetBool(XmlId::InterfaceVisible, true, kOrvexOwnerBehavioursRunQuiet);
        hero.AddLink(XmlId::CharacterInterfaces, panel, false);
        Behaviour(panel, XmlId::InterfaceComponents, "PanelProbe");
        area = game.CreateObject(TableId::Buttons, panel, XmlId::InterfaceButtons, false);
        area.SetInt(XmlId::ButtonType, kActionArea, kOrvexOwnerBehavioursRunQuiet);
        area.SetInt(XmlId::ButtonVisibility, 100, kOrvexOwnerBehavioursRunQuiet);
        area.SetFloat(XmlId::ButtonRotation, 0.0f, kOrvexOwnerBehavioursRunQuiet);
        area.SetFloat(XmlId::ButtonScaleX, 1.0f, kOrvexOwnerBehavioursRunQuiet);
        area.SetFloat(XmlId::ButtonScaleY, 1.0f, kOrvexOwnerBehavioursRunQuiet);
        // The polygon covers the same rectangle as the sprite stored below: the 50 by 30 picture
        // at (10, 10) reaches to (60, 40). Keep both in step, or the place that reacts to the
        // pointer no longer matches what is drawn.
        area.SetPointList(XmlId::ButtonPolygon, {{10, 10}, {60, 10}, {60, 40}, {10, 40}},
                          kOrvexOwnerBehavioursRunQuiet);
        ASSERT_TRUE(WritePngFile(folder.Os("area.png"), Solid(50, 30, 0, 255, 0), 50, 30, false));
        area.StoreLink(XmlId::ButtonInactiveSprite, Sprite("area.png", {10, 10}, {50, 30}), false, false);
        Behaviour(area, XmlId::ButtonComponents, "AreaProbe");
        // A lever on the hall at (200..240, 50..90).
        lever = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        lever.SetName(TUtf8String("Lever"));
        lever.SetInt(XmlId::ObjectVisibility, 100, kOrvexOwnerBehavioursRunQuiet);
        lever.SetInt(XmlId::ObjectDestVisibility, 100, kOrvexOwnerBehavioursRunQuiet);
        // What the editor stores for a new object.
        lever.SetFloat(XmlId::ObjectRotation, 0.0f, kOrvexOwnerBehavioursRunQuiet);
        lever.SetFloat(XmlId::ObjectScaleX, 1.0f, kOrvexOwnerBehavioursRunQuiet);
        lever.SetFloat(XmlId::ObjectScaleY, 1.0f, kOrvexOwnerBehavioursRunQuiet);
        // As with the action area, polygon and sprite agree: 40 by 40 at (200, 50) ends at (240,
        // 90).
        lever.SetPointList(XmlId::ObjectPolygon, {{200, 50}, {240, 50}, {240, 90}, {200, 90}},
                           kOrvexOwnerBehavioursRunQuiet);
        ASSERT_TRUE(WritePngFile(folder.Os("lever.png"), Solid(40, 40, 255, 0, 0), 40, 40, false));
        lever.StoreLink(XmlId::ObjectSprite, Sprite("lever.png", {200, 50}, {40, 40}), false, false);
        Behaviour(lever, XmlId::ObjectComponents, "LeverProbe");

        // The ten names written by GameProbe's key and controller hooks; the loop below adds 7
        // probes times 8 suffixes, which makes 66 values in all.
        std::vector<std::string> names{"Order", "KeyType", "KeyCode", "KeyMod", "KeyText", "PadType",
                                       "PadAxis", "PadDevice", "PadButton", "PadValue"};
        for (const char* probe : kProbes)
            for (const char* hook : {"Awakes", "Updates", "Fixeds", "Renders", "Destroys", "Mouse", "Button", "X"})
                names.push_back(std::string(probe) + hook);
        for (const std::string& name : names) {
            // The map keeps a reference to the very object the scripts find by name with
            // Values.Index, so a count made in a script can be read here without any further step.
            values[name] = Named(game, TableId::Values, name.c_str());
            values[name].SetInt(XmlId::ValueInt, 0, kOrvexOwnerBehavioursRunQuiet);
        }
        // All probes go into a single container, which is why the first test expects exactly one
        // compiled unit.
        AddContainer(game, gameObject, XmlId::GameBlockContainers, "probes",
                     UnitOf(folder, "probes", "-p", Sources()));

        // Commands, natives and library are registered in this order and released in the reverse
        // order in TearDown. The library has to be there before the wrappers below are made.
        RegisterPlayerCommands(&game, u"", u"");
        InstallOrvexPlayerNatives();
        ASSERT_EQ(RegisterBuiltinLibrary(game), 0);
        // The mode is global state and is chosen before any script of the game is compiled;
        // TearDown puts it back to false so that the interpreted run does not leak into tests that
        // follow in the same process.
        SetScriptInterpreterMode(GetParam());
        // The one cached wrapper of an object lives as long as the project: those the scripts
        // reach are made before counting.
        for (const auto& [name, value] : values) ReleaseScriptObject(CreateQelObj(value));
        // Each wrapper is released at once; only the cached one stays. Were a script the first to
        // reach one of these objects, its wrapper would be added after the count and the
        // comparison in TearDown would fail.
        for (const TQelObjRef& object : {gameObject, hero, panel, area, lever})
            ReleaseScriptObject(CreateQelObj(object));
        // The baseline has to be the last step of SetUp, after everything that makes lasting
        // script objects.
        live = LiveScriptObjects();
    }
    void TearDown() override {
        // Waiting delays are dropped and the game's scripts unloaded before the count, so the
        // comparison shows only objects that outlived both steps. It runs after every test of the
        // fixture, which makes each of them a leak check too.
        ClearScriptDelays();
        UnloadGameScripts();
        EXPECT_EQ(LiveScriptObjects(), live);
        SetScriptInterpreterMode(false);
        ReleaseOrvexPlayerNatives();
        ReleaseBuiltinLibraryProject();
        ShutdownCommandSystem();
        DestroyGameWindow();
    }

    // Stores a behaviour the way the project keeps it: a component of the behaviour type whose
    // data names the script class, for example {'sh':'HeroProbe'}. The class is only a name at
    // this point, so it must match one in Sources() exactly; the object itself is made later, from
    // BuildBehaviours or with the scene.
    void Behaviour(const TQelObjRef& owner, int32_t field, const char* className) {
        const TQelObjRef component = game.CreateObject(TableId::Components, owner, field, false);
        component.SetInt(XmlId::ComponentType, kOrvexOwnerBehavioursRunBehaviourComponent,
                         kOrvexOwnerBehavioursRunQuiet);
        component.SetString(XmlId::ComponentData, Utf8ToWxString(std::string("{'sh':'") + className + "'}"),
                            kOrvexOwnerBehavioursRunQuiet);
    }
    // The sprite object is created without an owner (an empty reference and field -1), so the
    // caller has to link it to something, as SetUp does with StoreLink. The position is in scene
    // or interface coordinates, not relative to the polygon.
    TQelObjRef Sprite(const char* file, const wxPoint& at, const wxPoint& size) {
        const TQelObjRef sprite = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
        TSprite picture(folder.Engine(file));
        picture.SetPosition(at);
        picture.SetSize(size.x, size.y);
        sprite.SetSprite(XmlId::SpriteSprite, picture, kOrvexOwnerBehavioursRunQuiet);
        return sprite;
    }
    // The name must be one that SetUp put into the map: operator[] would insert an empty reference
    // for an unknown name instead of reporting it.
    int32_t Count(const std::string& name) { return values[name].GetInt(XmlId::ValueInt); }
    // The player's start: the game's scripts compiled, the stored behaviours made, the game begun.
    void Start(TPlayerRuntime& runtime) {
        // Compiling comes first because the behaviours are instances of the compiled classes, and
        // the game begins only once they exist. The first test writes these steps out itself so
        // that it can check the counts in between.
        RunStartupScripts(game.GetGameObject());
        runtime.BuildBehaviours();
        runtime.StartGame();
    }

    // Members are destroyed in reverse order after TearDown, so the object references below go
    // before the game they point into, and the folder with the pictures goes last.
    TempFolder folder;
    TQuelvarineGame game;
    TGameClientSDK clients;
    TQelObjRef hall, hero, panel, area, lever;
    std::map<std::string, TQelObjRef> values;
    // The number of live script objects at the end of SetUp, which TearDown expects to find again.
    int64_t live = 0;
};

TEST_P(OrvexOwnerBehaviours, WakeRunEveryFrameAndEndWithTheGame) {
    // Collects what is logged at error level during the test; the check at the end that it is
    // empty turns a script error that changed no counter into a failure.
    LogRecorder log(LOG_ERROR);
    // The lever's behaviours come with the scene's first frame; the others once the scripts are
    // compiled. Each owner is drawn: the game over the scene, the hero standing on it.
    const char* const owners[] = {"GameProbe", "HeroProbe", "PanelProbe", "AreaProbe", "LeverProbe"};
    {
        // The runtime lives in an inner block because its end is part of the test: the last
        // OnDestroy calls are counted after the closing brace.
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        RunStartupScripts(game.GetGameObject());
        // Stops here when the probes did not compile, with the log as the message, since every
        // later count would fail for that one reason.
        ASSERT_EQ(CompiledGameUnits(), 1) << testing::PrintToString(log.Lines());
        // Compiling alone must not make a behaviour, so all Awakes counters are still 0 before
        // BuildBehaviours.
        for (const std::string owner : owners) EXPECT_EQ(Count(owner + "Awakes"), 0) << owner;
        runtime.BuildBehaviours();
        runtime.StartGame();
        ASSERT_TRUE(runtime.Loop().RunPass());
        // The counts after the first pass serve as baselines, so the loop below tests the growth
        // per frame and does not depend on how many calls the start itself made.
        std::map<std::string, int32_t> updates, renders, fixeds;
        for (const std::string name : owners) {
            EXPECT_EQ(Count(name + "Awakes"), 1) << name;
            updates[name] = Count(name + "Updates");
            renders[name] = Count(name + "Renders");
            fixeds[name] = Count(name + "Fixeds");
        }
        constexpr int kFrames = 4;
        // Counting from 1 makes the frame number the expected growth: with 1 update after the
        // first pass, the four frames must give 2, 3, 4 and 5.
        for (int frame = 1; frame <= kFrames; ++frame) {
            // A frame of 20 ms or more takes at least one physics step.
            SDL_Delay(20);
            ASSERT_TRUE(runtime.Loop().RunPass());
            for (const std::string name : owners) {
                EXPECT_EQ(Count(name + "Updates"), updates[name] + frame) << name;
                EXPECT_EQ(Count(name + "Renders"), renders[name] + frame) << name;
            }
        }
        for (const std::string name : owners) {
            // Only a lower bound can hold here, because physics steps follow elapsed time: a slow
            // frame may take several, while Update and Render are compared exactly.
            EXPECT_GE(Count(name + "Fixeds"), fixeds[name] + kFrames) << name;
            EXPECT_EQ(Count(name + "Awakes"), 1) << name;
            EXPECT_EQ(Count(name + "Destroys"), 0) << name;
        }
        // Reading the game again takes every behaviour down and makes it anew, once.
        TGameControl& control = runtime.Control();
        // The counts are read right after this call, with no pass in between, so the behaviours
        // must be destroyed within it and not on the next frame.
        control.GetSystems()->ReloadingGame(false);
        for (const std::string owner : owners) EXPECT_EQ(Count(owner + "Destroys"), 1) << owner;
        control.GetSystems()->GameReloaded(false);
        // Entering the scene again is needed for the lever, whose behaviours come with the scene's
        // first frame; the pass after it brings Awakes to 2 for all five owners.
        control.EnterFirstScene();
        ASSERT_TRUE(runtime.Loop().RunPass());
        for (const std::string name : owners) {
            EXPECT_EQ(Count(name + "Awakes"), 2) << name;
            // Read anew for each owner, because every turn of this loop runs a pass of its own and
            // so moves the counters of the other owners as well.
            const int32_t before = Count(name + "Updates");
            ASSERT_TRUE(runtime.Loop().RunPass());
            EXPECT_EQ(Count(name + "Updates"), before + 1) << name;
        }
    }
    // One OnDestroy came from the reload and the second from the end of the runtime, matching the
    // two Awakes of each owner.
    for (const std::string owner : owners) EXPECT_EQ(Count(owner + "Destroys"), 2) << owner;
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
}

// The game's behaviours hear every key, text and controller event before the Lua key handler,
// which runs after them whatever they do, and consumes the key or not.
TEST_P(OrvexOwnerBehaviours, KeysAndControllersReachTheGameBeforeTheLuaHandler) {
    LogRecorder log(LOG_ERROR);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    Start(runtime);
    ASSERT_TRUE(runtime.Loop().RunPass());
    // The handler appends a 2 to Order where GameProbe appends a 1, so script before Lua reads 12
    // and the reverse order would read 21. It returns the global consume, which the loop below
    // switches to test both answers.
    ASSERT_TRUE(RunLuaChunk("consume = false\n"
                            "function onKey(kind, char, key, mods, rep)\n"
                            "  Values.Order.ValueInt = Values.Order.ValueInt * 10 + 2\n"
                            "  return consume\n"
                            "end\n"
                            "registerEventHandler('keyEvent', 'onKey')",
                            "keys"));
    TGameControl& control = runtime.Control();
    const struct {
        const char* what;
        // The five fields are kind, text, code, modifiers and repeat, in the order onKey receives
        // them. Controller rows reuse them: the third holds the button or axis, the fourth the
        // device, and the text carries the axis value.
        TKeyEvent event;
        // Only the values listed are compared. In the first row the modifiers 0x10041 are expected
        // as 0x41, since just the low 16 bits reach evt.Mod.
        std::map<std::string, int32_t> expected;
    } rows[] = {
        {"key down", {1, u"", 'a', 0x10041, false}, {{"KeyType", 1}, {"KeyCode", 'a'}, {"KeyMod", 0x41}}},
        {"key up", {2, u"", 0x4000003A, 0, false}, {{"KeyType", 2}, {"KeyCode", 0x4000003A}}},
        {"text input", {3, u"é", 0, 0, false}, {{"KeyType", 3}, {"KeyText", 1}}},
        {"pad button down", {4, u"", 3, 1, false}, {{"PadType", 4}, {"PadButton", 3}, {"PadDevice", 1}}},
        {"pad button up", {5, u"", 2, 0, false}, {{"PadType", 5}, {"PadButton", 2}, {"PadDevice", 0}}},
        {"pad axis", {6, u"-16000", 1, 2, false}, {{"PadType", 6}, {"PadAxis", 1}, {"PadDevice", 2}}},
        {"pad added", {7, u"", 0, 3, false}, {{"PadType", 7}, {"PadDevice", 3}}},
        {"pad removed", {8, u"", 0, 3, false}, {{"PadType", 8}, {"PadDevice", 3}}},
    };
    for (const bool consume : {false, true}) {
        ASSERT_TRUE(RunLuaChunk(consume ? "consume = true" : "consume = false", "keys"));
        for (const auto& row : rows) {
            // Setting -1 first proves that the script wrote the value: the expected PadDevice 0 of
            // "pad button up" could otherwise be left over from the reset. Order is set to 0
            // afterwards because its digits are built by multiplying, and -1 would spoil them.
            for (const char* name : {"Order", "KeyType", "KeyCode", "KeyMod", "KeyText", "PadType", "PadAxis",
                                     "PadDevice", "PadButton"})
                values[name].SetInt(XmlId::ValueInt, -1, kOrvexOwnerBehavioursRunQuiet);
            values["Order"].SetInt(XmlId::ValueInt, 0, kOrvexOwnerBehavioursRunQuiet);
            // HandleKey returns the Lua handler's answer, and Order must be 12 in both cases, so
            // consuming a key does not keep the event from the game's behaviours.
            EXPECT_EQ(control.HandleKey(row.event), consume) << row.what;
            EXPECT_EQ(Count("Order"), 12) << row.what << " " << consume;
            for (const auto& [name, value] : row.expected) EXPECT_EQ(Count(name), value) << row.what << " " << name;
        }
    }
    // The last event of the loop was "pad removed", whose text is empty, and that gives an axis
    // value of 0 even though the axis row had set another one earlier.
    EXPECT_FLOAT_EQ(values["PadValue"].GetFloat(XmlId::ValueFloat), 0.0f);
    values["Order"].SetInt(XmlId::ValueInt, 0, kOrvexOwnerBehavioursRunQuiet);
    // Row 5 is "pad axis", so inserting a row before it breaks this check. Its text "-16000" has
    // to arrive in the script as the number -16000.
    control.HandleKey(rows[5].event);
    EXPECT_FLOAT_EQ(values["PadValue"].GetFloat(XmlId::ValueFloat), -16000.0f);
    // A remapped pad has no event type: only the Lua handler hears it.
    values["Order"].SetInt(XmlId::ValueInt, 0, kOrvexOwnerBehavioursRunQuiet);
    control.HandleKey(TKeyEvent{9, u"", 0, 1, false});
    // From 0 the Lua handler alone gives 0 * 10 + 2 = 2; had the game's behaviour heard the event
    // too, the result would be 12.
    EXPECT_EQ(Count("Order"), 2);
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
}

// Scripts attach behaviours to the running game and a character, once however often, and take
// them off again: they run from the next frame until they are removed.
TEST_P(OrvexOwnerBehaviours, ScriptsAttachBehavioursToTheGameAndACharacter) {
    LogRecorder log(LOG_ERROR);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    Start(runtime);
    ASSERT_TRUE(runtime.Loop().RunPass());
    // Taken after the first pass, when the stored behaviours already exist, so that at the end
    // only the two attached ones could make a difference.
    const int64_t before = LiveScriptObjects();
    TGameControl& control = runtime.Control();
    // GameProbe's KeyboardEvent does the attaching. Awakes is checked without running a pass, so
    // both behaviours wake during the call, and GameExtra wakes once although it is attached
    // twice.
    control.HandleKey(TKeyEvent{1, u"", 'x', 0, false});
    for (const char* extra : {"GameExtra", "HeroExtra"}) EXPECT_EQ(Count(std::string(extra) + "Awakes"), 1) << extra;
    for (int frame = 1; frame <= 3; ++frame) {
        // The attaching falls between two passes, so the count equals the frame number exactly. A
        // second registration of GameExtra would show as 2, 4, 6.
        ASSERT_TRUE(runtime.Loop().RunPass());
        for (const char* extra : {"GameExtra", "HeroExtra"})
            EXPECT_EQ(Count(std::string(extra) + "Updates"), frame) << extra;
    }
    // After the removal two more passes run, and Updates must stay at 3 while Destroys is 1. The
    // script also sets its static fields to null, without which the object count below could not
    // return to its earlier value.
    control.HandleKey(TKeyEvent{1, u"", 'y', 0, false});
    for (int frame = 1; frame <= 2; ++frame) ASSERT_TRUE(runtime.Loop().RunPass());
    for (const char* extra : {"GameExtra", "HeroExtra"}) {
        EXPECT_EQ(Count(std::string(extra) + "Updates"), 3) << extra;
        EXPECT_EQ(Count(std::string(extra) + "Destroys"), 1) << extra;
    }
    EXPECT_EQ(LiveScriptObjects(), before);
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
}

// The entity under the pointer tells its behaviours (the lever's and the action area's) that the
// pointer came, pressed and released the left button, and left; the others hear nothing.
TEST_P(OrvexOwnerBehaviours, TheEntityUnderThePointerTellsItsBehaviours) {
    LogRecorder log(LOG_ERROR);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    Start(runtime);
    TGameControl& control = runtime.Control();
    // A point outside both rectangles, so the first pass runs with neither the lever nor the area
    // under the pointer and the later move onto one of them is a real arrival.
    control.SetCursorPosition({5, 190});
    ASSERT_TRUE(runtime.Loop().RunPass());
    const struct {
        const char* probe;
        wxPoint at;
    } rows[] = {{"LeverProbe", {220, 70}}, {"AreaProbe", {30, 20}}};
    for (const auto& row : rows) {
        const std::string name = row.probe;
        control.SetCursorPosition(row.at);
        // Setting the cursor position is followed by a pass so that the hovered entity is found
        // again for the new place before the clicks are sent.
        ASSERT_TRUE(runtime.Loop().RunPass());
        ASSERT_NE(control.GetHoveredEntity(), kNoEntity) << name;
        control.HandleMouse(kLeftDown, 0);
        control.HandleMouse(kLeftUp, 0);
        // Button and X are overwritten by each mouse event, so they are read here, after the
        // button went up and before the pointer leaves.
        EXPECT_EQ(Count(name + "Button"), 1) << name;
        EXPECT_EQ(Count(name + "X"), row.at.x) << name;
        control.SetCursorPosition({5, 190});
        // This pass delivers the leaving. The trace then grows as over 0, down 0 * 10 + 3 = 3, up
        // 34 and out 341; a repeated or foreign event would add another digit.
        ASSERT_TRUE(runtime.Loop().RunPass());
        // Over, down, up, out.
        EXPECT_EQ(Count(name + "Mouse"), 341) << name;
    }
    for (const char* other : {"GameProbe", "HeroProbe", "PanelProbe"}) EXPECT_EQ(Count(std::string(other) + "Mouse"), 0);
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
}

// Every test of the fixture runs twice, and the suffix in its name tells which mode failed.
INSTANTIATE_TEST_SUITE_P(Modes, OrvexOwnerBehaviours, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "Compiled";
                         });

} // namespace owner_behaviours_run

namespace owner_behaviours_process {

// A behaviour that tells the log when it wakes, after its third Update and third Render, and
// when it is destroyed.
std::string Talker(const std::string& name, const std::string& base, const std::string& constructor) {
    // Unlike Probe, this text closes its class. The counters are fields of the instance and the
    // message is printed only when one equals 3, so each appears once per behaviour however long
    // the game runs.
    return "class " + name + " : " + base + " {\n    int updates;\n    int renders;\n    " + constructor + "\n" +
           "    override void Awake() { Debug.Print(\"" + name + " awake\"); }\n" +
           "    override void Update(float delta) { updates = updates + 1; if (updates == 3) { Debug.Print(\"" + name +
           " updated 3 times\"); } }\n" +
           "    override void Render() { renders = renders + 1; if (renders == 3) { Debug.Print(\"" + name +
           " rendered 3 times\"); } }\n" +
           "    override void OnDestroy() { Debug.Print(\"" + name + " destroyed\"); }\n}\n";
}

// Stores the component in the same form as the fixture's Behaviour(), with the game passed in
// because this test has no fixture.
void AddBehaviour(TQuelvarineGame& game, const TQelObjRef& owner, int32_t field, const char* className) {
    const TQelObjRef component = game.CreateObject(TableId::Components, owner, field, false);
    component.SetInt(XmlId::ComponentType, 8, 2);
    component.SetString(XmlId::ComponentData, Utf8ToWxString(std::string("{'sh':'") + className + "'}"), 2);
}

// qelplayer itself: the stored behaviours of the game, its hero, the hero's interface and its
// action area are made after the scripts compile, run with the frames and end with the player.
TEST(OrvexOwnerBehavioursInQelplayer, StoredBehavioursRunAndEndWithThePlayer) {
    TempFolder folder;
    TQuelvarineGame game;
    // The project is built here only to be saved; the player runs as a program of its own and sees
    // nothing but the file, so its log is the one way to observe the scripts.
    MakeHallGame(game, "OwnerTalkers");
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef hero = gameObject.GetLink(XmlId::GameFirstCharacter);
    const TQelObjRef panel = game.CreateObject(TableId::Interfaces, gameObject, XmlId::GameInterfaces, false);
    panel.SetBool(XmlId::InterfaceVisible, true, 2);
    hero.AddLink(XmlId::CharacterInterfaces, panel, false);
    const TQelObjRef area = game.CreateObject(TableId::Buttons, panel, XmlId::InterfaceButtons, false);
    area.SetInt(XmlId::ButtonType, 4, 2);
    area.SetPointList(XmlId::ButtonPolygon, {{10, 10}, {60, 10}, {60, 40}, {10, 40}}, 2);
    AddBehaviour(game, gameObject, XmlId::GameBehaviours, "GameTalker");
    AddBehaviour(game, hero, XmlId::CharacterComponents, "HeroTalker");
    AddBehaviour(game, panel, XmlId::InterfaceComponents, "PanelTalker");
    AddBehaviour(game, area, XmlId::ButtonComponents, "AreaTalker");
    const std::string source =
        Talker("GameTalker", "GameBehaviour", "GameTalker(Game owner) : GameBehaviour(owner) {}") +
        Talker("HeroTalker", "CharacterBehaviour", "HeroTalker(Character owner, int id) : CharacterBehaviour(owner, id) {}") +
        Talker("PanelTalker", "InterfaceBehaviour", "PanelTalker(Interface owner, int id) : InterfaceBehaviour(owner, id) {}") +
        Talker("AreaTalker", "ButtonBehaviour", "AreaTalker(Button owner, int id) : ButtonBehaviour(owner, id) {}");
    AddContainer(game, gameObject, XmlId::GameBlockContainers, "talkers", UnitOf(folder, "talkers", "-p", source));
    // The pause keeps the game going long enough for the third Update and Render of each
    // behaviour, and QuitGame then ends the player by itself, so the run needs no input.
    const TQelObjRef start = Action(game, "Start", {{ActionCommand::MakePause, {}, 300}, {ActionCommand::QuitGame, {}}});
    gameObject.StoreLink(XmlId::GameStartAction, start, false, false);
    // The save must succeed before the player starts, as it opens this same file through the
    // folder's Os path.
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));

    const std::string log = folder.Os("run.log");
    // The player has to end with exit code 0; the log is read only after it has finished, so the
    // messages of OnDestroy are included.
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    const std::string text = ReadTextFile(log);
    for (const char* name : {"GameTalker", "HeroTalker", "PanelTalker", "AreaTalker"}) {
        const std::string awake = std::string(name) + " awake", updated = std::string(name) + " updated 3 times",
                          rendered = std::string(name) + " rendered 3 times",
                          destroyed = std::string(name) + " destroyed";
        // The order is the point of the check: awake before the game starts, three updates while
        // it runs, destroyed after it ended. The render message is left out because HeroTalker is
        // not expected to print it, and it is tested below by presence alone.
        EXPECT_TRUE(ContainsInOrder(text, {awake.c_str(), "qelplayer: the game starts", updated.c_str(),
                                           "qelplayer: the game ended", destroyed.c_str()}))
            << text;
        // The game draws over the scene, the shown interface and its area draw; the hero, whom no
        // action made active (project files do not keep CharacterActive), is not drawn.
        EXPECT_EQ(text.find(rendered) != std::string::npos, std::string(name) != "HeroTalker") << text;
    }
    // Guards against a script that could not be compiled and was only reported in the log.
    EXPECT_EQ(text.find("is not compiled"), std::string::npos) << text;
}

} // namespace owner_behaviours_process
