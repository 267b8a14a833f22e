// The shown scene: objects stacked and indexed, scroll and brightness from the scene object,
// objects following the scene's list, and the actions at its beginning and end.
#include "runtime/scenes/THScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/particles/TParticles.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/characters/THCharacter.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TObject.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/scenes/SceneActionAreas.h"
#include "runtime/scenes/TSceneBehaviours.h"
#include "runtime/scenes/TSceneServices.h"
#include "runtime/scenes/TSceneSound.h"
#include "tests/runtime/objects/EntityFixture.h"

namespace {

// Stands in for the game around the scene while it exists: it answers with fixed or test-set
// values and counts what the scene asks for. The character pointers are not owned, so a test whose
// characters are locals clears the list before they go.
struct FakeSceneServices : TSceneServices {
    FakeSceneServices() { Install(this); }
    ~FakeSceneServices() override { Install(nullptr); }
    std::vector<TGCharacter*> GetCharacters() override { return characters; }
    wxPoint GetScreenSize() override { return {128, 72}; }
    // Hands the position out once: the exchange leaves (-1, -1), which stands for no pending
    // scroll, so a second scene started later does not get it again.
    wxPoint TakePendingScroll() override { return std::exchange(pending, wxPoint(-1, -1)); }
    void ScrollToCurrentCharacter() override { ++scrolledToCharacter; }
    void PrepareSceneSwitch(const TQelObjRef&, bool isMenu) override { menus.push_back(isMenu); }
    void ResetInteraction() override { ++interactionResets; }
    // Samples the count at the moment of the call, which lets a test prove the order of steps
    // inside Start.
    void AttachTextToObject() override { textsAttachedWithObjects = entitiesMade(); }

    std::vector<TGCharacter*> characters;
    wxPoint pending{-1, -1};
    int scrolledToCharacter = 0;
    int interactionResets = 0;
    int textsAttachedWithObjects = -1; // the objects made when texts were attached
    std::function<int()> entitiesMade = [] { return 0; };
    std::vector<bool> menus;
};

// Notes the settings of each particle system asked for and returns a default one, which the caller
// owns. The other overrides do nothing.
struct ParticleScripts : TComponentScripts {
    ParticleScripts() { Install(this); }
    ~ParticleScripts() { Install(nullptr); }
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string& settings) override {
        made.push_back(settings);
        return std::make_unique<TParticles>();
    }
    void ShowObjectText(const TQelObjRef&, const TQelObjRef&, int32_t, const TQelObjRef&, const wxPoint&,
                        bool) override {}
    void AwakeBehaviour(void*, const TQelObjRef&) override {}
    bool OverridesRender(void*) override { return false; }
    void CallShaderCallback(const std::string&, const TQelObjRef&) override {}
    void RenderBehaviour(void*) override {}
    void CallBehaviourEvent(void*, BehaviourEvent, float, const void*) override {}
    void DestroyBehaviour(void*) override {}
    std::vector<std::string> made;
};

// Writes each call as one line of text, so a single comparison covers the calls, their arguments
// and their order.
struct FakeSceneSound final : TSceneSound {
    FakeSceneSound() { Install(this); }
    ~FakeSceneSound() { Install(nullptr); }
    void StartMusic(const wxString& path, int32_t volume, int32_t balance, int32_t transitionMs) override {
        calls.push_back("music " + path.ToUtf8() + " " + std::to_string(volume) + " " + std::to_string(balance) +
                        " " + std::to_string(transitionMs));
    }
    void SetMusicLevels(const wxString& path, int32_t volume, int32_t balance) override {
        calls.push_back("levels " + path.ToUtf8() + " " + std::to_string(volume) + " " + std::to_string(balance));
    }
    void SetSceneAudioBusses(const std::vector<TQelObjRef>& busses) override {
        calls.push_back("busses " + std::to_string(busses.size()));
    }
    std::vector<std::string> calls;
};

// Behaviours are their class names; every call is recorded.
struct RecordingBehaviours final : TBehaviourFactory, TSceneBehaviours {
    // One object takes both roles, so creation and later calls meet in the same place. It has to
    // outlive the scenes that use it, as their behaviours are released through it.
    RecordingBehaviours() {
        TBehaviourFactory::Install(this);
        TSceneBehaviours::Install(this);
    }
    ~RecordingBehaviours() {
        TBehaviourFactory::Install(nullptr);
        TSceneBehaviours::Install(nullptr);
    }
    void* CreateBehaviour(const std::string& className, const TQelObjRef&, uint32_t, const std::string&,
                          const std::vector<TQelObjRef>&) override {
        // The behaviour handle is a string on the heap that stays valid until Release deletes it,
        // so a behaviour that is never released would leak.
        return new std::string(className);
    }
    static const std::string& Name(void* behaviour) { return *static_cast<std::string*>(behaviour); }
    void BeginScene(void* behaviour) override { calls.push_back("begin " + Name(behaviour)); }
    void EndScene(void* behaviour) override { calls.push_back("end " + Name(behaviour)); }
    void FixedUpdate(void* behaviour) override { calls.push_back("fixed " + Name(behaviour)); }
    void Update(void* behaviour, float seconds) override {
        // std::to_string prints six decimals, so 0.25 seconds is recorded as 0.250000.
        calls.push_back("update " + Name(behaviour) + " " + std::to_string(seconds));
    }
    void Release(void* behaviour) override {
        // The name has to be recorded before the delete, since it is read from the behaviour
        // itself.
        calls.push_back("release " + Name(behaviour));
        delete static_cast<std::string*>(behaviour);
    }
    std::vector<std::string> calls;
};

// Holds a fresh game with one scene for each test. The THScene objects are locals of the test
// bodies, so they are destroyed before TearDown runs and before the services and the game go away.
class THSceneTest : public ::testing::Test {
protected:
    static constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;
    void SetUp() override {
        RegisterComponentHooks(GetEntityRegistry());
        scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        TSprite background;
        // QEL_TEST_DATA has to be a string literal, as it is joined with the path at compile time.
        // The picture's 200 x 100 pixels are larger than the 128 x 72 screen, which leaves 72 and
        // 28 pixels to scroll.
        background.SetPath(TUtf8String(QEL_TEST_DATA "/runtime/background-200x100.png"));
        scene.SetSprite(XmlId::SceneSprite, background, 0);
        scene.SetInt(XmlId::SceneBrightness, 100, 0);
    }
    // Running actions and animations are kept outside the scene: Leave even starts one. Without
    // this they would still be there in the next test.
    void TearDown() override {
        StopAllActions();
        DeleteAllAnimations();
    }
    // Creates the object directly in the scene's object list, so the order of the calls is the
    // order of the links. All get the same centre value, which leaves the stacking to that order.
    TQelObjRef Object(const char* name) {
        TQelObjRef o = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        o.SetName(TUtf8String(name));
        o.SetInt(XmlId::ObjectCenter, -1, 0);
        return o;
    }
    // The object must have an entity in this scene: for an unknown one GetObjectEntity gives -1,
    // which the cast would turn into entity 4294967295.
    float Z(const THScene& s, const TQelObjRef& o) {
        return GetEntityRegistry().Get<EParent>(uint32_t(s.GetObjectEntity(o))).zOrder;
    }

    RecordingPictureRenderer renderer;
    FakeSceneServices services;
    TQuelvarineGame game;
    TQelObjRef scene;
};

} // namespace

TEST_F(THSceneTest, ObjectsAreStackedSoTheFirstLinkIsOnTop) {
    TQelObjRef first = Object("first"), second = Object("second"), third = Object("third");
    THScene running;
    running.Attach(scene);
    running.Start();
    ASSERT_EQ(running.GetObjects().size(), 3u);
    // The stack is built from the last link up, one float step at a time: third lies at about
    // -0.99999994, and second and first follow one step higher each. Such small steps keep the
    // order strict while the depth hardly moves from -1.
    EXPECT_EQ(Z(running, third), std::nextafter(-1.0f, 10000.0f));
    EXPECT_EQ(Z(running, second), std::nextafter(Z(running, third), 10000.0f));
    EXPECT_EQ(Z(running, first), std::nextafter(Z(running, second), 10000.0f));
    EXPECT_EQ(GetEntityRegistry().Get<EParent>(uint32_t(running.GetObjectEntity(first))).parent,
              int32_t(running.GetEntity()));
    TQelObjRef stranger = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    // An object outside the scene's list has no entity, and the lookup says so with -1.
    EXPECT_EQ(running.GetObjectEntity(stranger), -1);
    // One start means one announced switch, with false because the scene is not a menu.
    EXPECT_EQ(services.menus, std::vector<bool>{false});
}

TEST_F(THSceneTest, ScrollCoversThePictureAndTakesThePendingPosition) {
    // Both coordinates lie outside the picture: x is limited to 200 - 128 = 72 and y to 0.
    services.pending = {5000, -20};
    THScene running;
    running.Attach(scene);
    running.Start();
    const RSceneScroll& scroll = GetEntityRegistry().Get<RSceneScroll>(running.GetEntity());
    EXPECT_EQ(scroll.areaWidth, 200);
    EXPECT_EQ(scroll.areaHeight, 100);
    EXPECT_EQ(scroll.viewWidth, 128);
    EXPECT_EQ(scroll.scrollX, 72.0f);
    EXPECT_EQ(scroll.scrollY, 0.0f);
    // The pending position takes precedence, so the scene does not also scroll to the character.
    EXPECT_EQ(services.scrolledToCharacter, 0);
    THScene again;
    again.Attach(scene);
    again.Start();
    EXPECT_EQ(services.scrolledToCharacter, 1) << "no pending scroll: to the current character";
    // Later changes of the area are copied without the picture rule.
    scene.SetRect(XmlId::SceneScrollableArea, TRect(0, 0, 0, 0), kNotify);
    // The new area, 30 pixels wide, is narrower than the 128 pixel view and is taken over as it
    // is, not widened to the picture.
    scene.SetRect(XmlId::SceneScrollableArea, TRect(10, 20, 30, 40), kNotify);
    const RSceneScroll& moved = GetEntityRegistry().Get<RSceneScroll>(again.GetEntity());
    EXPECT_EQ(moved.areaX, 10);
    EXPECT_EQ(moved.areaWidth, 30);
}

TEST_F(THSceneTest, BrightnessIsClampedAndWrittenBack) {
    THScene running;
    running.Attach(scene);
    running.Start();
    scene.SetInt(XmlId::SceneBrightness, 150, kNotify);
    // The limit is applied during the notification, so the scene object already reads 100 when
    // SetInt returns. The component holds the value as a fraction: 100 gives 1.0 and 40 gives 0.4.
    EXPECT_EQ(scene.GetInt(XmlId::SceneBrightness), 100);
    EXPECT_FLOAT_EQ(GetEntityRegistry().Get<RBrightness>(running.GetEntity()).factor, 1.0f);
    scene.SetInt(XmlId::SceneBrightness, 40, kNotify);
    EXPECT_FLOAT_EQ(GetEntityRegistry().Get<RBrightness>(running.GetEntity()).factor, 0.4f);
}

TEST_F(THSceneTest, ObjectsFollowTheScenesList) {
    TQelObjRef kept = Object("kept");
    TQelObjRef gone = Object("gone");
    THScene running;
    running.Attach(scene);
    running.Start();
    // Remembered to show that removing one object does not rebuild the others: kept must have the
    // same entity afterwards.
    const int32_t keptEntity = running.GetObjectEntity(kept);
    scene.RemoveLink(XmlId::SceneObjects, gone, kNotify);
    EXPECT_EQ(running.GetObjects().size(), 1u);
    EXPECT_EQ(running.GetObjectEntity(gone), -1);
    EXPECT_EQ(running.GetObjectEntity(kept), keptEntity);
    TQelObjRef added = Object("added");
    // The object was created under the scene already; the notifying AddLink is what the test
    // relies on to make the running scene give it an entity.
    scene.AddLink(XmlId::SceneObjects, added, kNotify);
    ASSERT_NE(running.GetObjectEntity(added), -1);
    // An object added to a running scene goes on top of the one already there, unlike at the
    // start, where a later link lies lower.
    EXPECT_GT(Z(running, added), Z(running, kept));
}

TEST_F(THSceneTest, ActionsRunAtTheBeginningAndTheEnd) {
    auto action = [&](int32_t type) {
        TQelObjRef a = game.CreateObject(TableId::Actions, scene, XmlId::SceneActions, false);
        a.SetInt(XmlId::ActionExecutionType, type, 0);
        return a;
    };
    // Type 31 runs when the scene starts and type 32 when it is left. Type 7 stands for the types
    // that do neither and must not be running at the end.
    TQelObjRef begin = action(31), end = action(32), other = action(7);
    game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    THScene running;
    // Set before Start, which attaches the texts. The one object created above makes the expected
    // count 1; a 0 would mean that the texts came first.
    services.entitiesMade = [&] { return int(running.GetObjects().size()); };
    running.Attach(scene);
    running.Start();
    EXPECT_EQ(services.textsAttachedWithObjects, 1) << "texts find their owners once the objects exist";
    EXPECT_NE(FindRunningAction(begin), nullptr);
    EXPECT_EQ(FindRunningAction(end), nullptr);
    running.Leave();
    EXPECT_NE(FindRunningAction(end), nullptr);
    EXPECT_EQ(FindRunningAction(other), nullptr);
}

TEST_F(THSceneTest, CharactersArePlacedAtTheFirstObjectAndFollowTheirScene) {
    TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    TQelObjRef elsewhere = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    // The hero starts out on another scene, so although the services list it, the scene has no
    // characters after Start.
    THCharacter hero(character, elsewhere);
    services.characters = {&hero};
    THScene running;
    running.Attach(scene);
    running.Start();
    EXPECT_TRUE(running.GetCharacters().empty());

    // Into this scene at (0, 0): without objects the point stays.
    running.MoveCharacter(character, scene, {0, 0}, 90);
    EXPECT_EQ(character.GetLink(XmlId::CharacterScene), scene);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), wxPoint(0, 0));
    // Changing scenes has three effects that belong together: the hero joins the scene's list,
    // gets the on-scene component and has the scene's entity as parent. Moving away undoes all
    // three, and the parent becomes -1.
    ASSERT_EQ(running.GetCharacters(), std::vector<TGCharacter*>{&hero});
    TEntityRegistry& registry = GetEntityRegistry();
    EXPECT_TRUE(registry.Has<ECharacterOnScene>(hero.GetEntity()));
    EXPECT_EQ(registry.Get<EParent>(hero.GetEntity()).parent, int32_t(running.GetEntity()));

    // Within the scene only position and direction change.
    running.MoveCharacter(character, TQelObjRef(), {50, 60}, -1);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), wxPoint(50, 60));
    // The empty scene reference keeps the character where it is, and the direction -1 keeps the 90
    // from the first move.
    EXPECT_EQ(character.GetInt(XmlId::CharacterDirection), 90);

    // Out to another scene, and back at (0, 0) next to a first object at (300, 400).
    TQelObjRef door = game.CreateObject(TableId::Objects, elsewhere, XmlId::SceneObjects, false);
    door.SetPoint(XmlId::ObjectPosition, {300, 400}, 0);
    // The offset is there to show that it is not added here: arriving at (0, 0) uses the first
    // object's position alone, (300, 400) and not (305, 405).
    door.SetPoint(XmlId::ObjectOffset, {5, 5}, 0);
    running.MoveCharacter(character, elsewhere, {0, 0}, -1);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), wxPoint(300, 400));
    EXPECT_TRUE(running.GetCharacters().empty());
    EXPECT_FALSE(registry.Has<ECharacterOnScene>(hero.GetEntity()));
    EXPECT_EQ(registry.Get<EParent>(hero.GetEntity()).parent, -1);

    // To an object of another scene: its position plus its offset.
    TQelObjRef chair = Object("chair");
    chair.SetPoint(XmlId::ObjectPosition, {70, 80}, 0);
    chair.SetPoint(XmlId::ObjectOffset, {1, 2}, 0);
    // Moving to an object does add its offset, (70 + 1, 80 + 2), and finds the scene through the
    // object, so the caller names none.
    running.MoveCharacterToObject(character, chair, -1);
    EXPECT_EQ(character.GetLink(XmlId::CharacterScene), scene);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), wxPoint(71, 82));
    EXPECT_EQ(running.GetCharacters(), std::vector<TGCharacter*>{&hero});
    // Three of the four moves change the scene. The lower bound leaves open whether the move
    // within the scene resets the interaction as well.
    EXPECT_GE(services.interactionResets, 3);
    // The hero is a local and dies before the services, which must not keep a pointer to it.
    services.characters.clear();
}

TEST_F(THSceneTest, TheScenesParticleSystemLivesUntilTheSceneIsLeft) {
    ParticleScripts scripts;
    TQelObjRef container = game.CreateObject(TableId::ParticleContainers, TQelObjRef(), -1, false);
    scene.StoreLink(XmlId::SceneParticleSystem, container, false, false);
    {
        // The container has no settings yet. The block destroys this scene before the settings are
        // filled in, so the system made later belongs to the second scene alone.
        THScene empty;
        empty.Attach(scene);
        empty.Start();
        EXPECT_EQ(empty.GetParticleEntity(), -1) << "empty settings make no system";
    }
    container.SetString(XmlId::ParticleContainerSettings, wxString(u"{rate=5}"), 0);
    THScene running;
    running.Attach(scene);
    running.Start();
    ASSERT_NE(running.GetParticleEntity(), -1);
    // Kept in a variable because the scene forgets the number on leaving, while the last check
    // still has to ask the registry about that entity.
    const uint32_t e = uint32_t(running.GetParticleEntity());
    TEntityRegistry& registry = GetEntityRegistry();
    // A single entry also proves that the first scene never asked for a system.
    EXPECT_EQ(scripts.made, std::vector<std::string>{"{rate=5}"});
    EXPECT_TRUE(registry.Has<RParticles>(e));
    EXPECT_EQ(registry.Get<EParent>(e).parent, int32_t(running.GetEntity()));
    // Far above the objects, whose depths stay close to -1, so the particles lie over them.
    EXPECT_EQ(registry.Get<EParent>(e).zOrder, 10000.0f);
    running.Leave();
    EXPECT_EQ(running.GetParticleEntity(), -1);
    EXPECT_FALSE(registry.Has<RParticles>(e));
}

TEST_F(THSceneTest, MusicAndAudioBusFieldsGoToTheSoundSystem) {
    FakeSceneSound sound;
    THScene running;
    // Attaching is enough for the sound fields to be followed; this scene is never started.
    running.Attach(scene);
    // Volume and balance are set quietly and cause no call of their own. They first show up in the
    // call that starts the music, as 80 and -10.
    scene.SetInt(XmlId::SceneMusicVolume, 80, TQuelvarineObject::kQuietIfDifferent);
    scene.SetInt(XmlId::SceneMusicBalance, -10, TQuelvarineObject::kQuietIfDifferent);
    scene.SetPath(XmlId::SceneBackgroundMusic, u"theme.ogg", kNotify);
    // With the music unchanged, a new balance or volume adjusts the levels and does not start the
    // piece again. Each call carries both values, so the volume still reads 80 here.
    scene.SetInt(XmlId::SceneMusicBalance, 20, kNotify);
    scene.SetInt(XmlId::SceneMusicVolume, 60, kNotify);
    const TQelObjRef bus = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
    scene.AddLink(XmlId::SceneAudioBusses, bus, true);
    scene.SetPath(XmlId::SceneBackgroundMusic, u"", kNotify);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"music theme.ogg 80 -10 3000", "levels theme.ogg 80 20",
                                                     "levels theme.ogg 60 20", "busses 1", "music  60 20 3000"}));
    running.Detach();
    scene.SetPath(XmlId::SceneBackgroundMusic, u"other.ogg", kNotify);
    EXPECT_EQ(sound.calls.size(), 5u) << "a detached scene is silent";
}

TEST_F(THSceneTest, InteractiveObjectsComeAsAComputedListOfTheOwner) {
    const TQelObjRef door = Object("door"), wall = Object("wall");
    // The polygon is the difference between the two objects: wall has none and is left out of the
    // list.
    door.SetPointList(XmlId::ObjectPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
    THScene running;
    running.Attach(scene);
    running.Start();
    const std::unique_ptr<TComputedLinks> links = running.GetInteractiveObjects(scene);
    EXPECT_EQ(links->owner, scene);
    // The list is worked out on request and not stored in a field of the scene, so it names its
    // owner but has -1 as its field. The caller owns the result.
    EXPECT_EQ(links->field, -1);
    EXPECT_EQ(links->objects, std::vector<TQelObjRef>{door});
}

TEST_F(THSceneTest, ActionAreaRecordsAreHeldPerScene) {
    const TQelObjRef other = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    std::vector<TQelObjRef> areas;
    // Makes two right triangles with legs of 10 and 20. The point (8, 8) has the sum 16, which
    // lies beyond the first one's slanted side and within the second's, so it tells the two
    // records apart.
    for (int i = 0; i < 2; ++i) {
        areas.push_back(game.CreateObject(TableId::ActionAreas, scene, XmlId::SceneActionAreas, false));
        areas.back().SetPointList(XmlId::ActionAreaPolygon, {{0, 0}, {10 * (i + 1), 0}, {0, 10 * (i + 1)}}, 0);
    }
    BuildSceneActionAreas(game);
    const TSceneActionAreaList* list = GetSceneActionAreas(scene);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->GetObject(), areas[0]);
    EXPECT_FALSE((*list)[0]->Contains({8, 8}));
    EXPECT_TRUE((*list)[1]->Contains({8, 8}));
    // A scene without areas gives null and not an empty list, so callers have to check before they
    // use it.
    EXPECT_EQ(GetSceneActionAreas(other), nullptr);
    BuildSceneActionAreas(game);
    // The list is fetched again here, as the pointer from before belongs to the build that was
    // replaced.
    EXPECT_EQ(GetSceneActionAreas(scene)->size(), 2u) << "a second build replaces the first";
    // Afterwards the lookup gives null, the same answer as for a scene without areas.
    FreeSceneActionAreas();
    EXPECT_EQ(GetSceneActionAreas(scene), nullptr);
}

TEST_F(THSceneTest, BehavioursBeginWithTheSceneRunEachFrameAndEndWithIt) {
    // Declared outside the block so that it is still installed when the scene inside releases its
    // behaviours.
    RecordingBehaviours behaviours;
    const struct {
        int32_t type;
        // Two of the four become behaviours, Sky and Rain. The data of Broken lacks its closing
        // brace and is skipped without stopping the ones after it, and Text has type 1 where
        // behaviours have type 8.
        const char* data;
    } components[] = {{8, "{'sh':'Sky'}"}, {8, "{'sh':'Broken'"}, {1, "{'sh':'Text'}"}, {8, "{'sh':'Rain'}"}};
    for (const auto& c : components) {
        TQelObjRef component = game.CreateObject(TableId::Components, scene, XmlId::SceneComponents, false);
        component.SetInt(XmlId::ComponentType, c.type, 0);
        component.SetString(XmlId::ComponentData, TUtf8String(c.data), 0);
    }
    {
        THScene running;
        running.Attach(scene);
        running.Start();
        const float seconds = 0.25f;
        GetEntityRegistry().SendEvent(running.GetEntity(), EventTypeNumber<FixedUpdateEvent>(), nullptr);
        // The event carries a pointer to the seconds, so the variable has to live through the
        // call. The fixed update passes no data.
        GetEntityRegistry().SendEvent(running.GetEntity(), EventTypeNumber<UpdateEvent>(), &seconds);
        running.Leave();
    }
    // Checked after the block, when the scene is gone. Each step runs through the behaviours in
    // component order, and both have ended before the first is released.
    EXPECT_EQ(behaviours.calls,
              (std::vector<std::string>{"begin Sky", "begin Rain", "fixed Sky", "fixed Rain", "update Sky 0.250000",
                                        "update Rain 0.250000", "end Sky", "end Rain", "release Sky",
                                        "release Rain"}));
}

// A new game puts each character that has no scene yet at its start place; the start object
// wins over a start scene, as the editor offers them, and a scene the character has stays.
TEST_F(THSceneTest, ANewGamePlacesCharactersFromTheirStartFields) {
    TQelObjRef hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef stool = Object("stool");
    stool.SetPoint(XmlId::ObjectPosition, {70, 80}, 0);
    // The offset shows that a start object gives its position alone: (70, 80) is expected, where
    // MoveCharacterToObject would give (71, 82).
    stool.SetPoint(XmlId::ObjectOffset, {1, 2}, 0);
    struct Case {
        const char* name;
        bool startObject, startScene, hasScene;
        TQelObjRef expectedScene;
        wxPoint expectedPoint;
    };
    // The stool belongs to the fixture's scene and not to hall, so the expected scene alone
    // already tells which of the two start fields was used.
    const std::vector<Case> cases{
        {"start object", true, false, false, scene, {70, 80}},
        {"start scene and point", false, true, false, hall, {120, 280}},
        {"both: the object wins", true, true, false, scene, {70, 80}},
        {"neither", false, false, false, TQelObjRef(), {5, 6}},
        {"a scene of its own", true, true, true, hall, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        // Marks a position that was not touched: a character without start fields has to keep (5,
        // 6).
        character.SetPoint(XmlId::CharacterPosition, {5, 6}, 0);
        if (c.startObject) character.StoreLink(XmlId::CharacterStartObject, stool, false, false);
        if (c.startScene) character.StoreLink(XmlId::CharacterStartScene, hall, false, false);
        // Set in every case, even where it must not count: without a start scene the point (120,
        // 280) is ignored.
        character.SetPoint(XmlId::CharacterStartPos, {120, 280}, 0);
        // Stands for a character already under way. Both start fields are set as well, and still
        // hall and (9, 9) have to stay.
        if (c.hasScene) {
            character.StoreLink(XmlId::CharacterScene, hall, false, false);
            character.SetPoint(XmlId::CharacterPosition, {9, 9}, 0);
        }
        // A static call that needs no running scene: here it works on the character's fields
        // alone.
        THScene::PlaceAtStart(character);
        EXPECT_EQ(character.GetLink(XmlId::CharacterScene), c.expectedScene);
        EXPECT_EQ(character.GetPoint(XmlId::CharacterPosition), c.expectedPoint);
    }
}

// A running character is placed on its scene: the shown scene takes it in.
TEST_F(THSceneTest, AStartPlaceOnTheShownSceneShowsTheCharacter) {
    TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    character.StoreLink(XmlId::CharacterStartScene, scene, false, false);
    character.SetPoint(XmlId::CharacterStartPos, {40, 50}, 0);
    // The hero begins without a scene, so starting the scene does not take it in; that is left to
    // PlaceAtStart.
    THCharacter hero(character, TQelObjRef());
    services.characters = {&hero};
    THScene running;
    running.Attach(scene);
    running.Start();
    THScene::PlaceAtStart(character);
    // The running character follows the fields of its object: the start point arrives at the hero,
    // and the shown scene lists it without being started again.
    EXPECT_EQ(hero.GetPosition(), wxPoint(40, 50));
    EXPECT_EQ(running.GetCharacters(), std::vector<TGCharacter*>{&hero});
    services.characters.clear();
}
