// The graphics table's animation queries against the running animation list: which run each
// kind of object names, the current frame picture, instances that lookups skip, drawing and
// skeleton calls on runs that are gone, slot attachments on a fake skeleton system, and the
// render hook that no object kind takes.
#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "graphics/bones/BonesSystem.h"
#include "lua/LuaObjectClass.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TBonesSkeleton.h"
#include "tests/platform/LogRecorder.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// Records the attachments set; one instance per started animation.
class SlotRecordingBones final : public BonesSystem {
public:
    void LoadFromMemory(const wxString&, const wxString&, const char*, size_t, const char*, size_t) override {
    }
    void LoadFromFiles(const std::vector<wxString>&) override {}
    void LoadSkeletonData(const char*, size_t, const char*, size_t) override {}
    std::vector<std::pair<int32_t, std::string>> GetAnimationList() override { return {}; }
    std::vector<std::string> GetAnimationNames(int32_t) override { return {}; }
    TRect GetBounds(int32_t) override { return TRect(); }
    float GetAnimationDuration(int32_t) override { return 1; }
    float GetInstanceDuration(int32_t) override { return 1; }
    int32_t StartAnimation(const std::string&, bool) override { return 0; }
    int32_t StartFileAnimation(const std::string&, const std::string&, bool) override { return 0; }
    void SetInstanceTime(int32_t, float, bool) override {}
    void MixInstance(int32_t, float) override {}
    void ApplyInstanceTime(int32_t, float) override {}
    void Draw(int32_t, const Matrix3&, float, float, float, float) override {}
    // The one call with an effect: each adds a "slot=attachment" text in call order, whatever
    // instance is playing.
    void SetAttachment(const std::string& slot, const std::string& attachment) override {
        attachments.push_back(slot + "=" + attachment);
    }
    void SetPosition(int32_t, float, float) override {}
    void SetScale(int32_t, float, float) override {}
    std::vector<std::string> attachments;
};

// A frame picture that has loaded as 4 x 3 pixels.
class AnimationFunctionsLoadedPicture final : public AnimationPicture {
public:
    // Copies the sprite, path, offset and pause included, and gives it a size without reading a
    // file. The size queries of the tests get their 4x3 from here.
    explicit AnimationFunctionsLoadedPicture(const TSprite& from) : sprite(from) { sprite.SetSize(4, 3); }
    const TSprite& GetSprite() const override { return sprite; }
    bool EnsureLoaded() override { return true; }
    void ReleaseTexture() override {}
    void QueueForLoading(int32_t) override {}
    TSprite sprite;
};

// Loaded frame pictures, and the one fake skeleton for every model.
class FakeMedia final : public AnimationMedia {
public:
    // The new picture belongs to the caller. It reports itself as loaded from the start, so no
    // test has to wait for a loader.
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return std::make_unique<AnimationFunctionsLoadedPicture>(sprite);
    }
    // No model animations are made here, which is why the matching release has nothing to free.
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&,
                                         int32_t) override {
        return nullptr;
    }
    void ReleaseModelAnimation(ModelAnimation*) override {}
    // Each call makes a new skeleton object, but all of them work on the one bones member, so a
    // test finds the attachments of every run in media.bones. The skeleton is given back through
    // ReleaseSkeleton, which deletes it.
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return new TBonesSkeleton(bones); }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override {
        return nullptr;
    }
    void ReleaseSkeleton(AnimationSkeleton* skeleton) override { delete skeleton; }
    SlotRecordingBones bones;
};

class AnimationFunctionsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        SetAnimationMedia(&media);
    }
    // The order matters: the runs go first, while the media that made their pictures and skeletons
    // is still installed. Then the global pointer to media is cleared before the fixture and its
    // member are destroyed.
    void TearDown() override {
        DeleteAllAnimations();
        SetAnimationMedia(nullptr);
        PlayerGameTest::TearDown();
    }
    // An animation of the given frames, each 100 ms, at offsets (i, 2 i).
    TQelObjRef Animation(const char* name, int32_t frames, TQelObjRef parent = TQelObjRef()) {
        // With a parent the animation is attached through the parent's animation field; without
        // one it belongs to nothing, and the field is -1.
        TQelObjRef data = game.CreateObject(TableId::Animations, parent,
                                            parent.IsSet() ? XmlId::ObjectAnimations : -1, false);
        data.SetName(TUtf8String(name));
        data.SetInt(XmlId::AnimationPause, 100, 0);
        // Zero frames are allowed and give an empty list: such an animation cannot start by
        // itself, but it can run on the skeleton of its parent's model.
        TSpriteList sprites(frames);
        for (int32_t i = 0; i < frames; ++i) {
            sprites[i].SetPath(wxString::Format(u"pics\\%s%d.png", Utf8CStringToWxString(name), i));
            sprites[i].SetPosition(wxPoint(i, 2 * i));
            // Path, offset and pause all differ from frame to frame, so an answer shows which
            // frame it came from: frame 1 has offset (1, 2) and pause 101.
            sprites[i].SetPause(100 + i);
        }
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        return data;
    }
    void SetGlobal(const char* name, const TQelObjRef& object) {
        PushLuaObject(state, object.Get());
        lua_setglobal(state, name);
    }

    FakeMedia media; // outlives the runs of TearDown
};

} // namespace

TEST_F(AnimationFunctionsTest, ActiveAndAnimationObjectsNameTheirRunAndItsCurrentPicture) {
    const TQelObjRef walk = Animation("walk", 3);
    TGAnimation* run = StartAnimation(walk, -1, false, 100, -1);
    ASSERT_NE(run, nullptr);
    // Moves the run from frame 0 to frame 1, so the expected pictures below are walk1 and not the
    // picture it started with.
    UpdateAnimations(100);
    SetGlobal("walk", walk);
    SetGlobal("active", run->state);
    // This one is never started; the queries on it further down must come back without a result.
    SetGlobal("other", Animation("other", 1));

    // The animation's data object and the active object of its run must give the same answers, so
    // every query is made through both.
    for (const char* object : {"walk", "active"}) {
        SCOPED_TRACE(object);
        const std::string call = std::string("(") + object + ")";
        EXPECT_EQ(Eval("graphics.getCurrentSprite" + call), "pics\\walk1.png");
        EXPECT_EQ(Eval("graphics.getCurrentSpritePath" + call), "pics\\walk1.png");
        // The sprite table gives its path with forward slashes, while the two queries above keep
        // the backslashes of the stored path.
        EXPECT_EQ(Eval("graphics.getSprite" + call + ".path"), "pics/walk1.png");
        // Joins three fields into one text: offset (1, 2 * 1) and pause 100 + 1 give "1,2 101".
        const std::string sprite = "local s = graphics.getSprite" + call +
                                   " return s.position.x .. ',' .. s.position.y .. ' ' .. s.pause";
        ASSERT_EQ(luaL_dostring(state, sprite.c_str()), LUA_OK);
        EXPECT_STREQ(lua_tostring(state, -1), "1,2 101");
        // The chunk was run directly and left its text on the stack, so it is cleared by hand
        // before the next query.
        lua_settop(state, 0);
        EXPECT_EQ(
            Eval("graphics.getAnimationSize" + call + ".x .. 'x' .. graphics.getAnimationSize" + call + ".y"),
            "4x3");
    }
    // Pictures without texture parts have no inner size; an animation that does not run names nothing.
    EXPECT_EQ(Eval("select('#', graphics.getAnimationInnerSize(walk))"), "0");
    // Zero results, not a nil, which select('#') would count as 1.
    EXPECT_EQ(Eval("select('#', graphics.getCurrentSprite(other))"), "0");
    EXPECT_EQ(Eval("select('#', graphics.getSprite(other))"), "0");
    // Given the animation itself, the query answers the same object.
    EXPECT_EQ(Eval("graphics.getCurrentAnimation(walk) == walk"), "true");
    EXPECT_EQ(Eval("select('#', graphics.getCharacterTextPosition(walk))"), "0");
}

TEST_F(AnimationFunctionsTest, ObjectArgumentsAreCheckedAndTheRenderHookAlwaysRefuses) {
    // All of these take an object as their first argument, so a plain number must be refused by
    // each with the same message.
    const std::vector<std::string> functions = {"getCurrentAnimation",
                                                "getCurrentSprite",
                                                "getCurrentSpritePath",
                                                "getSprite",
                                                "getAnimationSize",
                                                "getAnimationInnerSize",
                                                "getCharacterTextPosition",
                                                "instantiateAnimation",
                                                "drawAnimation",
                                                "setSpineTime",
                                                "setSpineSlot"};
    for (const std::string& name : functions) {
        SCOPED_TRACE(name);
        EXPECT_NE(Run("graphics." + name + "(5)").find("Quelvarine.TQuelvarineObject expected, got number"),
                  std::string::npos);
    }
    SetGlobal("walk", Animation("walk", 1));
    // The hook name is checked before the kind of object: walk is of a kind that is refused
    // anyway, yet a table in place of the name gives the string error.
    EXPECT_NE(Run("graphics.registerRenderHook(walk, {})").find("string expected"), std::string::npos);
    // With both arguments of the right type the kind of object decides. The whole message is
    // compared, including the chunk name and line that Lua puts before it.
    EXPECT_EQ(Run("graphics.registerRenderHook(walk, 'f')"),
              "[string \"graphics.registerRenderHook(walk, 'f')\"]:1: registerRenderHook: object type not "
              "supported, supports button, object");
}

TEST_F(AnimationFunctionsTest, InstancesRunApartFromLookupsAndFailuresAreLogged) {
    const TQelObjRef walk = Animation("walk", 2);
    SetGlobal("walk", walk);
    // Without frames and without a parent's model there is nothing to play, which makes the failed
    // start further down.
    SetGlobal("empty", Animation("empty", 0));
    // The 1 puts the copy on frame 1 at once, without any update, and the 50 becomes the size of
    // its active object; both are checked below.
    ASSERT_EQ(Run("copy = graphics.instantiateAnimation(walk, 1, 50)"), "ok");
    // A reference to the live list, not a copy: it changes with every start and removal, so
    // front() must not be used after the run is removed.
    const auto& runs = GetRunningAnimations();
    ASSERT_EQ(runs.size(), 1u);
    lua_getglobal(state, "copy");
    EXPECT_EQ(TQelObjRef(*CheckLuaObject(state, -1, true)), runs.front()->state);
    EXPECT_FLOAT_EQ(runs.front()->state.GetFloat(XmlId::AnimationSize), 50.0f);
    EXPECT_TRUE(runs.front()->instance);
    // The instance answers through its own object, never through the animation.
    EXPECT_EQ(Eval("graphics.getCurrentSprite(copy)"), "pics\\walk1.png");
    // The copy is the only run of walk, and looking up by the animation passes over instances, so
    // nothing is found.
    EXPECT_EQ(Eval("select('#', graphics.getCurrentSprite(walk))"), "0");

    // Recording starts after the successful calls. The three expected lines come, in order, from
    // the failed start, from drawing walk and from drawing the removed copy.
    LogRecorder log(LOG_ERROR);
    EXPECT_EQ(Eval("select('#', graphics.instantiateAnimation(empty))"), "0");
    // Drawing an animation that has no run of its own writes a log line but raises no Lua error,
    // so the script goes on.
    EXPECT_EQ(Run("graphics.drawAnimation(walk, 0.5)"), "ok");
    RemoveAnimation(*runs.front());
    // The Lua variable copy outlives the run, but its object is gone and logs as (-1,-1). Of the
    // two calls only the drawing logs; setSpineTime passes over the missing run in silence.
    EXPECT_EQ(Run("graphics.drawAnimation(copy); graphics.setSpineTime(copy, 2)"), "ok");
    const std::vector<std::string> lines = log.Lines();
    // An ASSERT, since the checks below index the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Can't start animation (9,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("graphics_drawAnimation: Animation (9,"), std::string::npos) << lines[1];
    // The run took its active object with it.
    EXPECT_NE(lines[2].find("graphics_drawAnimation: Animation (-1,-1) not found"), std::string::npos)
        << lines[2];
}

TEST_F(AnimationFunctionsTest, SkeletonTimeAndSlotsReachTheRunningSkeleton) {
    TQelObjRef owner = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    // The model path on the owner is what makes the skeleton: the animation has no frames, and the
    // fake media answers any model path with its one skeleton system.
    owner.SetPath(XmlId::ObjectModel, u"hero.json", 0);
    const TQelObjRef dance = Animation("dance", 0, owner);
    TGAnimation* run = StartAnimation(dance, -1, false, 100, -1);
    ASSERT_NE(run, nullptr);
    // Without a skeleton the slot calls below would have nothing to reach.
    ASSERT_TRUE(run->HasBonesAnimation());
    SetGlobal("dance", dance);
    SetGlobal("active", run->state);

    EXPECT_EQ(Run("graphics.setSpineTime(active, 1.25); graphics.setSpineSlot(active, 'hand', 'sword')"),
              "ok");
    // The script gives seconds and the run counts milliseconds: 1.25 becomes 1250.
    EXPECT_EQ(run->GetElapsed(), 1250);
    // Only the active animation object names the run here.
    EXPECT_EQ(Run("graphics.setSpineTime(dance, 3); graphics.setSpineSlot(dance, 'hand', 'axe')"), "ok");
    // A time of 3 set through the data object would have shown as 3000, and the axe as a second
    // attachment in the list below.
    EXPECT_EQ(run->GetElapsed(), 1250);
    EXPECT_EQ(media.bones.attachments, std::vector<std::string>{"hand=sword"});
    // A missing attachment name is an error, not a request to empty the slot.
    EXPECT_NE(Run("graphics.setSpineSlot(active, 'hand')").find("string expected"), std::string::npos);
}
