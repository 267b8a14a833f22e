// What running characters ask of the player: the animation-index hook in Lua, the action areas
// under a position, and scene moves of the current and of other characters.
#include <lua.hpp>

#include <cstdlib>
#include <fstream>

#include "audio/bus/SoundFileCache.h"
#include "audio/sound/TSoundFFMPEG.h"

#include "data/model/TQuelvarineObject.h"
#include "lua/LuaState.h"
#include "lua/ScriptHookNames.h"
#include "player/game/TPlayerCharacterServices.h"
#include "player/script/PlayerCommands.h"
#include "script/commands/CommandSystem.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/TempFolder.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

constexpr int32_t kPlayerCharacterServicesQuiet = TQuelvarineObject::kQuietIfDifferent;

class PlayerCharacterServicesTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The commands come first because the tests use the Lua state and its Characters table.
        // Two scenes and two characters follow, both characters starting in the hall, and only the
        // hero is current.
        RegisterPlayerCommands(&game, u"", u"");
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        garden = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        cat = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.StoreLink(XmlId::CharacterScene, hall, false, false);
        cat.StoreLink(XmlId::CharacterScene, hall, false, false);
        control.SetCurrentCharacter(hero);
    }
    void TearDown() override {
        // The hook name is set by a test and not by SetUp, so it is emptied here while the command
        // system is still up.
        SetScriptHookFunction(kGetCharacterAnimationIndexHook, u"");
        ShutdownCommandSystem();
        ControlTest::TearDown();
    }
    // Adds an action area with this outline to the hall; the garden never gets one.
    TQelObjRef Area(const TPointList& polygon) {
        const TQelObjRef area = game.CreateObject(TableId::ActionAreas, hall, XmlId::SceneActionAreas, false);
        area.SetPointList(XmlId::ActionAreaPolygon, polygon, kPlayerCharacterServicesQuiet);
        return area;
    }

    // Building this object also installs it as the global character services, which the first test
    // checks. The null pointer stands in the place of the sound system, so only the walking sound
    // test, which builds its own services, has one.
    TPlayerCharacterServices services{control, nullptr};
    TQelObjRef hall, garden, hero, cat;
};

} // namespace

TEST_F(PlayerCharacterServicesTest, TheAnimationIndexHookAnswersOrLeavesTheChoiceToTheEngine) {
    EXPECT_EQ(TCharacterServices::Get(), &services);
    EXPECT_EQ(services.CallAnimationIndexHook(hero, 2, 3), -1); // no hook
    // pick proves that both the character and the numbers arrive: for the first character it
    // returns 2 * 10 + 3 = 23, and for another one it raises an error. As 23 counts as true in
    // Lua, the "or error" branch is not evaluated.
    ASSERT_EQ(luaL_dostring(GetLuaState(),
                            "function pick(who, kind, direction) return who == Characters[1] and kind * 10 + direction "
                            "or error('wrong character') end\n"
                            "function broken() error('no') end\n"
                            "function wrongType() return 'x' end"),
              LUA_OK);
    // Apart from the valid answer, each case fails in its own way: a raised error, a result that
    // is no number, and a name without a function. All of them give -1, the same as having no
    // hook.
    const struct {
        const char16_t* hook;
        int32_t expected;
    } cases[] = {{u"pick", 23}, {u"broken", -1}, {u"wrongType", -1}, {u"missing", -1}};
    for (const auto& c : cases) {
        SetScriptHookFunction(kGetCharacterAnimationIndexHook, c.hook);
        EXPECT_EQ(services.CallAnimationIndexHook(hero, 2, 3), c.expected) << wxString(c.hook).ToUtf8();
        // The Lua stack must be empty after failed calls too, or leftovers would grow with each
        // call.
        EXPECT_EQ(lua_gettop(GetLuaState()), 0);
    }
}

TEST_F(PlayerCharacterServicesTest, ActionAreasUnderAPositionOfTheCharactersScene) {
    const TQelObjRef square = Area({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The inner square lies wholly within the first, so (50, 50) hits both and they come back in
    // the order they were made. (10, 10) is only in the outer one, and (150, 10) is to the right
    // of both.
    const TQelObjRef inner = Area({{40, 40}, {60, 40}, {60, 60}, {40, 60}});
    EXPECT_EQ(services.GetActionAreasAt(hero, {50, 50}), (std::vector<TQelObjRef>{square, inner}));
    EXPECT_EQ(services.GetActionAreasAt(hero, {10, 10}), (std::vector<TQelObjRef>{square}));
    EXPECT_TRUE(services.GetActionAreasAt(hero, {150, 10}).empty());
    // The position stays the same and only the cat's scene changes, so the empty result shows that
    // the areas are looked up through the character's own scene.
    cat.StoreLink(XmlId::CharacterScene, garden, false, false);
    EXPECT_TRUE(services.GetActionAreasAt(cat, {50, 50}).empty()); // the garden has none
}

// Both change scene; the current character takes the view along.
TEST_F(PlayerCharacterServicesTest, CharactersMoveIntoTheSceneAndTheCurrentOneTakesTheViewAlong) {
    // A known direction is stored first so that the later move with -1 can show that it leaves the
    // direction alone.
    hero.SetInt(XmlId::CharacterDirection, 180, kPlayerCharacterServicesQuiet);
    // The cat is not the current character, so its link, position and direction change while the
    // current scene stays the hall.
    services.MoveCharacterToScene(cat, garden, {30, 40}, 2);
    EXPECT_EQ(control.GetCurrentScene(), hall);
    EXPECT_EQ(cat.GetLink(XmlId::CharacterScene), garden);
    EXPECT_EQ(cat.GetPoint(XmlId::CharacterPosition), wxPoint(30, 40));
    EXPECT_EQ(cat.GetInt(XmlId::CharacterDirection), 2);
    services.MoveCharacterToScene(hero, garden, {50, 60}, -1);
    EXPECT_EQ(control.GetCurrentScene(), garden);
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene), garden);
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), wxPoint(50, 60));
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 180);
}

// Walking sounds come with their gain in decibels (the character's size as a level) and reach
// the sound system as they are: -6 dB plays at half the volume.
TEST_F(PlayerCharacterServicesTest, WalkingSoundsPlayAtTheirDecibelGain) {
    // The dummy driver lets SDL run without a sound device. It is chosen before the sound system
    // is built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempFolder folder;
    // The 8820 zero bytes are 4410 samples of 16 bits, a tenth of a second of silence at 44100 Hz.
    std::ofstream(folder.Os("steps.wav"), std::ios::binary) << MakeWave(1, 1, 44100, 16, std::string(8820, '\0'));
    const wxString steps = folder.Engine("steps.wav");
    {
        soundengine::TSoundFFMPEG sound;
        // The services hold a pointer to the sound system, so they are declared after it and
        // destroyed before it.
        TPlayerCharacterServices walking(control, &sound);
        walking.PlayWalkingSound(steps, -6, -20);
        const int32_t id = sound.GetSoundId(steps);
        ASSERT_GE(id, 0);
        EXPECT_EQ(sound.GetVolume(id), 50);
        EXPECT_EQ(sound.GetBalance(id), -20);
        // The update changes the sound that is already playing, under the same id. -12 dB is a
        // factor of about 0.25, hence a volume of 25, and the balance passes through unchanged.
        walking.UpdateWalkingSound(steps, -12, 30);
        EXPECT_EQ(sound.GetVolume(id), 25);
        EXPECT_EQ(sound.GetBalance(id), 30);
        sound.RemoveAllSounds();
    }
    // The services made in the block no longer exist, so the fixture's own object is put back as
    // the installed one.
    TCharacterServices::Install(&services);
    // The file cache is shared by the whole process and would otherwise outlive this test's
    // temporary folder.
    soundengine::SoundFileCache::Instance().Clear();
}
