// A small game made through the data API runs frame by frame without a window.
#include "ControlTestFixture.h"

#include "runtime/actions/TActionServices.h"
#include "runtime/control/TGameTextServices.h"
#include "runtime/entities/TEntityRegistry.h"

// Runs the control as a whole, first through a scripted story and then through the services it
// offers to other code. In the story, the main loop handler acts by frame number while the test's
// own loop counts frames beside it, and the results are read from the control and from the game's
// data. The other two tests reach the control through the global service pointers, and check that
// these are set only while a control exists.
TEST_F(ControlTest, AFixtureGameRunsUntilItQuits) {
    TQelObjRef hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    TQelObjRef garden = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    TQelObjRef coins = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    // No ChangeScene names the hall; the check after frame 2 finds it through this link once the
    // hero becomes the current character.
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    // Starts at 2, neither end of the tween below, so the final 30 must come from the tween.
    coins.SetInt(XmlId::ValueInt, 0, 2);
    const TQelObjRef where = Text("Where am I?");

    // The game's script, one step per frame.
    int frame = 0;
    control.AddMainLoopHandler(u"story");
    // The key has to match the handler name added above. Otherwise no step runs and the loop goes
    // on to its limit.
    scripts.actions["MainLoop story"] = [&] {
        switch (++frame) {
        case 1:
            control.SetCurrentCharacter(hero);
            control.ShowText(where, hero);
            break;
        case 3:
            control.SkipText();
            control.GetSceneControl().ChangeScene(garden);
            break;
        // The braces are needed because a later case label may not jump past the initialised
        // tween.
        case 4: {
            TObjectTween tween;
            tween.object = coins;
            tween.field = XmlId::ValueInt;
            // Started in frame 4, the 48 ms are used up by frame 7, before the quit in frame 8.
            tween.a = Linear(0, 30, 48);
            tween.b = Linear(0, 0, 1);
            control.StartTween(tween);
            break;
        }
        case 8:
            control.RequestQuit();
            break;
        }
    };
    int frames = 0;
    // The limit ends the test if the quit never comes. A quit requested inside a frame is seen
    // here after that frame has finished, hence 8 frames.
    while (!control.IsQuitRequested() && frames < 100) {
        Frame(16);
        ++frames;
        if (frames == 2) {
            EXPECT_EQ(control.GetCurrentScene(), hall); // the hero's scene
            EXPECT_TRUE(control.IsCharacterTalking(hero));
        }
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameCurrentScene), garden);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameCurrentCharacter), hero);
    EXPECT_FALSE(control.IsTextShown());
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 30); // three frames of 16 ms
    EXPECT_GE(control.GetPlayTime(), 8u * 16);
}

TEST_F(ControlTest, RunningActionsAreServedByTheGameControl) {
    TActionServices* services = TActionServices::Get();
    ASSERT_NE(services, nullptr);
    TQelObjRef hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    const TQelObjRef line = Text("Hello");
    EXPECT_EQ(services->GetGameObject(), game.GetGameObject());
    // This hero has no scene link, so the hall can come only from the second argument.
    services->ChangeCharacter(hero, hall);
    EXPECT_EQ(services->GetCurrentCharacterObject(), hero);
    EXPECT_EQ(services->GetCurrentSceneObject(), hall);
    control.ShowText(line, hero);
    // Shows that the text was running; without this the null result after RemoveText would prove
    // nothing.
    ASSERT_NE(control.FindRunningText(line), nullptr);
    services->RemoveText(line);
    EXPECT_EQ(control.FindRunningText(line), nullptr);
    log.clear();
    services->CompleteCharacterWalks();
    services->StopSoundIfPlaying(u"rain.ogg");
    EXPECT_EQ(log, (std::vector<std::string>{"CompleteCharacterWalks", "StopSound rain.ogg"}));
}

// Does without the fixture, whose own control would keep the services installed. The inner block
// ends the control's life while the game and clock it refers to still exist.
TEST(GameControlLifetime, ServicesAreInstalledWhileTheGameControlLives) {
    TQuelvarineGame game;
    ManualClock clock;
    {
        TGameControl control(game, clock, nullptr, nullptr);
        EXPECT_NE(TActionServices::Get(), nullptr);
        EXPECT_EQ(TTextServices::Get(), &control.GetTextServices());
        control.MainLoop(); // without scripts and systems, only the engine's own steps run
        TQelObjRef door = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        EXPECT_EQ(control.FindEntityOfObject(door), -1);
        EXPECT_EQ(control.FindEntityOfObject(TQelObjRef()), -1);
        TEntityRegistry& registry = GetEntityRegistry();
        // The other entity carries a different object, so the lookup has to compare objects and
        // cannot just take the first entity.
        const uint32_t other = registry.Create(), entity = registry.Create();
        registry.Emplace<TQuelvarineObject*>(other, game.GetGameObject().Get());
        registry.Emplace<TQuelvarineObject*>(entity, door.Get());
        EXPECT_EQ(control.GetObjectEntity(door), static_cast<int32_t>(entity));
        // The registry outlives this control, so the entities are removed by hand; the lookup must
        // then give -1 again.
        registry.Destroy(entity);
        registry.Destroy(other);
        EXPECT_EQ(control.FindEntityOfObject(door), -1);
    }
    EXPECT_EQ(TActionServices::Get(), nullptr);
    EXPECT_EQ(TTextServices::Get(), nullptr);
}
