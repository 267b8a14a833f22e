/*
 * Drives a runtime character through its data object and checks what comes out: animation,
 * position, state and the calls it makes to the rest of the game. A test prepares game objects,
 * calls Start, then writes fields or links of the character object, to which the runtime character
 * reacts, and lets time pass with Frame. Calls that leave the character land as strings in
 * FakeCharacterServices, so their order can be compared. Tests that need picture sizes, models or
 * skeletons install FakeAnimationMedia themselves and delete the character and the animations
 * before it goes out of scope.
 */
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TEventHandlerInterface.h"
#include "runtime/characters/TCharacterInterface.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/THCharacter.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"

namespace {

// Stands in for the rest of the game. Requests are written to `calls` and not carried out: a scene
// change, for example, is recorded but the character stays where it is. Queries answer from the
// public fields, which a test may change between two frames.
struct FakeCharacterServices : TCharacterServices {
    // With -1 the character chooses its animation by direction. Another value is taken as the
    // index into the animation list, even when it lies outside that list.
    int32_t hookIndex = -1;
    std::vector<std::string> calls;
    int32_t CallAnimationIndexHook(const TQelObjRef&, int32_t, int32_t) override { return hookIndex; }
    bool IsCharacterTalking(const TQelObjRef&) override { return false; }
    bool IsIdle() override { return true; }
    void RunDestinationCommand(const TQelObjRef& target, uint32_t) override {
        calls.push_back("command " + wxString(target.GetName()).ToUtf8());
    }
    void CharacterMoved(const TQelObjRef&) override { calls.push_back("moved"); }
    void StartAction(const TQelObjRef& action) override { calls.push_back("action " + wxString(action.GetName()).ToUtf8()); }
    int32_t GetScreenWidth() override { return 800; }
    int32_t GetScrollX() override { return 0; }
    void PlayWalkingSound(const wxString& path, int32_t volume, int32_t balance) override {
        calls.push_back("play " + path.ToUtf8() + " " + std::to_string(volume) + " " + std::to_string(balance));
    }
    // Left out of `calls` on purpose of the comparisons: a walking sound appears there as one play
    // and one stop, however many frames lie between them.
    void UpdateWalkingSound(const wxString&, int32_t, int32_t) override {}
    void StopWalkingSound(const wxString& path) override { calls.push_back("stop " + path.ToUtf8()); }
    int32_t GetSoundPosition(int32_t) override { return soundPosition; }
    std::vector<TQelObjRef> GetActionAreasAt(const TQelObjRef&, const wxPoint& at) override {
        std::vector<TQelObjRef> inside;
        // The right edge is excluded, so areas that share an edge do not overlap: with 0 to 50 and
        // 50 to 100, x = 50 lies in the second one alone.
        for (const auto& [area, left, right] : areas)
            if (at.x >= left && at.x < right) inside.push_back(area);
        return inside;
    }
    void RaiseActionAreaEvent(int32_t kind, const TQelObjRef& area, const TQelObjRef&) override {
        calls.push_back((kind == 1 ? "entered " : "left ") + wxString(area.GetName()).ToUtf8());
    }
    std::vector<std::tuple<TQelObjRef, int32_t, int32_t>> areas; // area, x from, x to
    void MoveCharacterToScene(const TQelObjRef&, const TQelObjRef& scene, const wxPoint& at, int32_t direction) override {
        calls.push_back("move to " + wxString(scene.GetName()).ToUtf8() + " " + std::to_string(at.x) + "," +
                        std::to_string(at.y) + " " + std::to_string(direction));
    }
    void ShowCharacterText(const TQelObjRef&, const TQelObjRef& text, int32_t) override {
        calls.push_back("say " + wxString(text.GetName()).ToUtf8());
    }
    // Milliseconds into the spoken line. The talking test sets 600 to pass a timing at 0.5
    // seconds.
    int32_t soundPosition = 0;
    // With changingTo empty, no existing scene matches, which is the normal case of no scene
    // change under way.
    bool IsChangingToScene(const TQelObjRef& scene) override { return scene == changingTo; }
    void RefreshInterfaces() override { calls.push_back("refresh interfaces"); }
    void RefreshCommandState() override { calls.push_back("refresh commands"); }
    TQelObjRef changingTo;
};

// Keeps the ids of changed fields in the order of their notifications. The object listened to does
// not own it, so a recorder on the stack has to be removed before it goes out of scope.
struct FieldRecorder final : TEventHandlerInterface {
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject*) override { fields.push_back(fieldId); }
    std::vector<int32_t> fields;
};

// A runtime interface that records the item lists it is given.
struct ShownInterface final : TCharacterInterface {
    explicit ShownInterface(const TQelObjRef& object) : data(object) {}
    const TQelObjRef& GetDataObject() const override { return data; }
    void SetItems(const std::vector<TQelObjRef>& items) override { shown.push_back(items.size()); }
    TQelObjRef data;
    // The length of each list received, one entry per SetItems call, so repeated updates with the
    // same items can be told apart from a missing one.
    std::vector<size_t> shown;
};

// Models without graphics: every model animation has ten ticks.
struct FakeModelAnimation : ModelAnimation {
    // A speed of 0 or less falls back to 15, so callers get a positive speed back as long as the
    // value is a number.
    double GetDefaultSpeed(double speed) const override { return speed > 0 ? speed : 15; }
    int32_t GetAnimationLengthMs(double) const override { return 1000; }
    int32_t GetTickCount() const override { return 10; }
    bool IsCurrentAnimation() const override { return true; }
    void MakeCurrentAnimation() override {}
    wxPoint GetAnimationCenter() const override { return {0, 0}; }
    void* GetModelData() const override { return nullptr; }
};

struct FakeAnimationMedia : AnimationMedia {
    // Every picture loads as 40 x 80 pixels.
    struct LoadedPicture : AnimationPicture {
        TSprite sprite;
        const TSprite& GetSprite() const override { return sprite; }
        bool EnsureLoaded() override { return true; }
        void ReleaseTexture() override {}
        void QueueForLoading(int32_t) override {}
    };
    // The size is forced to 40 x 80 whatever the sprite says. No image file is read, so the paths
    // used in the tests need not exist.
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        auto picture = std::make_unique<LoadedPicture>();
        picture->sprite = sprite;
        picture->sprite.SetSize(40, 80);
        return picture;
    }
    // The animation is allocated here and handed over as a plain pointer; ReleaseModelAnimation is
    // the matching delete. Skeletons from LoadSkeletonFromFiles are paired with ReleaseSkeleton in
    // the same way.
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&, int32_t) override {
        return new FakeModelAnimation;
    }
    void ReleaseModelAnimation(ModelAnimation* animation) override { delete animation; }
    // Outfits with model files play on a skeleton whose every animation lasts a second.
    class OneSecondSkeleton : public AnimationSkeleton {
    public:
        int32_t StartAnimation(const std::string&, int32_t) override { return 0; }
        int32_t StartAnimationFromFile(const std::string&, const std::string&, int32_t) override { return 0; }
        double GetTrackDuration(int32_t) const override { return 1.0; }
        void FreeTrack(int32_t) override {}
        void SetTrackTime(int32_t, float, bool) override {}
        float GetTrackTime(int32_t) const override { return 0; }
        // Remembers the position, cut to whole pixels, because GetTrackBounds is computed from it.
        void PlaceTrack(int32_t, float x, float y, float, float) override { placed = {int32_t(x), int32_t(y)}; }
        void DrawTrack(int32_t, const Matrix3&, float, float, float, float) override {}
        // A figure of 30 x 60 whose feet stand where the skeleton is placed.
        TRect GetTrackBounds(int32_t) override { return TRect(placed.x - 15, placed.y - 60, 30, 60); }
        // Far off the screen until PlaceTrack is called. Bounds asked for too early would start at
        // -1015, -1060 and make a test fail visibly.
        wxPoint placed{-1000, -1000};
    };
    // Returns no skeleton, so a skeletal animation in these tests has to come through
    // LoadSkeletonFromFiles.
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return nullptr; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override {
        return new OneSecondSkeleton;
    }
    void ReleaseSkeleton(AnimationSkeleton* skeleton) override { delete skeleton; }
};

class TGCharacterTest : public ::testing::Test {
protected:
    // Builds a current scene and a character with one outfit, but no runtime character yet: a test
    // first adds its animations and settings and then calls Start. Size 100 and speed 200 are the
    // base for the distances below, 4 pixels per 20 ms.
    void SetUp() override {
        TCharacterServices::Install(&services);
        scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        // The character's scene has to be the current one, since a character off the current scene
        // loses its animation on the next update.
        game.GetGameObject().StoreLink(XmlId::GameCurrentScene, scene, false, false);
        character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        outfit = game.CreateObject(TableId::Outfits, character, XmlId::CharacterOutfits, false);
        // A new outfit comes with four directed animations without frames; these tests make their own.
        outfit.SetLinks(XmlId::OutfitWalkAnimations, {}, false);
        outfit.SetLinks(XmlId::OutfitStandingAnimations, {}, false);
        outfit.SetInt(XmlId::OutfitCharacterSpeed, 200, 2);
        // Walking then follows the step widths of the walk animation's frames. Without a walk
        // animation the character moves by time instead.
        outfit.SetBool(XmlId::OutfitSlideWalkAnimation, false, 2);
        character.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, false);
        character.SetFloat(XmlId::CharacterSize, 100.0f, 2);
        character.SetInt(XmlId::CharacterDirection, 0, 2);
    }
    // The character goes first, then the animations, and the services last, so that both can still
    // reach the services while they are being deleted.
    void TearDown() override {
        runtime.reset();
        DeleteAllAnimations();
        TCharacterServices::Install(nullptr);
    }

    // An animation of the outfit with frames of 100 ms each.
    TQelObjRef Animation(int32_t field, const char* name, int32_t direction, int32_t frames, int32_t endDirection = -1) {
        const TQelObjRef animation = game.CreateObject(TableId::Animations, outfit, field, false);
        animation.SetName(TUtf8String(name));
        animation.SetInt(XmlId::AnimationPause, 100, 2);
        animation.SetInt(XmlId::AnimationDirection, direction, 2);
        // For a turn animation, direction and end direction name the turn it shows, such as 0 to
        // 90. The default of -1 is for animations that are not turns.
        animation.SetInt(XmlId::AnimationEndDirection, endDirection, 2);
        TSpriteList sprites(frames);
        for (int32_t i = 0; i < frames; ++i) {
            sprites[i].SetPath(wxString(u"f.png"));
            // Sizes are stored with the sprites, so tests without installed media still have
            // frames to count and step through.
            sprites[i].SetSize(40, 80);
        }
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 2);
        return animation;
    }
    // A skeletal animation of the outfit, which then has a model file.
    TQelObjRef Skeletal(int32_t field, const char* name, int32_t direction) {
        // The model file list on the outfit is what makes it skeletal. It applies to the whole
        // outfit, so a test should not expect picture animations from it afterwards.
        outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String(wxString(u"gfx\\hero.json"))}, 0);
        const TQelObjRef animation = game.CreateObject(TableId::Animations, outfit, field, false);
        animation.SetName(TUtf8String(name));
        animation.SetString(XmlId::AnimationModelName, wxString(TUtf8String(name)), 2);
        animation.SetPath(XmlId::AnimationModelFile, u"gfx\\hero.json", 2);
        animation.SetInt(XmlId::AnimationDirection, direction, 2);
        return animation;
    }
    // Puts an object on the test scene. Its position is where a character sent to it ends up, and
    // its direction is the way the character faces on arrival.
    TQelObjRef Object(const char* name, const wxPoint& at, int32_t direction) {
        const TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        object.SetName(TUtf8String(name));
        object.SetPoint(XmlId::ObjectPosition, at, 2);
        object.SetInt(XmlId::ObjectDirection, direction, 2);
        return object;
    }
    // Creates the runtime character and puts it on the scene. Placing it already reports action
    // areas, so these must be set up before. A second call builds the new character before the old
    // one is deleted, and references returned earlier become invalid.
    THCharacter& Start(const wxPoint& at) {
        runtime = std::make_unique<THCharacter>(character, scene);
        runtime->SetOutfit(outfit);
        runtime->PlaceOnScene(scene, at, character.GetInt(XmlId::CharacterDirection));
        return *runtime;
    }
    // One frame: animations first, then the character, as the main loop runs them.
    void Frame(int32_t ms) {
        // The order matters: Update reacts to the frame the animation has just reached. With the
        // calls swapped, turns and frame steps would be noticed one frame late.
        UpdateAnimations(ms);
        runtime->Update(ms);
    }

    // Declared first and therefore destroyed last, after the references and the runtime character
    // that point into it.
    TQuelvarineGame game;
    FakeCharacterServices services;
    TQelObjRef scene, character, outfit;
    std::unique_ptr<THCharacter> runtime;
};

} // namespace

TEST_F(TGCharacterTest, StateAnimationFollowsTheDirection) {
    for (int32_t direction : {0, 90, 180, 270})
        Animation(XmlId::OutfitStandingAnimations, "stand", direction, 2);
    THCharacter& hero = Start({100, 100});
    ASSERT_NE(hero.GetCurrentAnimation(), nullptr);
    EXPECT_EQ(hero.GetAnimationKind(), TGCharacter::kStanding);
    EXPECT_EQ(character.GetInt(XmlId::CharacterAnimState), TGCharacter::kStanding);
    // Of the four directions, 90 is the nearest to 100. In these tests a direction or destination
    // that the running character should react to is written with a last argument of 1.
    character.SetInt(XmlId::CharacterDirection, 100, 1);
    EXPECT_EQ(hero.GetAnimationObject().GetInt(XmlId::AnimationDirection), 90);
    // A hook's index outside the list starts nothing: the animation shown stays.
    services.hookIndex = 5;
    EXPECT_EQ(hero.ChooseDirectionAnimation(0, TGCharacter::kStanding), 5);
    TGAnimation* shown = hero.GetCurrentAnimation();
    // By direction this would switch from the 90 animation to the 180 one. The hook's 5 is outside
    // the list of four, so the request is dropped and the same animation object stays.
    character.SetInt(XmlId::CharacterDirection, 200, 1);
    EXPECT_EQ(hero.GetCurrentAnimation(), shown);
    // Index 0 wins over the direction: 300 is nearest to 270, yet the first animation, with
    // direction 0, is shown.
    services.hookIndex = 0;
    character.SetInt(XmlId::CharacterDirection, 300, 1);
    EXPECT_EQ(hero.GetAnimationObject().GetInt(XmlId::AnimationDirection), 0);
}

// Eight pictures round the circle: turning from 0 to 270 goes the short way, backwards.
TEST_F(TGCharacterTest, RotationPicturesTurnTheShortWay) {
    Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    Animation(XmlId::OutfitStandingAnimations, "stand", 270, 1);
    // Starting and ending at 0 with eight frames marks a full circle of 45 degrees per picture, so
    // 270 is picture 6 and 315 is picture 7.
    const TQelObjRef rotation = Animation(XmlId::OutfitTurnAnimations, "rotate", 0, 8, 0);
    THCharacter& hero = Start({100, 100});
    character.SetInt(XmlId::CharacterDirection, 270, 1);
    ASSERT_EQ(hero.GetAnimationObject(), rotation);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStatePlaying);
    std::vector<int32_t> frames{hero.GetCurrentAnimation()->GetCurrentSpriteIndex()};
    // The bound of 10 ends the loop even if the turn never finishes.
    while (hero.GetState() == TGCharacter::kStatePlaying && frames.size() < 10) {
        UpdateAnimations(100);
        // Read before Update, which ends the turn and swaps in the standing animation; read after
        // it, the last entry would belong to that one.
        frames.push_back(hero.GetCurrentAnimation()->GetCurrentSpriteIndex());
        hero.Update(100);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 7, 6}));
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    EXPECT_EQ(hero.GetAnimationObject().GetInt(XmlId::AnimationDirection), 270);
}

TEST_F(TGCharacterTest, RandomAnimationsWaitTheirDelay) {
    Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    // Equal limits take the chance out of the delay: it is exactly 500 ms.
    outfit.SetInt(XmlId::OutfitRandomMinTime, 500, 2);
    outfit.SetInt(XmlId::OutfitRandomMaxTime, 500, 2);
    THCharacter& hero = Start({100, 100});
    hero.ResetRandomTimer();
    EXPECT_EQ(hero.GetRandomDelay(), 500);
    // No random animation fits: nothing starts and the timer starts over.
    for (int i = 0; i < 6; ++i) Frame(100);
    EXPECT_EQ(hero.GetAnimationKind(), TGCharacter::kStanding);
    // Direction -1 lets the animation fit whatever way the character faces.
    const TQelObjRef yawn = Animation(XmlId::OutfitRandomAnimations, "yawn", -1, 3);
    // These 600 ms run past the delay but not past the end of "yawn", whose three frames last 300
    // ms, so it is still showing when checked.
    for (int i = 0; i < 6; ++i) Frame(100);
    EXPECT_EQ(hero.GetAnimationObject(), yawn);
    EXPECT_EQ(character.GetInt(XmlId::CharacterAnimState), TGCharacter::kRandom);
}

// The outfit has no walk animation, so the distance comes from time: 200 pixels a second at size
// 50 is 100, and 20 ms of that is 2 pixels.
TEST_F(TGCharacterTest, TimeBasedWalkingMovesBySpeedSizeAndTime) {
    character.SetFloat(XmlId::CharacterSize, 50.0f, 2);
    THCharacter& hero = Start({0, 0});
    character.SetPoint(XmlId::CharacterDestination, {100, 0}, 1);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateWalking);
    Frame(20);
    EXPECT_EQ(hero.GetPosition(), wxPoint(2, 0));
    EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), wxPoint(2, 0));
    // Sixty frames would cover 120 pixels with only 98 left. The walk must end exactly on the
    // destination and not beyond it.
    for (int i = 0; i < 60; ++i) Frame(20);
    EXPECT_EQ(hero.GetPosition(), wxPoint(100, 0));
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterDestination), wxPoint(100, 0));
}

// A frame whose step is 0 keeps the character in place; the next frame change moves it by
// the step of the frame that was shown.
TEST_F(TGCharacterTest, StepWalkingMovesOncePerFrame) {
    const TQelObjRef walk = Animation(XmlId::OutfitWalkAnimations, "walk", 0, 3);
    walk.SetFloatList(XmlId::AnimationWalkSteps, {5.0f, 0.0f, 7.0f}, 2);
    THCharacter& hero = Start({0, 0});
    character.SetPoint(XmlId::CharacterDestination, {100, 0}, 1);
    ASSERT_EQ(hero.GetAnimationObject(), walk);
    std::vector<int32_t> xs;
    for (int i = 0; i < 4; ++i) {
        // Updating before the animation advances shows the first frame without a move. Time 0
        // proves that the frame change moves the character: 5 for frame 0, nothing for frame 1,
        // then 7 for frame 2 when the animation wraps round.
        hero.Update(0);
        xs.push_back(hero.GetPosition().x);
        UpdateAnimations(100);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 5, 5, 12}));
}

// The order of an object walk: reach the spot, play the turn from 0 to 90, then run the command
// and clear the destination link. At 20 pixels per 100 ms frame the 40 pixels take about two
// frames.
TEST_F(TGCharacterTest, WalkToAnObjectTurnsThenRunsItsCommand) {
    Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    Animation(XmlId::OutfitStandingAnimations, "stand", 90, 1);
    const TQelObjRef turn = Animation(XmlId::OutfitTurnAnimations, "turn", 0, 2, 90);
    const TQelObjRef door = Object("door", {40, 0}, 90);
    THCharacter& hero = Start({0, 0});
    character.StoreLink(XmlId::CharacterDestinationObject, door, false, true);
    ASSERT_EQ(hero.GetState(), TGCharacter::kStateWalking);
    for (int i = 0; i < 10 && hero.GetState() == TGCharacter::kStateWalking; ++i) Frame(100);
    EXPECT_EQ(hero.GetPosition(), wxPoint(40, 0));
    EXPECT_EQ(hero.GetAnimationObject(), turn);
    // The command must still be waiting while the turn plays. The message is evaluated when the
    // check fails, so calls[0] is not read from an empty list.
    EXPECT_TRUE(services.calls.empty()) << services.calls[0];
    for (int i = 0; i < 5 && hero.GetState() == TGCharacter::kStatePlaying; ++i) Frame(100);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"command door"}));
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    EXPECT_EQ(character.GetInt(XmlId::CharacterDirection), 90);
    EXPECT_FALSE(character.GetLink(XmlId::CharacterDestinationObject).IsSet());
}

TEST_F(TGCharacterTest, DestinationsThatNeedNoWalk) {
    THCharacter& hero = Start({10, 10});
    // A destination equal to the position must not start a walk, which would have no distance to
    // cover.
    character.SetPoint(XmlId::CharacterDestination, {10, 10}, 0);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    // Beyond a wall with no way point to go round it: the character stays.
    const TQelObjRef way = game.CreateObject(TableId::WaySystems, scene, XmlId::SceneWaySystems, false);
    way.SetPointList(XmlId::WaySystemBorder, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 2);
    // The border is the square from 0 to 100, so x = 300 lies outside it.
    hero.SetWaySystem(way);
    character.SetPoint(XmlId::CharacterDestination, {300, 10}, 1);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    // The refused target is replaced by the character's own position, so that no later update
    // heads for it. The refused point can be read from GetLastUnreachable, a static that is shared
    // by all characters.
    EXPECT_EQ(character.GetPoint(XmlId::CharacterDestination), wxPoint(10, 10));
    EXPECT_EQ(TGCharacter::GetLastUnreachable(), wxPoint(300, 10));
}

// A skeletal animation stops only for its own kind (or for all); a walk still replaces a
// skeletal idle, and the idle comes back when the walk ends.
TEST_F(TGCharacterTest, SkeletalAnimationsStopOnlyForTheirOwnKind) {
    FakeAnimationMedia media;
    // The media is a local of this test, and the skeletons are released through it. That is why
    // the test ends by deleting the character and the animations and then uninstalling the media,
    // instead of leaving this to TearDown.
    SetAnimationMedia(&media);
    const TQelObjRef idle = Skeletal(XmlId::OutfitStandingAnimations, "idle", 0);
    const TQelObjRef walk = Skeletal(XmlId::OutfitWalkAnimations, "walk", 0);
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, true, 2); // a skeleton has no frames to step by
    THCharacter& hero = Start({400, 0});
    ASSERT_NE(hero.GetCurrentAnimation(), nullptr);
    EXPECT_TRUE(hero.GetCurrentAnimation()->HasBonesAnimation());
    EXPECT_EQ(hero.GetAnimationObject(), idle);
    // Standing is showing, so a request to stop talking has to leave both the animation and the
    // stored state alone.
    hero.StopCharacterAnimation(TGCharacter::kTalk);
    EXPECT_EQ(hero.GetAnimationObject(), idle);
    EXPECT_EQ(character.GetInt(XmlId::CharacterAnimState), TGCharacter::kStanding);

    character.SetPoint(XmlId::CharacterDestination, {430, 0}, 1);
    Frame(20);
    EXPECT_EQ(hero.GetAnimationObject(), walk);
    EXPECT_EQ(hero.GetAnimationKind(), TGCharacter::kWalk);
    // The 30 pixels take eight frames at 4 pixels each; 20 is a bound against a walk that does not
    // end. The extra frame after the loop gives the idle time to return.
    for (int i = 0; i < 20 && hero.GetState() == TGCharacter::kStateWalking; ++i) Frame(20);
    Frame(20);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    EXPECT_EQ(hero.GetAnimationObject(), idle);

    // This time the kind matches. The state drops to 0 and stays there until UpdateAnimationState
    // chooses the idle again.
    hero.StopCharacterAnimation(TGCharacter::kStanding);
    EXPECT_EQ(hero.GetCurrentAnimation(), nullptr);
    EXPECT_EQ(character.GetInt(XmlId::CharacterAnimState), 0);
    hero.UpdateAnimationState();
    EXPECT_EQ(hero.GetAnimationObject(), idle);
    // Kind 0 stands for all kinds.
    hero.StopCharacterAnimation(0);
    EXPECT_EQ(hero.GetCurrentAnimation(), nullptr);
    runtime.reset();
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

TEST_F(TGCharacterTest, WalkingSoundPlaysWhileWalking) {
    character.SetFloat(XmlId::CharacterSize, 50.0f, 2);
    THCharacter& hero = Start({400, 0});
    character.SetPath(XmlId::CharacterWalkingSound, u"steps.ogg", 1);
    // Ten pixels at 2 per frame are five frames, so the eleven frames below cover the walk and its
    // end.
    character.SetPoint(XmlId::CharacterDestination, {410, 0}, 1);
    Frame(20);
    EXPECT_TRUE(hero.IsWalkingSoundPlaying());
    for (int i = 0; i < 10; ++i) Frame(20);
    EXPECT_FALSE(hero.IsWalkingSoundPlaying());
    // Size 50 gives -6, and x = 402 of 800 is close enough to the middle for balance 0.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"play steps.ogg -6 0", "stop steps.ogg"}));
}

// A scene that a walking character leaves stops its sound; attached again, it plays again.
TEST_F(TGCharacterTest, TheWalkingSoundStopsAndResumesFromOutside) {
    THCharacter& hero = Start({400, 0});
    character.SetPath(XmlId::CharacterWalkingSound, u"steps.ogg", 1);
    // A hundred pixels away, so the character is still walking after one frame; otherwise
    // UpdateWalkingSound would have nothing to resume.
    character.SetPoint(XmlId::CharacterDestination, {500, 0}, 1);
    Frame(20);
    hero.StopWalkingSound();
    hero.StopWalkingSound();
    EXPECT_FALSE(hero.IsWalkingSoundPlaying());
    hero.UpdateWalkingSound();
    EXPECT_TRUE(hero.IsWalkingSoundPlaying());
    ASSERT_EQ(services.calls.size(), 3u) << "a stopped sound is not stopped twice";
    EXPECT_EQ(services.calls[1], "stop steps.ogg");
    // Compares the beginning alone, since volume and balance follow from size and position and are
    // checked elsewhere.
    EXPECT_EQ(services.calls[2].rfind("play steps.ogg", 0), 0u);
}

TEST_F(TGCharacterTest, FollowersStopWithinReach) {
    // The reach that IsNear uses when its second argument is true. With false it uses the action
    // distance instead.
    character.SetInt(XmlId::CharacterFollowReachDistance, 40, 2);
    THCharacter& hero = Start({0, 0});
    const TQelObjRef friendObject = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    friendObject.SetFloat(XmlId::CharacterSize, 100.0f, 2);
    THCharacter buddy(friendObject, scene);
    buddy.PlaceOnScene(scene, {200, 0}, -1);
    EXPECT_FALSE(hero.IsNear(buddy, true));
    character.StoreLink(XmlId::CharacterFollowCharacter, friendObject, false, true);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateWalking);
    // At 4 pixels a frame, the 160 pixels to the edge of the reach take 40 frames, well inside the
    // bound of 100.
    for (int i = 0; i < 100 && hero.GetState() == TGCharacter::kStateWalking; ++i) Frame(20);
    EXPECT_TRUE(hero.IsNear(buddy, true));
    EXPECT_GE(hero.GetPosition().x, 160);
    // The follower has to stop short of the other character, not on top of it.
    EXPECT_LT(hero.GetPosition().x, 200);
    // On another scene nobody is near.
    const TQelObjRef elsewhere = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    // The very same coordinates, but on another scene: the distance of 0 must not count.
    buddy.PlaceOnScene(elsewhere, hero.GetPosition(), -1);
    EXPECT_FALSE(hero.IsNear(buddy, true));
}

// A 3D model turns by easing its direction; a turn speed of 0 or less turns at once.
TEST_F(TGCharacterTest, ModelsTurnByEasing) {
    FakeAnimationMedia media;
    SetAnimationMedia(&media);
    // The model path makes this a 3D outfit, which needs no turn pictures: the turn animation
    // below has no frames and the direction itself is changed step by step.
    outfit.SetPath(XmlId::OutfitModel, u"hero.x", 2);
    Animation(XmlId::OutfitTurnAnimations, "spin", 0, 0, 0);
    for (int32_t speed : {0, -5, 100}) {
        outfit.SetInt(XmlId::OutfitModelTurnSpeed, speed, 2);
        // Resets the direction left by the previous round before Start reads it. Start then
        // replaces that round's character, so `hero` is valid within one round.
        character.SetInt(XmlId::CharacterDirection, 0, 2);
        THCharacter& hero = Start({0, 0});
        character.SetInt(XmlId::CharacterDirection, 180, 1);
        ASSERT_EQ(hero.GetState(), TGCharacter::kStatePlaying) << speed;
        Frame(450);
        if (speed <= 0) {
            EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding) << speed;
            continue;
        }
        // Half of 900 ms: half way round.
        EXPECT_EQ(hero.GetState(), TGCharacter::kStatePlaying);
        // The easing is symmetric, so half the time is half the angle; the tolerance of 1 allows
        // for rounding.
        EXPECT_NEAR(hero.GetDirection(), 90, 1);
        Frame(450);
        EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
        EXPECT_EQ(hero.GetDirection(), 180);
    }
    runtime.reset();
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

TEST_F(TGCharacterTest, ControllerWalkingStaysInTheArea) {
    const TQelObjRef way = game.CreateObject(TableId::WaySystems, scene, XmlId::SceneWaySystems, false);
    way.SetPointList(XmlId::WaySystemBorder, {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 2);
    scene.StoreLink(XmlId::SceneCurrentWaySystem, way, false, false);
    THCharacter& hero = Start({100, 100});
    hero.WalkWithController({0, 32767});
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateWalking);
    // The step is a fifteenth of the speed: 200 / 15 is 13 pixels down from 100.
    EXPECT_EQ(character.GetPoint(XmlId::CharacterDestination), wxPoint(100, 113));
    // Pushed against the bottom edge: a reachable point beside it, or standing still.
    hero.PlaceOnScene(scene, {100, 197}, -1);
    // A full step would end at 197 + 13 = 210, below the border at 200. Which point is chosen
    // instead is left open; it just has to stay inside.
    hero.WalkWithController({0, 32767});
    const wxPoint target = character.GetPoint(XmlId::CharacterDestination);
    EXPECT_LE(target.y, 200);
}

TEST_F(TGCharacterTest, TalkingFollowsTheSpeechTimings) {
    Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    const TQelObjRef talk = Animation(XmlId::OutfitTalkAnimations, "talk", 0, 5);
    THCharacter& hero = Start({0, 0});
    // Each timing is a time in seconds and a picture counted from 0.
    hero.StartTalking({{0.0f, 2}, {0.5f, 4}}, 7);
    ASSERT_EQ(hero.GetAnimationObject(), talk);
    EXPECT_EQ(character.GetInt(XmlId::CharacterState), TGCharacter::kStateTalking);
    const TQelObjRef run = hero.GetCurrentAnimation()->state;
    // Frame fields count from 1, so picture 2 is stored as frame 3.
    EXPECT_EQ(run.GetInt(XmlId::AnimationFirstFrame), 3);
    services.soundPosition = 600;
    // At 600 ms the timing at 0.5 seconds is in force. First and last frame are both set to 5,
    // which holds the mouth on picture 4 until the next timing.
    hero.Update(20);
    EXPECT_EQ(run.GetInt(XmlId::AnimationFirstFrame), 5);
    EXPECT_EQ(run.GetInt(XmlId::AnimationLastFrame), 5);
    EXPECT_EQ(hero.GetCurrentAnimation()->GetCurrentSpriteIndex(), 4);
    hero.FinishTalking();
    EXPECT_EQ(hero.GetAnimationKind(), TGCharacter::kStanding);
    // A line that ends while its speaker walks leaves him walking.
    const TQelObjRef way = game.CreateObject(TableId::WaySystems, scene, XmlId::SceneWaySystems, false);
    way.SetPointList(XmlId::WaySystemBorder, {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 2);
    scene.StoreLink(XmlId::SceneCurrentWaySystem, way, false, false);
    hero.PlaceOnScene(scene, {100, 100}, -1);
    // The walk begins after the speech, so the next FinishTalking must not force the standing
    // state on it.
    hero.WalkWithController({0, 32767});
    ASSERT_EQ(hero.GetState(), TGCharacter::kStateWalking);
    hero.FinishTalking();
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateWalking);
    hero.StopWalking();
    // Without a talk animation for the direction the character stands.
    outfit.SetLinks(XmlId::OutfitTalkAnimations, {}, false);
    // Taking the outfit off first makes the second call a real change of outfit instead of a
    // repeat, now that its talk list is empty.
    hero.SetOutfit(TQelObjRef());
    hero.SetOutfit(outfit);
    hero.StartTalking({}, -1);
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
}

TEST_F(TGCharacterTest, CommentsByCommandWithADefault) {
    const TQelObjRef set =
        game.CreateObject(TableId::CommentSets, character, XmlId::CharacterCommentSets, false);
    const TQelObjRef look = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
    const TQelObjRef use = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
    // Adds one entry to the set. Without a command the entry serves as the default.
    const auto entry = [&](const TQelObjRef& command, const char* text) {
        const TQelObjRef e =
            game.CreateObject(TableId::CommentSetEntries, set, XmlId::CommentSetEntries, false);
        if (command.IsSet()) e.StoreLink(XmlId::CommentSetEntryCommand, command, false, false);
        // The text object comes with the new entry, so it is named here and not created.
        e.GetLink(XmlId::CommentSetEntryText).SetName(TUtf8String(text));
    };
    // The default is stored first on purpose of the lookup: a search that took the first usable
    // entry would answer "huh" for `look` as well.
    entry(TQelObjRef(), "huh");
    entry(look, "nice");
    THCharacter& hero = Start({0, 0});
    character.StoreLink(XmlId::CharacterCurrentCommentSet, set, false, true);
    hero.SayComment(look);
    // No entry belongs to `use`, so the default speaks.
    hero.SayComment(use);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"say nice", "say huh"}));
}

// Leaving one area and entering another in one step: the left event comes first; each area's
// actions run for their own kind of event.
TEST_F(TGCharacterTest, ActionAreasReportLeavingBeforeEntering) {
    // Creates an area with one linked action and tells the fake services its x range. The
    // character learns where the area lies from that range, not from the area object.
    const auto area = [&](const char* name, int32_t from, int32_t to, const char* onEnter) {
        const TQelObjRef a = game.CreateObject(TableId::ActionAreas, scene, XmlId::SceneActionAreas, false);
        a.SetName(TUtf8String(name));
        const TQelObjRef entry = game.CreateObject(TableId::AreaActions, a, XmlId::ActionAreaActions, false);
        entry.SetBool(XmlId::AreaActionConditionNegate, false, 2);
        const TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        action.SetName(TUtf8String(onEnter));
        action.SetInt(XmlId::ActionExecutionType, 29, 2);
        entry.StoreLink(XmlId::AreaActionAction, action, false, false);
        services.areas.push_back({a, from, to});
    };
    area("porch", 0, 50, "greet");
    area("hall", 50, 100, "echo");
    // x = 40 lies in the porch, so placing the character already counts as entering it.
    Start({40, 0});
    EXPECT_EQ(services.calls, (std::vector<std::string>{"entered porch", "action greet"}));
    services.calls.clear();
    character.SetPoint(XmlId::CharacterPosition, {60, 0}, 1);
    // The single write takes the character across the shared edge at 50. "greet" is missing
    // because leaving the porch does not run an action meant for entering.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"moved", "left porch", "entered hall", "action echo"}));
}

TEST_F(TGCharacterTest, SceneChangesAreLeftToTheSceneCode) {
    const TQelObjRef cellar = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    cellar.SetName(TUtf8String("cellar"));
    Start({30, 40});
    // The character puts its scene link back and passes the request on. With no object on the
    // cellar, its own position 30,40 is sent along.
    character.StoreLink(XmlId::CharacterScene, cellar, false, true);
    EXPECT_EQ(character.GetLink(XmlId::CharacterScene), scene);
    const TQelObjRef stairs = game.CreateObject(TableId::Objects, cellar, XmlId::SceneObjects, false);
    stairs.SetPoint(XmlId::ObjectPosition, {5, 6}, 2);
    // Because the link was put back, storing the cellar again is a new change. The cellar now has
    // an object, whose position 5,6 is used as the arrival point.
    character.StoreLink(XmlId::CharacterScene, cellar, false, true);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"move to cellar 30,40 0", "move to cellar 5,6 0"}));
}

TEST_F(TGCharacterTest, CompletedWalksEndAtOnceFacingTheObject) {
    const TQelObjRef chest = Object("chest", {300, 0}, 180);
    THCharacter& hero = Start({0, 0});
    character.StoreLink(XmlId::CharacterDestinationObject, chest, false, true);
    Frame(20);
    // Called 4 pixels into a walk of 300. It jumps to the end, takes the object's direction of 180
    // without waiting for a turn, and clears the link as a finished walk does.
    hero.ArriveAtDestination();
    EXPECT_EQ(hero.GetPosition(), wxPoint(300, 0));
    EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), wxPoint(300, 0));
    EXPECT_EQ(hero.GetState(), TGCharacter::kStateStanding);
    EXPECT_EQ(character.GetInt(XmlId::CharacterDirection), 180);
    EXPECT_FALSE(character.GetLink(XmlId::CharacterDestinationObject).IsSet());
}

// Out of reach, a follower heads for the followed character's position again once a second.
TEST_F(TGCharacterTest, FollowersRetargetOncePerSecond) {
    character.SetInt(XmlId::CharacterFollowReachDistance, 10, 2);
    // Slow enough to stay out of reach: ten frames of 100 ms cover 50 pixels of the 200.
    outfit.SetInt(XmlId::OutfitCharacterSpeed, 50, 2);
    Start({0, 0});
    const TQelObjRef friendObject = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    friendObject.SetFloat(XmlId::CharacterSize, 100.0f, 2);
    THCharacter buddy(friendObject, scene);
    buddy.PlaceOnScene(scene, {200, 0}, -1);
    character.StoreLink(XmlId::CharacterFollowCharacter, friendObject, false, true);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterDestination), wxPoint(200, 0));
    buddy.PlaceOnScene(scene, {200, 100}, -1);
    // 900 ms are not enough, so the old target still stands although the other character has
    // moved. The tenth frame completes the second.
    for (int i = 0; i < 9; ++i) Frame(100);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterDestination), wxPoint(200, 0));
    Frame(100);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterDestination), wxPoint(200, 100));
}

TEST_F(TGCharacterTest, TextPositionOfASkeletonIsItsBoundsPosedWhereTheCharacterStands) {
    FakeAnimationMedia media;
    SetAnimationMedia(&media);
    Skeletal(XmlId::OutfitStandingAnimations, "idle", 0);
    THCharacter& hero = Start({100, 200});
    ASSERT_TRUE(hero.GetCurrentAnimation() && hero.GetCurrentAnimation()->HasBonesAnimation());
    // Nothing has drawn the skeleton yet; asking for the text place poses it.
    const TRect bounds = hero.GetTextPosition();
    // The feet are at 100,200, so the 30 x 60 figure starts at 100 - 15 = 85 and 200 - 60 = 140.
    EXPECT_EQ((std::vector<int32_t>{bounds.x, bounds.y, bounds.width, bounds.height}),
              (std::vector<int32_t>{85, 140, 30, 60}));
    runtime.reset();
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

TEST_F(TGCharacterTest, TextPositionIsTheScaledFrame) {
    FakeAnimationMedia media;
    SetAnimationMedia(&media);
    character.SetFloat(XmlId::CharacterSize, 50.0f, 2);
    const TQelObjRef stand = Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    stand.SetPoint(XmlId::AnimationCenter, {20, 80}, 2);
    THCharacter& hero = Start({100, 100});
    const TRect frame = hero.GetTextPosition();
    // At half size the 40 x 80 picture is 20 x 40 and its centre 20,80 becomes 10,40. Taken from
    // the position 100,100 this leaves 90,60.
    EXPECT_EQ((std::vector<int32_t>{frame.x, frame.y, frame.width, frame.height}), (std::vector<int32_t>{90, 60, 20, 40}));
    hero.StopAllAnimations();
    // Without an animation there is no frame to measure, which callers can recognise by the width
    // of 0.
    EXPECT_EQ(hero.GetTextPosition().width, 0);
    runtime.reset();
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

// The action distance: one and a half frame widths, 50 without a frame, or exactly the
// character's action spot when it has one.
TEST_F(TGCharacterTest, ActionDistance) {
    FakeAnimationMedia media;
    SetAnimationMedia(&media);
    Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    THCharacter& host = Start({100, 100});
    const TQelObjRef guestObject = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    THCharacter guest(guestObject, scene);
    struct Case {
        wxPoint at;
        bool near;
    };
    // One and a half times the width of 40 is 60, and the limit itself still counts. The last case
    // is 30 off on both axes, about 42 in a straight line.
    for (const Case& c : {Case{{160, 100}, true}, Case{{161, 100}, false}, Case{{130, 130}, true}}) {
        guest.PlaceOnScene(scene, c.at, -1);
        EXPECT_EQ(host.IsNear(guest, false), c.near) << c.at.x;
    }
    host.StopAllAnimations();
    // 51 pixels away, one more than the 50 that apply without a frame.
    guest.PlaceOnScene(scene, {151, 100}, -1);
    EXPECT_FALSE(host.IsNear(guest, false));
    character.SetPoint(XmlId::CharacterActionDestPosition, {151, 100}, 2);
    EXPECT_TRUE(host.IsNear(guest, false));
    guest.PlaceOnScene(scene, {150, 100}, -1);
    // 50 pixels would be near enough by distance, but once an action spot is set, a guest one
    // pixel beside it is not near.
    EXPECT_FALSE(host.IsNear(guest, false));
    runtime.reset();
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

// Off the current scene a character stops its animation, unless the game is changing to its scene.
TEST_F(TGCharacterTest, CharactersOffTheSceneStopTheirAnimations) {
    Animation(XmlId::OutfitStandingAnimations, "stand", 0, 1);
    THCharacter& hero = Start({0, 0});
    ASSERT_NE(hero.GetCurrentAnimation(), nullptr);
    const TQelObjRef other = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    game.GetGameObject().StoreLink(XmlId::GameCurrentScene, other, false, false);
    services.changingTo = scene;
    // The current scene is already another one, yet the animation has to survive this update,
    // because the game is on its way to the character's scene.
    hero.Update(20);
    EXPECT_NE(hero.GetCurrentAnimation(), nullptr);
    services.changingTo = TQelObjRef();
    hero.Update(20);
    EXPECT_EQ(hero.GetCurrentAnimation(), nullptr);
    // The render component has to go together with the animation, or the entity would keep
    // pointing at one that no longer plays.
    EXPECT_FALSE(GetEntityRegistry().Has<RAnimation>(hero.GetEntity()));
}

TEST_F(TGCharacterTest, InterfacesShowTheCurrentCharactersItems) {
    const TQelObjRef inventory = game.CreateObject(TableId::Interfaces, TQelObjRef(), -1, false);
    const TQelObjRef verbs = game.CreateObject(TableId::Interfaces, TQelObjRef(), -1, false);
    const TQelObjRef unbuilt = game.CreateObject(TableId::Interfaces, TQelObjRef(), -1, false);
    const TQelObjRef use = game.CreateObject(TableId::Buttons, verbs, XmlId::InterfaceButtons, false);
    // Built before the character receives its interface list, which is matched to existing runtime
    // interfaces. `unbuilt` gets none and is skipped.
    ShownInterface shownInventory(inventory), shownVerbs(verbs);
    verbs.StoreLink(XmlId::InterfaceActiveCommand, use, false, false);
    const TQelObjRef key = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    FieldRecorder verbsListener;
    verbs.AddListener(&verbsListener, false);
    THCharacter& hero = Start({100, 100});

    // Another character only learns its interfaces.
    character.SetLinks(XmlId::CharacterInterfaces, {unbuilt, inventory}, true);
    EXPECT_EQ(hero.GetInterfaces(), std::vector<TCharacterInterface*>{&shownInventory});
    EXPECT_TRUE(services.calls.empty());
    character.AddLink(XmlId::CharacterItems, key, true);
    // The character is not the current one yet, so its new item must not appear in an interface.
    EXPECT_TRUE(shownInventory.shown.empty());

    // The current character's interfaces are shown and one of their commands becomes active.
    game.GetGameObject().StoreLink(XmlId::GameCurrentCharacter, character, false, false);
    character.SetLinks(XmlId::CharacterInterfaces, {inventory, verbs}, true);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"refresh interfaces", "refresh commands"}));
    // Stored again, with notification.
    EXPECT_EQ(verbsListener.fields, std::vector<int32_t>{XmlId::InterfaceActiveCommand});
    EXPECT_EQ(verbs.GetLink(XmlId::InterfaceActiveCommand), use);
    character.SetLinks(XmlId::CharacterItems, {}, true);
    EXPECT_EQ(shownInventory.shown, std::vector<size_t>{0});
    EXPECT_EQ(shownVerbs.shown, std::vector<size_t>{0});
    character.AddLink(XmlId::CharacterItems, key, true);
    hero.Restore();
    // 0 for the emptied list, 1 for the added key and 1 more from Restore, which shows the items
    // again although they did not change.
    EXPECT_EQ(shownInventory.shown, (std::vector<size_t>{0, 1, 1}));
    // The recorder is a local, while the object lives on until the fixture is destroyed.
    verbs.RemoveListener(&verbsListener);
}
