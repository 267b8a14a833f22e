/*
 * Runs whole frames of the game control and compares the logged lines, or the state left behind,
 * with what is expected. The tests set up handlers, tweens or entities, then advance the clock
 * with Frame, which returns the lines of that frame. They cover the order of steps under the pause
 * flags, the frame time, the upload budget, savegame loads put off to the next frame, resets from
 * inside callbacks, and pointer events.
 */
#include "ControlTestFixture.h"

#include <algorithm>

#include "data/model/TEventHandlerInterface.h"
#include "runtime/entities/TFrameConditionListeners.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/texts/TextHandlers.h"

using MainLoopLines = std::vector<std::string>;

namespace {

// The animations' stopped handler, named for a test.
struct StoppedHandler {
    // The name is set by a free function and would outlast the test; the destructor clears it even
    // when an ASSERT leaves the test early.
    StoppedHandler() { SetAnimationStoppedHandler(u"stopped"); }
    ~StoppedHandler() { SetAnimationStoppedHandler(u""); }
};

// One frame of 10 ms, played once.
TQelObjRef OneFrameAnimation(TQuelvarineGame& game) {
    TQelObjRef data = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    data.SetName(TUtf8String("blink"));
    // Shorter than the default frame of 16 ms, so the animation is over after a single frame.
    data.SetInt(XmlId::AnimationPause, 10, 0);
    data.SetInt(XmlId::AnimationNumberOfLoops, 1, 0);
    TSpriteList sprites(1);
    sprites[0].SetPath(u"f.png");
    sprites[0].SetSize(4, 4);
    data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    return data;
}

// An entity fading from full to none over 1000 ms.
struct FadingEntity {
    FadingEntity() {
        registry.Emplace<RTransform>(entity);
        registry.Emplace<RColor>(entity);
        SetEntityAlpha(entity, 0, 1000);
    }
    ~FadingEntity() { registry.Destroy(entity); }
    float Alpha() { return registry.Get<RColor>(entity).alpha; }
    // `entity` is initialized from `registry`, so the order of these two members matters; both are
    // ready before the constructor body runs.
    TEntityRegistry& registry = GetEntityRegistry();
    uint32_t entity = registry.Create();
};

// Logs each line a running text takes.
struct TextLineCallback {
    explicit TextLineCallback(std::vector<std::string>& log) {
        // The callback holds a reference to the log and sits in a shared list, so it must be gone
        // before the log is.
        TextTextCallbacks().push_back([&log](const TQelObjRef& state) {
            log.push_back("TextLine " + state.GetString(XmlId::TextCurrentText).ToUtf8());
        });
    }
    ~TextLineCallback() { TextTextCallbacks().clear(); }
};

// The Orvex main-loop handler, logged where the frame calls it.
std::vector<std::string>* scriptMainLoopLog = nullptr;
// A plain function captures nothing, so the log comes through a pointer that has to be set before
// the first frame.
void LogScriptMainLoop() {
    scriptMainLoopLog->push_back("Orvex MainLoop");
}

} // namespace

TEST_F(ControlTest, FrameOrderOverThePauseModes) {
    control.AddMainLoopHandler(u"tick");
    scriptMainLoopLog = &log;
    control.SetScriptMainLoop(&LogScriptMainLoop);
    control.AddEngineEventHandler(u"onEvent");
    // A one-frame animation that ends in the frame shows where the animations step.
    StoppedHandler stopped;
    const TQelObjRef blink = OneFrameAnimation(game);
    // A text whose first line lasts one frame shows where the texts step.
    const TQelObjRef line = Text("one<p16ms>two");
    TextLineCallback lines(log);
    // The whole step order. `paused` keeps PollDownloads and UpdateSound alone; pauseEngineUpdate
    // drops animations, characters, texts, scene and cursor but still runs the main loops;
    // pauseMainLoops drops the two main-loop lines and nothing else.
    const MainLoopLines full = {"PollDownloads",     "Event onEvent AudioEvent (1,2)",
                                "GetEntityAt",       "Object stopped AnimationStoppedHook blink",
                                "UpdateCharacters",  "TextLine two",
                                "UpdateScene",       "UpdateCursor",
                                "UpdateSound",       "MainLoop tick",
                                "Orvex MainLoop",    "RunClientCallbacks",
                                "UpdateSpriteCache", "Upload"};
    struct Row {
        const char* mode;
        bool paused, engine, mainLoops;
        MainLoopLines expected;
    };
    const Row rows[] = {
        {"none", false, false, false, full},
        {"paused", true, false, false, {"PollDownloads", "UpdateSound"}},
        {"pauseEngineUpdate", false, true, false,
         {"PollDownloads", "Event onEvent AudioEvent (1,2)", "GetEntityAt", "UpdateSound", "MainLoop tick",
          "Orvex MainLoop", "RunClientCallbacks", "UpdateSpriteCache", "Upload"}},
        {"pauseMainLoops", false, false, true,
         {"PollDownloads", "Event onEvent AudioEvent (1,2)", "GetEntityAt", "Object stopped AnimationStoppedHook blink", "UpdateCharacters",
          "TextLine two", "UpdateScene", "UpdateCursor", "UpdateSound", "RunClientCallbacks", "UpdateSpriteCache",
          "Upload"}},
    };
    for (const Row& row : rows) {
        control.paused = row.paused;
        control.pauseEngineUpdate = row.engine;
        control.pauseMainLoops = row.mainLoops;
        control.PushEngineEvent(u"AudioEvent", u"(1,2)");
        // The rows share one control, so the animation and the text start over; otherwise a row
        // that held them would hand its half-done state to the next.
        DeleteAllAnimations();
        ASSERT_NE(StartAnimation(blink, -1, false, 100.0f, -1), nullptr);
        control.RemoveText(line);
        ASSERT_NE(control.ShowText(line, TQelObjRef()), nullptr);
        MainLoopLines frame = Frame();
        EXPECT_EQ(frame, row.expected) << row.mode;
        EXPECT_EQ(Count(frame, "PollDownloads"), 1) << row.mode;
        EXPECT_EQ(Count(frame, "UpdateSound"), 1) << row.mode;
        if (row.paused) { // the event waits for the first frame that is not paused
            control.paused = false;
            // This extra frame also empties the queue, so the next row sees its own event and no
            // second one.
            EXPECT_EQ(Count(Frame(), "Event onEvent AudioEvent (1,2)"), 1);
        }
    }
}

TEST_F(ControlTest, EntityFadesAdvanceWithTheFrameUnlessTheEngineUpdateIsHeld) {
    FadingEntity fade;
    Frame(200);
    Frame(200);
    // 400 of 1000 ms have taken alpha from 1 to 0.6. The two held frames of 200 ms must not take
    // it on to 0.4 or 0.2.
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.6f);
    control.pauseEngineUpdate = true;
    Frame(200);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.6f);
    control.pauseEngineUpdate = false;
    control.paused = true;
    Frame(200);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.6f);
}

TEST_F(ControlTest, AnimationFrameSoundsAndHandlersGoThroughTheGameControl) {
    StoppedHandler stopped;
    SetAnimationStartedHandler(u"started");
    TQelObjRef scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    game.GetGameObject().StoreLink(XmlId::GameCurrentScene, scene, false, false);
    TQelObjRef data = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimations, false);
    data.SetName(TUtf8String("steps"));
    data.SetInt(XmlId::AnimationPause, 100, 0);
    data.SetInt(XmlId::AnimationNumberOfLoops, 1, 0);
    TSpriteList sprites(2);
    for (TSprite& sprite : sprites) sprite.SetPath(u"f.png");
    data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    TQelObjRef frame = game.CreateObject(TableId::AnimationFrames, data, XmlId::AnimationPropertyFrames, false);
    frame.SetInt(XmlId::AnimationFrameIndex, 1, 0);
    frame.SetPath(XmlId::AnimationFrameSound, u"step.wav", 0);
    frame.SetInt(XmlId::AnimationFrameSoundVolume, 80, 0);
    frame.SetInt(XmlId::AnimationFrameSoundBalance, -10, 0);

    log.clear();
    ASSERT_NE(StartAnimation(data, -1, false, 100.0f, -1), nullptr);
    EXPECT_EQ(log, MainLoopLines{"Object started AnimationStartedHook steps"});
    // Each animation frame lasts 100 ms: the first step shows index 1 and plays its sound, the
    // second ends the only loop.
    EXPECT_EQ(Count(Frame(100), "FrameSound step.wav 80 -10"), 1);
    EXPECT_EQ(Count(Frame(100), "Object stopped AnimationStoppedHook steps"), 1);
    SetAnimationStartedHandler(u"");
}

TEST_F(ControlTest, FrameTimeOfLongFramesBecomesFifty) {
    // The cut starts at 300: 299 passes unchanged, while 300 and 5000 both count as 50.
    const std::pair<uint32_t, int32_t> cases[] = {{16, 16}, {299, 299}, {300, 50}, {5000, 50}, {0, 0}};
    for (const auto& [elapsed, expected] : cases) {
        Frame(elapsed);
        EXPECT_EQ(control.GetFrameTime(), expected) << elapsed;
    }
    // Play time adds up the shortened times, 415 ms here and not the 5615 that went by.
    EXPECT_EQ(control.GetPlayTime(), 16u + 299 + 50 + 50);
}

TEST_F(ControlTest, PreloaderUploadsWithinTwelveMilliseconds) {
    systems.picturesWaiting = 100;
    // Each upload takes 5 ms. The budget is checked before an upload starts, so the third begins
    // at 10 and ends at 15, past the 12.
    systems.uploadCost = 5;
    // Uploads start at 0, 5, 10 ms of the frame; the one at 15 ms is past the budget.
    EXPECT_EQ(Count(Frame(), "Upload"), 3);
    EXPECT_EQ(systems.uploadTimes, (std::vector<int32_t>{0, 5, 10}));
    systems.uploadCost = 0;
    systems.picturesWaiting = 2;
    EXPECT_EQ(Count(Frame(), "Upload"), 3); // two pictures, then the answer that none waits
}

TEST_F(ControlTest, ConditionListenersAreToldEachFrameUnlessTheEngineUpdateIsHeld) {
    struct Listener final : TEventHandlerInterface {
        void OnFieldChanged(int32_t field, TQuelvarineObject* object) override {
            EXPECT_EQ(field, 194);
            EXPECT_EQ(object, nullptr);
            ++told;
        }
        int told = 0;
    } listener;
    TFrameConditionListeners* listeners = TFrameConditionListeners::Get();
    ASSERT_NE(listeners, nullptr);
    listeners->AddFrameConditionListener(&listener);
    listeners->AddFrameConditionListener(&listener);
    Frame();
    EXPECT_EQ(listener.told, 1);
    control.pauseEngineUpdate = true;
    Frame();
    EXPECT_EQ(listener.told, 1);
    // The listener lives on the stack while the list outlives the test, so it has to be removed
    // before returning.
    listeners->RemoveFrameConditionListener(&listener);
}

TEST_F(ControlTest, SavegameLoadsAskedForInsideAFrameRunAtTheNextFrameStart) {
    control.AddMainLoopHandler(u"menu");
    // The request is kept until the next frame, where it runs before any other step, so this load
    // does not happen in the middle of a handler walk.
    scripts.actions["MainLoop menu"] = [&] { control.RequestLoadSavegame(3); };
    MainLoopLines first = Frame();
    EXPECT_EQ(Count(first, "LoadSavegame 3"), 0);
    // Left in place, the handler would ask again and the last check would see a second load.
    control.RemoveMainLoopHandler(u"menu");
    MainLoopLines second = Frame();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "LoadSavegame 3");
    EXPECT_EQ(Count(Frame(), "LoadSavegame 3"), 0);
}

TEST_F(ControlTest, AResetInsideAWalkEndsTheFrameSafely) {
    FadingEntity fade;
    control.AddMainLoopHandler(u"a");
    control.AddMainLoopHandler(u"b");
    control.SetDelay(0, 7, u"");
    control.GetTweens().AddCallbackTween(Linear(0, 1, 100), 8);
    control.GetTweens().AddCallbackTween(Linear(0, 1, 100), 9);
    EXPECT_EQ(Count(Frame(), "Delayed 7"), 1); // its time 0 is used up at once; the tween steps on
    // In the second frame, a resets the game from inside the walk that calls it; b is then gone
    // from the list and the rest of the frame is given up.
    scripts.actions["MainLoop a"] = [&] { control.ResetGame(); };
    const float before = fade.Alpha();
    const MainLoopLines frame = Frame();
    EXPECT_EQ(Count(frame, "MainLoop a"), 1);
    EXPECT_EQ(Count(frame, "MainLoop b"), 0);
    EXPECT_FLOAT_EQ(fade.Alpha(), before); // the entity systems did not run
    EXPECT_TRUE(control.MainLoopHandlers().Entries().empty());
    EXPECT_EQ(control.GetTweens().CallbackTweenCount(), 0u);
    // Sorted because the order of release does not matter here. 7 belongs to the delay that
    // already ran, 8 and 9 to the tweens the reset dropped; a second release would show as an
    // extra element.
    std::vector<int32_t> released = scripts.released;
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(control.GetGeneration(), 1u);
    Frame(100);
    // 100 of 1000 ms lower alpha by 0.1: the fade was held for one frame, not cancelled.
    EXPECT_FLOAT_EQ(fade.Alpha(), before - 0.1f); // the next frame runs whole
}

TEST_F(ControlTest, AResetInsideATweenCallbackReleasesEveryReferenceOnce) {
    control.AddMainLoopHandler(u"after");
    for (int32_t reference : {8, 9, 10}) control.GetTweens().AddCallbackTween(Linear(0, 100, 100), reference);
    control.SetDelay(50, 11, u"");
    // The key holds the reference and the value: 0 to 100 over 100 ms gives 16 after a 16 ms
    // frame. The reset comes during the call for 9, with 10 still to be called.
    scripts.actions["Callback 9 16"] = [&] { control.ResetGame(); };
    const MainLoopLines frame = Frame();
    EXPECT_EQ(Only(frame, "Callback"), (MainLoopLines{"Callback 8 16", "Callback 9 16"}));
    EXPECT_EQ(Count(frame, "MainLoop after"), 0);
    std::vector<int32_t> released = scripts.released;
    std::sort(released.begin(), released.end());
    // 9 was reset from within its own call, 10 had no call yet, and the 50 ms delay of 11 was not
    // due; each reference is still released exactly once.
    EXPECT_EQ(released, (std::vector<int32_t>{8, 9, 10, 11}));
    EXPECT_TRUE(Only(Frame(), "Callback").empty());
}

TEST_F(ControlTest, PointerHoverMouseMoveAndHold) {
    game.GetGameObject().SetInt(XmlId::GameHoldTime, 600, 2);
    control.AddMouseHandler(u"moves", {eEvtMouseMove});
    control.AddMouseHandler(u"holds", {eEvtMouseLeftButtonHolding, 3});
    // A known name is refused, so holds does not gain the move code, as its zero count for code 1
    // shows.
    EXPECT_FALSE(control.AddMouseHandler(u"holds", {eEvtMouseMove})); // first code list kept
    systems.entityUnderPointer = 12;
    MainLoopLines frame = Frame();
    EXPECT_EQ(control.GetHoveredEntity(), 12u);
    EXPECT_EQ(Count(frame, "Mouse moves 1"), 1);
    EXPECT_EQ(Count(frame, "Mouse holds 1"), 0);
    control.SetLeftButtonDown(true);
    // The hold time is 600 ms: 590 falls short, 10 more reaches it exactly and sends code 6, and
    // further holding sends nothing.
    EXPECT_EQ(Count(Frame(590), "Mouse holds 6"), 0);
    EXPECT_EQ(Count(Frame(10), "Mouse holds 6"), 1);
    EXPECT_EQ(Count(Frame(100), "Mouse holds 6"), 0); // once per press
    control.MouseEvent(3);
    EXPECT_EQ(log.back(), "Mouse holds 3");
}
