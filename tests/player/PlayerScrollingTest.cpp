// A room wider than the screen in the running player: the view follows the character a click
// sends walking, and shows the room's far part.
#include <gtest/gtest.h>

#include <vector>

#include <SDL2/SDL.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/PathFunctions.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TSceneControl.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/player/GameClickEvents.h"
#include "tests/player/OffscreenWindow.h"

namespace {

constexpr int32_t kPlayerScrollingQuiet = TQuelvarineObject::kQuietIfDifferent;
const std::vector<int> kPlayerScrollingBlue{0, 0, 255}, kPlayerScrollingRed{255, 0, 0};

// A 640 x 200 room, blue on its left half and red on its right, on a 320 x 200 screen, with
// the current character standing at its left.
class PlayerScrollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreenGameWindow());
        std::vector<uint8_t> room = Solid(640, 200, 0, 0, 255);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 320; x < 640; ++x) {
                const size_t at = (size_t(y) * 640 + size_t(x)) * 4;
                room[at] = 255;
                room[at + 2] = 0;
            }
        const std::string folder = TestFolder();
        ASSERT_TRUE(WritePngFile(folder + "/room.png", room, 640, 200, false));
        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(320, 200), kPlayerScrollingQuiet);
        gameObject.SetInt(XmlId::GameHorizontalScrollDistance, 320 / 6, kPlayerScrollingQuiet);
        const TQelObjRef hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        hall.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(folder + "/room.png")),
                       kPlayerScrollingQuiet);
        hall.SetInt(XmlId::SceneBrightness, 100, kPlayerScrollingQuiet);
        gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
        garden = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        garden.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(folder + "/room.png")),
                         kPlayerScrollingQuiet);
        garden.SetInt(XmlId::SceneBrightness, 100, kPlayerScrollingQuiet);
        hero = game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
        hero.StoreLink(XmlId::CharacterScene, hall, false, false);
        hero.SetPoint(XmlId::CharacterPosition, {40, 150}, kPlayerScrollingQuiet);
        hero.SetFloat(XmlId::CharacterSize, 100.0f, kPlayerScrollingQuiet);
        const TQelObjRef outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        outfit.SetInt(XmlId::OutfitCharacterSpeed, 300, kPlayerScrollingQuiet);
        hero.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, false);
        gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
    }
    void TearDown() override { DestroyGameWindow(); }

    std::vector<int> PixelAt(int32_t x, int32_t y) {
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(w, h, true);
        const uint8_t* p = bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    TQuelvarineGame game;
    TGameClientSDK clients;
    TQelObjRef hero, garden;
};

} // namespace

TEST_F(PlayerScrollingTest, TheViewFollowsTheCharacterAClickSendsToTheRoomsRightPart) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_TRUE(runtime.Loop().RunPass());
    ASSERT_EQ(PixelAt(300, 40), kPlayerScrollingBlue);
    ASSERT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{40, 150}));
    const TQelObjRef gameObject = game.GetGameObject();
    const auto walkTo = [&](wxPoint screen) {
        PushGamePointer(runtime.Control(), screen);
        PushGameLeftClick(runtime.Control(), screen);
        ASSERT_TRUE(runtime.Loop().RunPass());
        ASSERT_NE(hero.GetPoint(XmlId::CharacterDestination), hero.GetPoint(XmlId::CharacterPosition));
        // Far less than a minute at the character's speed.
        for (int32_t pass = 0; pass < 5000; ++pass) {
            ASSERT_TRUE(runtime.Loop().RunPass());
            if (hero.GetPoint(XmlId::CharacterPosition) == hero.GetPoint(XmlId::CharacterDestination) &&
                !gameObject.GetBool(XmlId::GameScrollTo))
                return;
        }
        FAIL() << "the walk or the scroll did not end";
    };
    walkTo({310, 150});
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{310, 150}));
    // The character stands the scroll distance inside the view's right edge.
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), (wxPoint{310 - 320 + 53, 0}));
    EXPECT_EQ(PixelAt(300, 40), kPlayerScrollingRed);
    // Centred on the character (as the part that sets the scroll character may ask), a click
    // on the screen goes to the room's point shown there.
    gameObject.SetBool(XmlId::GameScrollCenterCharacter, true, kPlayerScrollingQuiet);
    walkTo({300, 150});
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{300 + 43, 150}));
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), (wxPoint{343 - 160, 0}));
    walkTo({310, 150});
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{310 + 183, 150}));
    // At the room's right end the view stops.
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), (wxPoint{320, 0}));
    EXPECT_EQ(PixelAt(10, 40), kPlayerScrollingRed);

    // Another room, without the character, opens at its left and stays there.
    runtime.Control().GetSceneControl().ChangeScene(garden);
    for (const uint32_t end = SDL_GetTicks() + 1500; SDL_GetTicks() < end;) ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameScrollPosition), (wxPoint{0, 0}));
    EXPECT_EQ(PixelAt(300, 40), kPlayerScrollingBlue);
}
