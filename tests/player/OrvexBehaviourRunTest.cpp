// Orvex behaviours on scene objects in the running player (Mesa's software OpenGL), machine code
// and interpreted: Awake once when the scene is built, Update every frame with the frame's
// seconds, FixedUpdate with the physics steps, Render inside the frame only for a class that
// overrides it, OnDestroy when the scene goes, Body reaching the object's physics body; a
// failing Update logs its trace every frame while the others go on; behaviours a script attaches
// to an object and to the shown scene run from the next frame, once however often they are
// attached, and stop when removed; no script object outlives the game.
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
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/PlayerWindow.h"
#include "player/startup/StartupScripts.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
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

namespace {

// Runs script behaviours in a real player runtime and reads their work from game values. The
// script classes raise counters in named Values, SetUp creates those Values and the scene objects
// that carry the classes, and Count reads them between frames. Each test starts the scripts,
// starts the game and then calls RunPass once per frame, so that counter differences can be tied
// to single frames. The runtime lives in an inner block and is gone before the last checks and
// before TearDown, which compares the number of live script objects with the one SetUp noted.
constexpr int32_t kOrvexBehaviourRunQuiet = TQuelvarineObject::kQuietIfDifferent;
// The component type whose data names a behaviour class.
constexpr int32_t kOrvexBehaviourRunBehaviourComponent = 8;

// Each hook counts its calls in a value of its own; Render also draws a white line.
constexpr const char* Behaviours = R"(class Watcher : ObjectBehaviour {
    Watcher(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Awake() {
        Value v = Values.Index("Awakes"); v.Int = v.Int + 1;
    }
    override void Update(float delta) {
        Value v = Values.Index("Updates"); v.Int = v.Int + 1;
        Values.Index("Seconds").Float = delta;
    }
    override void Render() {
        Value v = Values.Index("Renders"); v.Int = v.Int + 1;
        Graphics.DrawLine(point(10, 20), point(310, 20), 0xFFFFFF, 1.0);
    }
    override void OnDestroy() { Value v = Values.Index("Destroys"); v.Int = v.Int + 1; }
}
class Walker : ObjectBehaviour {
    Walker(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Awake() { Values.Index("LampBody").Int = Body.Type == b2BodyType.DynamicBody ? 1 : 2; }
    override void Update(float delta) { Value v = Values.Index("WalkerUpdates"); v.Int = v.Int + 1; }
    override void FixedUpdate() { Value v = Values.Index("FixedUpdates"); v.Int = v.Int + 1; }
}
class Broken : ObjectBehaviour {
    Broken(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Update(float delta) {
        Value tries = Values.Index("BrokenTries"); tries.Int = tries.Int + 1;
        Walker none = null; none.Update(delta);
        Value passed = Values.Index("BrokenPassed"); passed.Int = passed.Int + 1;
    }
}
class Counter : ObjectBehaviour {
    Counter(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Awake() { Value v = Values.Index("CounterAwakes"); v.Int = v.Int + 1; }
    override void Update(float delta) { Value v = Values.Index("CounterUpdates"); v.Int = v.Int + 1; }
    override void OnDestroy() { Value v = Values.Index("CounterDestroys"); v.Int = v.Int + 1; }
}
class Pulse : SceneBehaviour {
    Pulse(Scene owner, int id) : SceneBehaviour(owner, id) {}
    override void Update(float delta) { Value v = Values.Index("PulseUpdates"); v.Int = v.Int + 1; }
}
// Removes itself in its first Update, and reads its fields afterwards; the engine held its only
// reference.
class Quitter : ObjectBehaviour {
    Quitter(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Update(float delta) {
        Owner.RemoveBehaviour(this);
        Value v = Values.Index("QuitterUpdates"); v.Int = v.Int + ID + 1 - ID;
    }
}
// Command 1 attaches a counter to its object (twice) and a pulse to the hall, 2 removes them, 3
// attaches a quitter.
class Switcher : ObjectBehaviour {
    Counter counter;
    Pulse pulse;
    Switcher(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Update(float delta) {
        Value command = Values.Index("Command");
        if command.Int == 1 {
            counter = new Counter(Owner, ID);
            Owner.AttachBehaviour(counter);
            Owner.AttachBehaviour(counter);
            pulse = new Pulse(Scenes.Index("Hall"), 0);
            pulse.Owner.AttachBehaviour(pulse);
            Owner.AttachBehaviour(null);
            Owner.RemoveBehaviour(null);
        }
        if command.Int == 2 {
            Owner.RemoveBehaviour(counter);
            Owner.RemoveBehaviour(counter);
            pulse.Owner.RemoveBehaviour(pulse);
            counter = null;
            pulse = null;
        }
        if command.Int == 3 { Owner.AttachBehaviour(new Quitter(Owner, ID)); }
        command.Int = 0;
    }
}
)";

// The parameter picks the way scripts run: true interprets them, false uses machine code. Both
// must give the same counts.
class OrvexBehaviourRun : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreenGameWindow());
        MakeHallGame(game, "OrvexBehaviours");
        const TQelObjRef gameObject = game.GetGameObject();
        hall = gameObject.GetLink(XmlId::GameFirstScene);
        hall.SetInt(XmlId::SceneBrightness, 100, kOrvexBehaviourRunQuiet);
        garden = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        garden.SetName(TUtf8String("Garden"));
        // The failing behaviour comes first: the one after it still runs.
        door = SceneObject("Door", {"Broken", "Watcher"});
        lamp = SceneObject("Lamp", {"Walker"});
        switcher = SceneObject("Switch", {"Switcher"});
        // The lamp floats on a physics body with one box.
        for (const auto& [type, data] :
             {std::pair{3, "{'gs':0}"}, {100, "{'b':{'x':0,'y':0,'w':8,'h':8},'d':1}"}}) {
            const TQelObjRef component =
                game.CreateObject(TableId::Components, lamp, XmlId::ObjectComponents, false);
            component.SetInt(XmlId::ComponentType, type, kOrvexBehaviourRunQuiet);
            component.SetString(XmlId::ComponentData, Utf8ToWxString(data), kOrvexBehaviourRunQuiet);
        }
        // These names must match the ones the script text passes to Values.Index. All start at 0,
        // so a count is the number of calls since SetUp.
        for (const char* name : {"Awakes", "Updates", "Seconds", "Renders", "Destroys", "WalkerUpdates",
                                 "BrokenTries", "BrokenPassed", "LampBody", "FixedUpdates", "CounterAwakes",
                                 "CounterUpdates", "CounterDestroys", "PulseUpdates", "QuitterUpdates", "Command"}) {
            values[name] = Named(game, TableId::Values, name);
            values[name].SetInt(XmlId::ValueInt, 0, kOrvexBehaviourRunQuiet);
        }
        // The script text goes in as one unit, which is why the tests expect CompiledGameUnits to
        // be 1.
        AddContainer(game, gameObject, XmlId::GameBlockContainers, "behaviours",
                     UnitOf(folder, "behaviours", "-p", Behaviours));

        RegisterPlayerCommands(&game, u"", u"");
        InstallOrvexPlayerNatives();
        ASSERT_EQ(RegisterBuiltinLibrary(game), 0);
        // Set here because the tests compile and start the scripts later, in RunStartupScripts.
        SetScriptInterpreterMode(GetParam());
        // The one cached wrapper of an object lives as long as the project: those the scripts
        // reach are made before counting.
        for (const auto& [name, value] : values)
            ReleaseScriptObject(CreateQelObj(value));
        for (const TQelObjRef& object : {door, lamp, switcher})
            ReleaseScriptObject(CreateQelObj(object));
        // Taken after the wrappers above exist; otherwise these cached objects would look like
        // leaks in TearDown.
        live = LiveScriptObjects();
    }
    void TearDown() override {
        // Pending delays and the loaded scripts can hold script objects, so both are cleared
        // before the count is compared.
        ClearScriptDelays();
        UnloadGameScripts();
        EXPECT_EQ(LiveScriptObjects(), live);
        // The mode is shared by the whole program, so it is put back for the tests that follow.
        SetScriptInterpreterMode(false);
        ReleaseOrvexPlayerNatives();
        ReleaseBuiltinLibraryProject();
        ShutdownCommandSystem();
        DestroyGameWindow();
    }

    // Adds one component per class name, in the order given, and behaviours are told in that
    // order. For the door the data are {'sh':'Broken'} and then {'sh':'Watcher'}.
    TQelObjRef SceneObject(const char* name, const std::vector<const char*>& behaviours) {
        const TQelObjRef object = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        object.SetName(TUtf8String(name));
        object.SetInt(XmlId::ObjectVisibility, 100, kOrvexBehaviourRunQuiet);
        object.SetInt(XmlId::ObjectDestVisibility, 100, kOrvexBehaviourRunQuiet);
        for (const char* behaviour : behaviours) {
            const TQelObjRef component =
                game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, false);
            component.SetInt(XmlId::ComponentType, kOrvexBehaviourRunBehaviourComponent,
                             kOrvexBehaviourRunQuiet);
            component.SetString(XmlId::ComponentData,
                                Utf8ToWxString(std::string("{'sh':'") + behaviour + "'}"),
                                kOrvexBehaviourRunQuiet);
        }
        return object;
    }
    int32_t Count(const std::string& name) { return values[name].GetInt(XmlId::ValueInt); }
    // White pixels of the frame's column at x = 200 near the Render line.
    int WhiteNearLine() {
        int32_t w = 0, h = 0;
        // The rows come bottom row first with 3 bytes per pixel, so a row y counted from the top
        // is found at h - 1 - y. With a 320 x 200 frame, y = 20 is row 179 and the pixel at x =
        // 200 starts at byte (179 * 320 + 200) * 3 = 172440.
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(w, h, true);
        int white = 0;
        // Two rows to either side of y = 20 are read as well, so the test does not depend on the
        // exact row the line falls on.
        for (int32_t y = 18; y <= 22; ++y) {
            const uint8_t* p = bottomUp + (size_t(h - 1 - y) * size_t(w) + 200) * 3;
            white += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
        return white;
    }

    TempFolder folder;
    TQuelvarineGame game;
    TGameClientSDK clients;
    TQelObjRef hall, garden, door, lamp, switcher;
    std::map<std::string, TQelObjRef> values;
    // Number of live script objects at the end of SetUp, which TearDown expects to find again.
    int64_t live = 0;
};

TEST_P(OrvexBehaviourRun, HooksRunWithTheSceneAndItsFrames) {
    // Made before the runtime so that it also records errors from compiling and starting the
    // scripts.
    LogRecorder log(LOG_ERROR);
    {
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        RunStartupScripts(game.GetGameObject());
        ASSERT_EQ(CompiledGameUnits(), 1) << testing::PrintToString(log.Lines());
        runtime.StartGame();
        TGameControl& control = runtime.Control();
        ASSERT_EQ(control.GetCurrentScene(), hall);
        // The first frame builds the hall.
        ASSERT_TRUE(runtime.Loop().RunPass());
        EXPECT_EQ(Count("Awakes"), 1);
        // 1 means that Body already reached a dynamic body during Awake; 2 would be another body
        // type, and 0 would mean that Awake did not get that far.
        EXPECT_EQ(Count("LampBody"), 1);
        const int32_t doorEntity = control.FindEntityOfObject(door);
        const int32_t lampEntity = control.FindEntityOfObject(lamp);
        ASSERT_GE(doorEntity, 0);
        ASSERT_GE(lampEntity, 0);
        // Watcher overrides Render and Walker does not, so the door's entity carries the render
        // component and the lamp's goes without.
        EXPECT_TRUE(GetEntityRegistry().Has<RObjBehRender>(uint32_t(doorEntity)));
        EXPECT_FALSE(GetEntityRegistry().Has<RObjBehRender>(uint32_t(lampEntity)));

        // The first frame has already run, so the loop measures from these readings and makes no
        // assumption about what that frame counted.
        const int32_t updates = Count("Updates"), renders = Count("Renders"), walker = Count("WalkerUpdates");
        const int32_t tries = Count("BrokenTries"), fixed = Count("FixedUpdates");
        const size_t failures = log.Matching("nullcheck fail").size();
        constexpr int kFrames = 5;
        for (int frame = 1; frame <= kFrames; ++frame) {
            // A frame of some milliseconds, so that its seconds are not 0.
            SDL_Delay(20);
            ASSERT_TRUE(runtime.Loop().RunPass());
            EXPECT_EQ(Count("Updates"), updates + frame);
            EXPECT_EQ(Count("WalkerUpdates"), walker + frame);
            EXPECT_EQ(Count("Renders"), renders + frame);
            EXPECT_GE(control.GetFrameTime(), 20);
            // The script gets the control's frame time in seconds: a frame of 20 ms arrives as
            // 0.02.
            EXPECT_FLOAT_EQ(values["Seconds"].GetFloat(XmlId::ValueFloat),
                            float(control.GetFrameTime()) / 1000.0f);
            // Broken calls a method on null in every Update. That adds one failure per frame, and
            // the exact counts show that the behaviour is tried again in the next frame.
            EXPECT_EQ(log.Matching("nullcheck fail").size(), failures + size_t(frame));
            EXPECT_EQ(Count("BrokenTries"), tries + frame);
            // The counter stands behind the failing call, so 0 shows that the call ended that
            // Update at once. The door's Watcher is told after Broken and still counts each frame.
            EXPECT_EQ(Count("BrokenPassed"), 0);
        }
        // Every frame of 20 ms or more takes at least one physics step of 0.02 s.
        EXPECT_GE(Count("FixedUpdates"), fixed + kFrames);
        // Proves that the line really reached the screen; the Renders counter alone would also
        // rise if the drawing went nowhere.
        EXPECT_GE(WhiteNearLine(), 1);
        // Each failure brings one trace line naming the method, so the two numbers have to agree.
        EXPECT_EQ(log.Matching("Broken::Update").size(), log.Matching("nullcheck fail").size());
        EXPECT_EQ(Count("Awakes"), 1);
        EXPECT_EQ(Count("Destroys"), 0);

        control.GetSceneControl().ChangeScene(garden);
        // The change is carried out during a pass, so the new scene is checked only after this
        // one.
        ASSERT_TRUE(runtime.Loop().RunPass());
        ASSERT_EQ(control.GetCurrentScene(), garden);
        // -1 means that the object has no entity any more; its record in the game still exists.
        EXPECT_EQ(control.FindEntityOfObject(door), -1);
        EXPECT_EQ(Count("Destroys"), 1);
        // Nothing of the hall runs or draws any more.
        const int32_t gone = Count("Updates");
        // A further pass is needed to see that the counter stands still and that the frame is
        // drawn without the line.
        ASSERT_TRUE(runtime.Loop().RunPass());
        EXPECT_EQ(Count("Updates"), gone);
        EXPECT_EQ(WhiteNearLine(), 0);
    }
    // Checked after the runtime is gone: ending the game must not call OnDestroy a second time for
    // a behaviour that went with its scene.
    EXPECT_EQ(Count("Destroys"), 1);
    EXPECT_EQ(Count("Awakes"), 1);
}

TEST_P(OrvexBehaviourRun, AttachedBehavioursRunUntilRemoved) {
    LogRecorder log(LOG_ERROR);
    {
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        RunStartupScripts(game.GetGameObject());
        ASSERT_EQ(CompiledGameUnits(), 1) << testing::PrintToString(log.Lines());
        runtime.StartGame();
        TGameControl& control = runtime.Control();
        ASSERT_TRUE(runtime.Loop().RunPass());
        // Counted after the first frame and before any command, so it includes the scene's own
        // behaviours and can be compared again after each removal.
        const int64_t before = LiveScriptObjects();
        // Switcher reads this value in its next Update and sets it back to 0, so a command takes
        // effect in one frame only.
        const auto command = [this](int32_t value) {
            values["Command"].SetInt(XmlId::ValueInt, value, kOrvexBehaviourRunQuiet);
        };

        command(1);
        ASSERT_TRUE(runtime.Loop().RunPass());
        // The script attaches the same counter twice; one Awake shows that the second call added
        // nothing.
        EXPECT_EQ(Count("CounterAwakes"), 1);
        // Attached while the object's behaviours were being told: it runs from the next frame.
        EXPECT_EQ(Count("CounterUpdates"), 0);
        // The pulse belongs to the scene, and whether it already ran in the frame that attached it
        // is left open, so its count is taken as the starting point.
        const int32_t pulses = Count("PulseUpdates");
        for (int frame = 1; frame <= 3; ++frame) {
            ASSERT_TRUE(runtime.Loop().RunPass());
            EXPECT_EQ(Count("CounterUpdates"), frame);
            EXPECT_EQ(Count("PulseUpdates"), pulses + frame);
        }

        // Removed by the behaviour told before it in the same frame: it is not told any more.
        command(2);
        ASSERT_TRUE(runtime.Loop().RunPass());
        // The script also removes the counter twice, and OnDestroy still runs once.
        EXPECT_EQ(Count("CounterDestroys"), 1);
        // Read after the removing frame, because the pulse may or may not have run in it; from
        // here on it has to stand still.
        const int32_t stopped = Count("PulseUpdates");
        for (int frame = 1; frame <= 2; ++frame) ASSERT_TRUE(runtime.Loop().RunPass());
        // Still the 3 from the loop above. The frame that removed the counter added none, as
        // Switcher comes before it on the same object.
        EXPECT_EQ(Count("CounterUpdates"), 3);
        EXPECT_EQ(Count("PulseUpdates"), stopped);
        // Switcher has set its fields to null and the engine has let go too, so counter and pulse
        // must both be gone.
        EXPECT_EQ(LiveScriptObjects(), before);

        command(3);
        // The first frame attaches the quitter, the second runs it and it removes itself, and the
        // third shows that it is not called again.
        for (int frame = 1; frame <= 3; ++frame) ASSERT_TRUE(runtime.Loop().RunPass());
        // The count is written after the removal and uses the quitter's own ID, so 1 also shows
        // that the object stayed alive until its Update was over.
        EXPECT_EQ(Count("QuitterUpdates"), 1);
        EXPECT_EQ(LiveScriptObjects(), before);

        // One left attached goes with the scene.
        command(1);
        ASSERT_TRUE(runtime.Loop().RunPass());
        // One Awake from the first counter and one from this new one.
        EXPECT_EQ(Count("CounterAwakes"), 2);
        control.GetSceneControl().ChangeScene(garden);
        ASSERT_TRUE(runtime.Loop().RunPass());
        ASSERT_EQ(control.GetCurrentScene(), garden);
        // The counter is destroyed by the scene change although Switcher still held a reference to
        // it and never removed it.
        EXPECT_EQ(Count("CounterDestroys"), 2);
        EXPECT_EQ(Count("CounterAwakes"), 2);
    }
    // Attaching and removing null, attaching twice and removing twice must all pass without an
    // error. The search is for Switcher because Broken fills the same log on purpose.
    EXPECT_EQ(log.Matching("Switcher").size(), 0u) << testing::PrintToString(log.Lines());
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvexBehaviourRun, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The names make the failing mode visible in the test's name, as in
                             // Modes/OrvexBehaviourRun.HooksRunWithTheSceneAndItsFrames/Interpreted.
                             return info.param ? "Interpreted" : "MachineCode";
                         });

} // namespace
