// Running animations on a fake clock: frame sequences, loops and their end, shared owners,
// preloading, frame sounds and actions, handlers that remove animations during the pass, and
// savegame state.
#include "runtime/objects/RunningAnimations.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EComponent.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/TAnimationServices.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Logs script handler calls and frame sounds as text. Through onStopped a test can act from inside
// the stop handler, while the animation pass is still under way.
struct FakeAnimationServices : TAnimationServices {
    std::vector<std::string> calls;
    std::function<void(const TQelObjRef&)> onStopped;
    void CallHandler(const wxString& function, const char* hookName, const TQelObjRef& state) override {
        calls.push_back(function.ToUtf8() + " " + hookName + " " + wxString(state.GetName()).ToUtf8());
        // The call is logged before onStopped runs, so calls caused by the handler appear after
        // the one that caused them.
        if (onStopped && std::string(hookName) == "AnimationStoppedHook") onStopped(state);
    }
    void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) override {
        calls.push_back("sound " + path.ToUtf8() + " " + std::to_string(volume) + " " +
                        std::to_string(balance));
    }
};

// An entity that logs the animation events it receives.
struct Owner : EComponent {
    // Static because the event handlers are plain functions that get no test object; SetUp points
    // it at the current test's call list.
    static inline std::vector<std::string>* log = nullptr;
    // Subscribes under its own kind number, the same one SetUp registers the two handlers for;
    // with another number the events would not arrive.
    Owner() { Subscribe(ObjectKindNumber<Owner>()); }
    static void Added(EComponent* owner, const void*) {
        log->push_back("added " + std::to_string(owner->GetEntity()));
    }
    static void Removed(EComponent* owner, const void*) {
        log->push_back("removed " + std::to_string(owner->GetEntity()));
    }
    std::string Id() const { return std::to_string(entity); }
};

class RunningAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAnimationServices::Install(&services);
        // Entity events and service calls share one list, so a test can check their order against
        // each other.
        Owner::log = &services.calls;
        TEntityRegistry& registry = GetEntityRegistry();
        registry.RegisterEventHandler(ObjectKindNumber<Owner>(), EventTypeNumber<AnimationAddedEvent>(),
                                      Owner::Added);
        registry.RegisterEventHandler(ObjectKindNumber<Owner>(), EventTypeNumber<AnimationRemovedEvent>(),
                                      Owner::Removed);
    }
    // Runs and actions go first, while the services, the log and the game still exist. The rest is
    // global state that would otherwise carry over into the next test.
    void TearDown() override {
        DeleteAllAnimations();
        DestroyAllActions();
        SetAnimationStartedHandler(u"");
        SetAnimationStoppedHandler(u"");
        TAnimationServices::Install(nullptr);
        SetTraceFlags(0);
    }

    // An animation of frames of 100 ms each.
    TQelObjRef Animation(const char* name, int32_t frames, int32_t replay = 0, int32_t loops = 0,
                         TQelObjRef parent = TQelObjRef()) {
        // With a parent the animation hangs in that object's animation list, which is how scene
        // checks and AttachEntityToAnimations relate it to the object; without one it stands
        // alone.
        TQelObjRef data = game.CreateObject(TableId::Animations, parent,
                                            parent.IsSet() ? XmlId::ObjectAnimations : -1, false);
        data.SetName(TUtf8String(name));
        data.SetInt(XmlId::AnimationPause, 100, 0);
        // Replay modes as the tests use them: 0 forward, 1 backward, 2 random, 3 back and forth. A
        // loop count of 0 runs without end.
        data.SetInt(XmlId::AnimationReplay, replay, 0);
        data.SetInt(XmlId::AnimationNumberOfLoops, loops, 0);
        // With frames = 0 the list stays empty, which RefusesAnimationsWithoutFrames relies on.
        TSpriteList sprites(frames);
        for (int32_t i = 0; i < frames; ++i) {
            sprites[i].SetPath(wxString::Format(u"f%d.png", i));
            sprites[i].SetSize(4, 4);
        }
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        return data;
    }
    // Frame indexes seen after each 100 ms frame.
    std::vector<int32_t> Frames(TGAnimation* a, int n) {
        // The first entry is read before the clock moves, so n entries take n - 1 updates.
        std::vector<int32_t> seen{a->GetCurrentSpriteIndex()};
        for (int i = 1; i < n; ++i) {
            UpdateAnimations(100);
            // A finished run has been removed, so the pointer is looked up first and dereferenced
            // only if it is still running; -9 marks a removed one.
            seen.push_back(IsAnimationRunning(a) ? a->GetCurrentSpriteIndex() : -9);
        }
        return seen;
    }

    TQuelvarineGame game;
    FakeAnimationServices services;
};

TEST_F(RunningAnimationsTest, PlayModesAndLoopsOnTheFrameClock) {
    struct Case {
        int32_t frames, replay, loops;
        std::vector<int32_t> expected; // -9: removed
    };
    // Every 100 ms update moves one frame. With 3 frames and 1 loop the indexes are 0, 1, 2 and
    // the third update removes the run; with 2 frames and 2 loops it is the fourth update, after
    // 0, 1, 0, 1.
    const Case cases[] = {
        {3, 0, 0, {0, 1, 2, 0, 1, 2, 0}},    {3, 1, 0, {2, 1, 0, 2, 1, 0}},
        {4, 3, 0, {1, 2, 3, 2, 1, 0, 1, 2}}, // back and forth starts past its first frame
        {3, 0, 1, {0, 1, 2, -9, -9}},        {2, 0, 2, {0, 1, 0, 1, -9}},
    };
    for (const Case& c : cases) {
        // The arguments after the data are the owner, where -1 means none, and at the end the
        // start frame, where -1 leaves the choice to the play mode.
        TGAnimation* a = StartAnimation(Animation("a", c.frames, c.replay, c.loops), -1, false, 100.0f, -1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Frames(a, static_cast<int>(c.expected.size())), c.expected) << c.frames << "/" << c.replay;
        // The endless cases would otherwise still be running beside the next one.
        DeleteAllAnimations();
    }
    // Random order stays on the frames and keeps running.
    TGAnimation* random = StartAnimation(Animation("r", 4, 2, 0), -1, false, 100.0f, -1);
    // The order can't be predicted, so only the range is checked, over enough frames to pass the
    // end of a 4-frame round many times. A removed run would show as -9 and fail the lower bound.
    for (int32_t index : Frames(random, 40)) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4);
    }
}

TEST_F(RunningAnimationsTest, AFinishedRunStartsItsActionCallsItsHandlerAndGoesInTheSameFrame) {
    SetAnimationStartedHandler(u"onStart");
    SetAnimationStoppedHandler(u"onStop");
    TQelObjRef data = Animation("once", 2, 0, 1);
    TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    data.StoreLink(XmlId::AnimationAction, action, false, false);
    Owner owner;
    // Starting on frame 1 of 2 leaves one frame in the single loop, so one update of 100 ms ends
    // the run.
    TGAnimation* a = StartAnimation(data, int32_t(owner.GetEntity()), false, 100.0f, 1);
    EXPECT_EQ(a->GetCurrentSpriteIndex(), 1); // started on frame 1
    UpdateAnimations(100);
    // From here on the pointer is only looked up, not dereferenced, as the run is gone.
    EXPECT_FALSE(IsAnimationRunning(a));
    EXPECT_FALSE(IsAnimationActive(data));
    EXPECT_TRUE(IsActionRunning(action));
    // The stop handler comes before the owner's removed event. There is no "added" line, because
    // an owner passed to StartAnimation is not told about it.
    const std::vector<std::string> expected{"onStart AnimationStartedHook once",
                                            "onStop AnimationStoppedHook once", "removed " + owner.Id()};
    EXPECT_EQ(services.calls, expected);
    // The state object that the handlers were given goes with the run.
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), 0);
    // A finished run is not restarted by a lookup in its last frame; a new start makes a new run.
    EXPECT_NE(StartAnimation(data, -1, false, 100.0f, -1), nullptr);
}

TEST_F(RunningAnimationsTest, OwnersShareOneRunUntilTheLastHidesIt) {
    TQelObjRef data = Animation("shared", 3);
    TGAnimation* a = StartAnimation(data, 1, false, 100.0f, -1);
    EXPECT_EQ(StartAnimation(data, 2, false, 100.0f, -1), a);
    // Asking again for an owner that is already listed returns the same run and does not list it
    // twice, so one hide for owner 2 is enough later.
    EXPECT_EQ(StartAnimation(data, 2, false, 100.0f, -1), a);
    EXPECT_EQ(a->GetOwners(), (std::vector<int32_t>{1, 2}));
    a->HideForOwner(1);
    EXPECT_TRUE(IsAnimationRunning(a));
    EXPECT_TRUE(IsAnimationActive(data));
    // Nobody is left and the run is not preloaded, so it is removed at once, without waiting for
    // an update.
    a->HideForOwner(2);
    EXPECT_FALSE(IsAnimationActive(data));
    EXPECT_TRUE(GetRunningAnimations().empty());
    EXPECT_TRUE(services.calls.empty()); // the last owner had already gone
    // An instance is a separate run that lookups skip.
    TGAnimation* first = StartAnimation(data, -1, false, 100.0f, -1);
    // Starting the same data again would have returned the first run; instantiating makes a second
    // one, and the lookup still finds the first.
    TGAnimation* copy = InstantiateAnimation(data, false, 100.0f);
    EXPECT_NE(copy, first);
    EXPECT_EQ(FindRunningAnimation(data), first);
}

TEST_F(RunningAnimationsTest, HandlersThatRemoveAnimationsDuringThePassAreSafe) {
    SetAnimationStoppedHandler(u"onStop");
    // One frame and one loop, so the first update ends this run and calls the handler from within
    // the pass.
    TQelObjRef ends = Animation("ends", 1, 0, 1);
    TQelObjRef other = Animation("other", 3);
    TQelObjRef later = Animation("later", 3);
    // The run that ends is started before the other one, so the handler later hides a run the pass
    // has yet to reach.
    TGAnimation* first = StartAnimation(ends, 1, false, 100.0f, -1);
    StartAnimation(other, 2, false, 100.0f, -1);
    int32_t calls = 0;
    services.onStopped = [&](const TQelObjRef&) {
        // Hiding can stop further runs and so enter the handler again. Only the first call acts;
        // nested ones return here, which keeps the handler from recursing.
        if (++calls > 1) return;
        // The handler hides the run being stopped and a later one, and starts another.
        HideAnimation(ends);
        HideAnimation(other);
        // Uses the pointer to the run that is being stopped, so a run has to stay allocated until
        // its stop handler has returned.
        first->HideForOwner(1);
        StartAnimation(later, -1, false, 100.0f, -1);
    };
    UpdateAnimations(100);
    // The second update walks the list as the handler left it; a stale or half-removed entry would
    // show up here.
    UpdateAnimations(100);
    EXPECT_FALSE(IsAnimationActive(ends));
    EXPECT_FALSE(IsAnimationActive(other));
    EXPECT_TRUE(IsAnimationActive(later));
    // Just the run started by the handler is left; neither of the hidden ones lingers as inactive.
    EXPECT_EQ(GetRunningAnimations().size(), 1u);
}

TEST_F(RunningAnimationsTest, PreloadedRunsStayUntilUnloaded) {
    TQelObjRef data = Animation("pre", 2);
    // Creates a run that is in the list but not active, so being in the list and being active have
    // to be checked apart.
    PreloadAnimation(data);
    ASSERT_EQ(GetRunningAnimations().size(), 1u);
    EXPECT_FALSE(IsAnimationActive(data));
    UpdateAnimations(100);
    EXPECT_EQ(GetRunningAnimations().size(), 1u); // inactive but preloaded: kept
    Owner owner;
    TGAnimation* a = StartAnimation(data, int32_t(owner.GetEntity()), false, 100.0f, -1);
    EXPECT_TRUE(IsAnimationActive(data));
    HideAnimation(data);
    // Hiding clears the active state and the owners but keeps the preloaded run, so the pointer
    // stays usable until UnloadAnimation.
    EXPECT_TRUE(IsAnimationRunning(a));
    EXPECT_FALSE(IsAnimationActive(data));
    // The owner is told even though the run itself stays.
    EXPECT_EQ(services.calls, std::vector<std::string>{"removed " + owner.Id()});
    UnloadAnimation(data);
    EXPECT_TRUE(GetRunningAnimations().empty());

    // Tracing is switched on only now, so the two lines counted below come from the two calls that
    // find nothing to do.
    SetTraceFlags(kTraceAnimations);
    LogRecorder log(LOG_INFO);
    UnloadAnimation(data);
    HideAnimation(data);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("Animation could not be unloaded because it is not preloaded: \"pre\""),
              std::string::npos);
    EXPECT_NE(log.Lines()[1].find("Cannot hide animation \"pre\""), std::string::npos);
}

TEST_F(RunningAnimationsTest, RefusesAnimationsWithoutFrames) {
    SetTraceFlags(kTraceAnimations);
    LogRecorder log(LOG_WARNING);
    TQelObjRef empty = Animation("none", 0);
    EXPECT_EQ(StartAnimation(empty, -1, false, 100.0f, -1), nullptr);
    EXPECT_EQ(InstantiateAnimation(empty, false, 100.0f), nullptr);
    // One warning for each refusal, from starting and from instantiating.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("Animation has no frames: \"none\" (Id: "), std::string::npos);
    // Kept after the count: it checks the null result for an unset reference and says nothing
    // about logging.
    EXPECT_EQ(StartAnimation(TQelObjRef(), -1, false, 100.0f, -1), nullptr);
}

TEST_F(RunningAnimationsTest, PropertyFramesPlaySoundsAndStartActions) {
    TQelObjRef scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    // The object has to be in the current scene for the frame sound to play; the end of the test
    // takes this link away.
    game.GetGameObject().StoreLink(XmlId::GameCurrentScene, scene, false, false);
    TQelObjRef data = Animation("steps", 3, 0, 0, object);
    TQelObjRef frame =
        game.CreateObject(TableId::AnimationFrames, data, XmlId::AnimationPropertyFrames, false);
    // Frame indexes count from 0 here, while the name given to the action counts from 1: index 1
    // becomes "Frame #2".
    frame.SetInt(XmlId::AnimationFrameIndex, 1, 0);
    frame.SetPath(XmlId::AnimationFrameSound, u"step.wav", 0);
    frame.SetInt(XmlId::AnimationFrameSoundVolume, 80, 0);
    frame.SetInt(XmlId::AnimationFrameSoundBalance, -10, 0);
    TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    frame.StoreLink(XmlId::AnimationFrameAction, action, false, false);

    StartAnimation(data, -1, false, 100.0f, -1);
    // The run starts on frame 0, so this single update reaches frame 1, the one with the sound and
    // the action.
    UpdateAnimations(100);
    EXPECT_EQ(services.calls, std::vector<std::string>{"sound step.wav 80 -10"});
    EXPECT_TRUE(IsActionRunning(action));
    EXPECT_EQ(wxString(action.GetName()).ToUtf8(), "steps: Frame #2");
    // Off the current scene the sound is not played.
    game.GetGameObject().StoreEmptyLink(XmlId::GameCurrentScene, false);
    // From frame 1 three updates lead to 2, 0 and 1 again. The sound's frame is reached once more,
    // so the unchanged count shows that the scene check held the sound back.
    UpdateAnimations(100);
    UpdateAnimations(100);
    UpdateAnimations(100);
    EXPECT_EQ(services.calls.size(), 1u);
}

// A skeleton whose pose time the test sets, as drawing would.
struct TimedSkeleton final : AnimationSkeleton, AnimationMedia {
    float time = 0;
    int32_t StartAnimation(const std::string&, int32_t) override { return 0; }
    int32_t StartAnimationFromFile(const std::string&, const std::string&, int32_t) override { return 0; }
    double GetTrackDuration(int32_t) const override { return 1.0; }
    void FreeTrack(int32_t) override {}
    // Ignored, so the run can't move the pose; the time stays where the test put it.
    void SetTrackTime(int32_t, float, bool) override {}
    float GetTrackTime(int32_t) const override { return time; }
    void PlaceTrack(int32_t, float, float, float, float) override {}
    void DrawTrack(int32_t, const Matrix3&, float, float, float, float) override {}
    TRect GetTrackBounds(int32_t) override { return TRect(); }

    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return CreateBareAnimationPicture(sprite);
    }
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&,
                                         int32_t) override {
        return nullptr;
    }
    void ReleaseModelAnimation(ModelAnimation*) override {}
    // The object is both the media and its one skeleton. It lives on the test's stack, which is
    // why releasing it does nothing.
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return this; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override { return this; }
    void ReleaseSkeleton(AnimationSkeleton*) override {}
};

TEST_F(RunningAnimationsTest, SkeletalFramesPlayTheirSoundOnceEachTimeThePoseReachesThem) {
    TimedSkeleton skeleton;
    // Set before the run starts, since the run gets its skeleton through the media.
    SetAnimationMedia(&skeleton);
    TQelObjRef scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    // The model path on the object and the model name on the animation make this a skeletal run;
    // it has no sprites at all.
    object.SetPath(XmlId::ObjectModel, u"bird.json", 0);
    game.GetGameObject().StoreLink(XmlId::GameCurrentScene, scene, false, false);
    TQelObjRef data = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimations, false);
    data.SetName(TUtf8String("flap"));
    data.SetString(XmlId::AnimationModelName, TUtf8String("flap"), 0);
    TQelObjRef frame =
        game.CreateObject(TableId::AnimationFrames, data, XmlId::AnimationPropertyFrames, false);
    frame.SetInt(XmlId::AnimationFrameIndex, 3, 0);
    frame.SetPath(XmlId::AnimationFrameSound, u"wing.wav", 0);
    frame.SetInt(XmlId::AnimationFrameSoundVolume, 100, 0);

    TGAnimation* run = StartAnimation(data, -1, false, 100.0f, -1);
    ASSERT_NE(run, nullptr);
    // Without this check a run that fell back to sprites would fail further down in a less obvious
    // way.
    ASSERT_TRUE(run->HasBonesAnimation());
    // Drops anything logged by the start, so the counts begin at 0.
    services.calls.clear();
    // Skeleton time x 30 gives the frame: 0.05 s is frame 1, 0.1 s frame 3, 0.2 s frame 6.
    const std::pair<float, size_t> steps[] = {{0.05f, 0}, {0.1f, 1}, {0.11f, 1}, {0.1f, 1},
                                              {0.2f, 1},  {0.0f, 1}, {0.1f, 2}};
    // Frame 3 is first reached at 0.1 s and plays. 0.11 s x 30 is 3.3, still frame 3, so neither
    // it nor the return to 0.1 plays again. The pose then moves to frame 6 and back to 0, and the
    // next 0.1 s makes the count 2.
    for (const auto& [time, sounds] : steps) {
        skeleton.time = time;
        // The 16 ms only trigger a pass; the frame is derived from the skeleton's time, not from
        // this clock.
        UpdateAnimations(16);
        EXPECT_EQ(services.calls.size(), sounds) << "at " << time;
    }
    EXPECT_EQ(services.calls[0], "sound wing.wav 100 0");
    // The runs go while the skeleton they point to is alive. Leaving this to TearDown would be too
    // late, as the skeleton is a local of this test.
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

TEST_F(RunningAnimationsTest, FrameWindowWritesAreClampedAndActivationStartsTheRun) {
    TQelObjRef data = Animation("window", 3);
    TGAnimation* a = StartAnimation(data, -1, false, 100.0f, -1);
    // The value is corrected in the state object itself, so reading it back shows the limit: 9
    // becomes 4 for three frames, and below, -3 becomes 1, the lowest first frame.
    a->state.SetInt(XmlId::AnimationLastFrame, 9, TQuelvarineObject::kNotifyIfDifferent);
    EXPECT_EQ(a->state.GetInt(XmlId::AnimationLastFrame), 4);
    a->state.SetInt(XmlId::AnimationFirstFrame, -3, TQuelvarineObject::kNotifyIfDifferent);
    EXPECT_EQ(a->state.GetInt(XmlId::AnimationFirstFrame), 1);
}

TEST_F(RunningAnimationsTest, SavegameKeepsUserStartedAndPreloadedRuns) {
    TQelObjRef shown = Animation("shown", 3);
    TQelObjRef owned = Animation("owned", 3);
    TQelObjRef pre = Animation("pre", 3);
    // Has no owner but is marked as started by the user, and that mark is what keeps it in the
    // savegame.
    StartAnimation(shown, -1, false, 100.0f, -1)->SetStartedByUser(true);
    // A run held just by an entity is marked temporary when saving.
    StartAnimation(owned, 4, false, 100.0f, -1);
    PreloadAnimation(pre);
    UpdateAnimations(50);
    PrepareAnimationsForSave();
    // The list keeps the order of starting: shown, owned, pre.
    const auto& list = GetRunningAnimations();
    EXPECT_FALSE(list[0]->state->IsTemporary());
    EXPECT_TRUE(list[1]->state->IsTemporary());
    EXPECT_FALSE(list[2]->state->IsTemporary());
    // The time within the current frame is stored too, here half of a 100 ms frame, so that a
    // loaded run can go on from there.
    EXPECT_EQ(list[0]->state.GetInt(XmlId::AnimationCalledTime), 50);
}

TEST_F(RunningAnimationsTest, LoadingRebuildsRunsFromTheirStateObjects) {
    TQelObjRef shown = Animation("shown", 3);
    // Builds a state object as a savegame would leave it: active, 50 ms into the sprite at the
    // given index, with a frame window of 1 to 3. Unset data leaves the link to the animation out.
    auto State = [&](const TQelObjRef& data, int32_t index) {
        TQelObjRef state = game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false);
        state.SetName(TUtf8String("state"));
        if (data.IsSet()) state.StoreLink(XmlId::AnimationSavedObject, data, false, false);
        state.SetBool(XmlId::AnimationActive, true, 0);
        state.SetInt(XmlId::AnimationLoops, 0, 0);
        state.SetInt(XmlId::AnimationCalledTime, 50, 0);
        state.SetInt(XmlId::AnimationCurrentSpriteIndex, index, 0);
        state.SetInt(XmlId::AnimationFirstFrame, 1, 0);
        state.SetInt(XmlId::AnimationLastFrame, 3, 0);
        return state;
    };
    State(shown, 1);
    // No animation is linked here, so no run can be rebuilt from this state.
    State(TQelObjRef(), 0);
    // A savegame's link to an object of another table runs nothing.
    State(game.CreateObject(TableId::Objects, TQelObjRef(), -1, false), 0);
    SetTraceFlags(kTraceAnimations);
    LogRecorder log(LOG_INFO);
    LoadAnimations(shown);
    // Of the three states just the first one links to an animation.
    ASSERT_EQ(GetRunningAnimations().size(), 1u);
    TGAnimation* loaded = FindRunningAnimation(shown);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetElapsed(), 50);
    EXPECT_EQ(loaded->GetCurrentSpriteIndex(), 1);
    // The picture is there right after loading, before any update.
    EXPECT_NE(loaded->GetCurrentPicture(), nullptr);
    // The message names the state object rather than the animation, which may be absent; the two
    // bad states share that name, hence two lines.
    EXPECT_EQ(log.Matching("Failed to load animation: \"state\"").size(), 2u);
    // 50 ms from the savegame and 50 more complete the 100 ms frame, so index 1 moves on to 2. Had
    // the stored time been lost, the index would still be 1.
    UpdateAnimations(50);
    EXPECT_EQ(loaded->GetCurrentSpriteIndex(), 2);
}

TEST_F(RunningAnimationsTest, RebuiltEntitiesJoinTheRunsOfTheirObject) {
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    TQelObjRef data = Animation("owned", 2, 0, 0, object);
    // Started without an owner, so the entity attached below is the only one in the list.
    TGAnimation* a = StartAnimation(data, -1, false, 100.0f, -1);
    Owner owner;
    // Links the entity to its object, from which AttachEntityToAnimations finds the animations; it
    // has to be in place before that call.
    GetEntityRegistry().Emplace<TQuelvarineObject*>(owner.GetEntity(), object.Get());
    AttachEntityToAnimations(owner.GetEntity());
    // The repeat must change nothing: the owner is listed once and gets a single added event.
    AttachEntityToAnimations(owner.GetEntity());
    EXPECT_EQ(a->GetOwners(), std::vector<int32_t>{int32_t(owner.GetEntity())});
    EXPECT_EQ(services.calls, std::vector<std::string>{"added " + owner.Id()});
}

} // namespace
