// The character parts that wait for a runtime character: walks and turns.
#include <memory>

#include "runtime/characters/THCharacter.h"
#include "runtime/objects/RunningAnimations.h"
#include "tests/runtime/actionparts/ActionPartsFixture.h"

namespace {

// Puts a THCharacter on the scene for the hero's data, so that walks and turns take time and the
// parts waiting for them really hold their run. A test first gives the outfit its pictures with
// Animation, then calls Start, which sets the outfit and places the character, and then runs the
// parts. FramesUntilMarked advances animations, character and actions together until the run
// reaches its mark.
class RuntimeCharacterPartsTest : public ActionPartsTest {
protected:
    void SetUp() override {
        ActionPartsTest::SetUp();
        scene = New(TableId::Scenes, "Hall");
        hero = New(TableId::Characters, "Hero");
        outfit = New(TableId::Outfits, "Coat", hero, XmlId::CharacterOutfits);
        // Both lists start out empty, so a test decides with Animation which standing and walking
        // pictures the outfit has.
        outfit.SetLinks(XmlId::OutfitWalkAnimations, {}, false);
        outfit.SetLinks(XmlId::OutfitStandingAnimations, {}, false);
        outfit.SetInt(XmlId::OutfitCharacterSpeed, 200, 2);
        hero.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, false);
        hero.StoreLink(XmlId::CharacterScene, scene, false, false);
        hero.SetFloat(XmlId::CharacterSize, 100.0f, 2);
        hero.SetInt(XmlId::CharacterDirection, 0, 2);
        control.SetCurrentCharacter(hero);
        door = New(TableId::Objects, "Door", scene, XmlId::SceneObjects);
        door.SetPoint(XmlId::ObjectPosition, {300, 100}, 2);
    }
    void TearDown() override {
        // The character goes before the animations are deleted and before the base takes the game
        // down, so it is destroyed while what it was built on still exists.
        runtime.reset();
        DeleteAllAnimations();
        ActionPartsTest::TearDown();
    }
    // Needs the outfit from SetUp as its parent. The pause of 100 matches the 100 that
    // FramesUntilMarked passes on, so a picture lasts one frame there. The pictures share one
    // path, as these tests depend on their number and not on their content.
    TQelObjRef Animation(int32_t field, int32_t direction, int32_t frames, int32_t endDirection = -1) {
        const TQelObjRef animation = game.CreateObject(TableId::Animations, outfit, field, false);
        animation.SetInt(XmlId::AnimationPause, 100, 2);
        animation.SetInt(XmlId::AnimationDirection, direction, 2);
        animation.SetInt(XmlId::AnimationEndDirection, endDirection, 2);
        TSpriteList sprites(frames);
        for (int32_t i = 0; i < frames; ++i) sprites[i].SetPath(wxString(u"f.png"));
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 2);
        return animation;
    }
    // Calling this again replaces the character, and references from an earlier call are then no
    // longer valid. The direction comes from the hero's data, so a test that wants another one
    // must set it before the call.
    THCharacter& Start(const wxPoint& at) {
        runtime = std::make_unique<THCharacter>(hero, scene);
        runtime->SetOutfit(outfit);
        runtime->PlaceOnScene(scene, at, hero.GetInt(XmlId::CharacterDirection));
        return *runtime;
    }
    // Animations, the character, then the actions, as the main loop runs them; the number of
    // frames until the marker moved.
    int32_t FramesUntilMarked(int32_t limit) {
        const int32_t before = Marked();
        int32_t frames = 0;
        // The limit keeps a run that never goes on from looping for ever. A result below the limit
        // means that the marker did move.
        while (Marked() == before && frames < limit) {
            UpdateAnimations(100);
            runtime->Update(100);
            Step();
            ++frames;
        }
        return frames;
    }

    TQelObjRef scene, hero, outfit, door;
    std::unique_ptr<THCharacter> runtime;
};

TEST_F(RuntimeCharacterPartsTest, GotoWithWaitHoldsTheRunUntilTheCharacterArrives) {
    Animation(XmlId::OutfitStandingAnimations, 0, 1);
    THCharacter& walker = Start({100, 100});
    // CharacterGoto has its wait flag in number, while CharacterGotoXy, which needs number for x,
    // has it in alt2.
    Run({{CharacterGoto, 1, hero, 0, door}, Mark(1)});
    ASSERT_TRUE(walker.IsBusy());
    EXPECT_EQ(Marked(), 0);
    const int32_t frames = FramesUntilMarked(50);
    EXPECT_GT(frames, 1);
    // Staying below the limit shows that the run went on because the character arrived, not
    // because the loop gave up.
    EXPECT_LT(frames, 50);
    EXPECT_FALSE(walker.IsBusy());
    EXPECT_EQ(walker.GetPosition(), (wxPoint{300, 100}));

    // The mark runs in the same step although the walk back has just begun, which brings the
    // marker to 2.
    Run({{CharacterGotoXy, 100, hero, 100}, Mark(1)}); // without the wait flag
    EXPECT_TRUE(walker.IsBusy());
    EXPECT_EQ(Marked(), 2);
    // Holds a run for a walk that another run started, so the wait does not depend on which action
    // gave the order.
    Run({{WaitonCharacter, 0, hero}, Mark(1)});
    EXPECT_GT(FramesUntilMarked(50), 1);
    Run({{StopCharacter, 0, hero}});
}

// Placing parts put the character at their own point in the other scene, not at that scene's
// first object; a direction of -1 keeps the character's.
TEST_F(RuntimeCharacterPartsTest, PlacingIntoAnotherSceneKeepsThePartsPoint) {
    Animation(XmlId::OutfitStandingAnimations, 0, 1);
    const TQelObjRef garden = New(TableId::Scenes, "Garden");
    New(TableId::Objects, "Bench", garden, XmlId::SceneObjects).SetPoint(XmlId::ObjectPosition, {10, 20}, 2);
    const TQelObjRef gate = New(TableId::Objects, "Gate", garden, XmlId::SceneObjects);
    gate.SetPoint(XmlId::ObjectPosition, {300, 200}, 2);
    gate.SetPoint(XmlId::ObjectOffset, {5, 6}, 2);
    gate.SetInt(XmlId::ObjectDirection, 270, 2);
    const struct {
        // SetCharacterToPosition has x in number, y in alt, the scene in altLink and the direction
        // in alt2. The two parts that name the gate use its walk point, 300 + 5 and 200 + 6, and
        // ChangeScene has its direction 45 in alt.
        Part part;
        bool skip;
        wxPoint position;
        int32_t direction;
    } cases[] = {
        {{SetCharacterToPosition, 40, hero, 50, garden, 90}, false, {40, 50}, 90},
        {{SetCharacterToPosition, 40, hero, 50, garden, -1}, false, {40, 50}, 180},
        {{SetCharacterToObject, -1, {}, 0, gate}, false, {305, 206}, 270},
        {{ChangeScene, 0, gate, 45}, true, {305, 206}, 45},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since the case before may have turned the hero, and before
        // Start, which reads it. The case with -1 expects exactly this 180.
        hero.SetInt(XmlId::CharacterDirection, 180, 2);
        THCharacter& placed = Start({100, 100});
        TGAction* run = StartAction(Program({c.part}));
        run->suspended = false;
        TActionSkipState skipState;
        StepAction(*run, 16, c.skip, skipState);
        const std::string label = std::to_string(c.part.command) + (c.skip ? " skipped" : "");
        EXPECT_EQ(hero.GetLink(XmlId::CharacterScene), garden) << label;
        // The position is checked on the character and in the stored data, because a placing part
        // has to keep the two in step.
        EXPECT_EQ(placed.GetPosition(), c.position) << label;
        EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), c.position) << label;
        EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), c.direction) << label;
    }
}

TEST_F(RuntimeCharacterPartsTest, ChangeWaysystemSwitchesTheCharactersOfItsScene) {
    Animation(XmlId::OutfitStandingAnimations, 0, 1);
    THCharacter& walker = Start({100, 100});
    TQelObjRef street = New(TableId::Scenes, "Street");
    TQelObjRef elsewhere = New(TableId::WaySystems, "Paths", street, XmlId::SceneWaySystems);
    TQelObjRef ways = New(TableId::WaySystems, "Ways", scene, XmlId::SceneWaySystems);
    // Gives the hero a long walk without waiting, so that IsBusy shows whether a change of way
    // system touched the character.
    Run({{CharacterGotoXy, 400, hero, 100}});
    // The way system's parent decides which scene is changed: this one belongs to the street, so
    // the hall and the hero's walk are left alone.
    Run({{ChangeWaysystem, 0, elsewhere}});
    EXPECT_EQ(street.GetLink(XmlId::SceneCurrentWaySystem), elsewhere);
    EXPECT_TRUE(walker.IsBusy()); // not the hero's scene
    Run({{ChangeWaysystem, 0, ways}});
    EXPECT_EQ(scene.GetLink(XmlId::SceneCurrentWaySystem), ways);
    EXPECT_FALSE(walker.IsBusy()); // a new way system ends the walk
}

TEST_F(RuntimeCharacterPartsTest, AlignCharacterWaitsForTheTurnAnimation) {
    Animation(XmlId::OutfitStandingAnimations, 0, 1);
    Animation(XmlId::OutfitStandingAnimations, 270, 1);
    // Eight pictures cover a full turn, so each stands for 45 degrees.
    Animation(XmlId::OutfitTurnAnimations, 0, 8, 0);
    THCharacter& turner = Start({100, 100});
    Run({{AlignCharacter, 270}, Mark(1)});
    ASSERT_EQ(turner.GetState(), TGCharacter::kStatePlaying);
    // The data already has the final direction while the turn is still playing. Code that needs
    // the end of the turn must look at the state and not at the direction.
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 270);
    EXPECT_EQ(Marked(), 0);
    // From 0 to 270 the shorter way is 90 degrees, and 90 / 45 gives the two pictures, at one
    // picture per frame.
    EXPECT_EQ(FramesUntilMarked(20), 2); // two pictures of the turn, then the next part
    EXPECT_EQ(turner.GetState(), TGCharacter::kStateStanding);
}

} // namespace
