// The player's texts and dialogs in an offscreen window: the game's fonts loaded at start, a
// running text drawn with its markup colours over the scene, and a dialog's choice box drawn in
// the character's dialog area, hovered, scrolled and confirmed by pushed mouse events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/startup/PlayerWindow.h"
#include "player/game/TPlayerDialogBox.h"
#include "player/input/TPlayerLoop.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/texts/TGText.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/player/OffscreenWindow.h"
#include "text/TDeferredText.h"

namespace {

// The tests build a small game in memory, run it through TPlayerRuntime in an offscreen 320 x 200
// window and judge the result by the pixels read back and by the state of the runtime objects. The
// fixture opens the window and makes the scene, two fonts and a character; each test adds what it
// needs, starts the game and advances it with RunPass. Input is queued as SDL events and takes
// effect in the next pass. The runtime is a local of the test body, so it is gone before TearDown
// destroys the window.
constexpr int32_t kPlayerTextsAndDialogQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kWidth = 320, kHeight = 200;
const wxString kSans(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

class PlayerTextsAndDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(StartOffscreenSdl(error)) << error;
        {
            // The inner braces limit this macro's scope to the window's creation, so that the rest
            // of the set-up stays outside it.
            QEL_IGNORE_LIBRARY_LEAKS;
            ASSERT_TRUE(CreateGameWindow({kWidth, kHeight}, {kWidth, kHeight}));
        }
        KeepDriversLoaded();
        std::vector<uint8_t> navy;
        // Opaque navy, 0, 0, 80, fills the whole scene. It is more than 40 away from the red and
        // white that the tests count, so the background can't add to those counts.
        for (int32_t i = 0; i < kWidth * kHeight; ++i)
            navy.insert(navy.end(), {0, 0, 80, 255});
        const std::string picture = TestFolder() + "/navy.png";
        ASSERT_TRUE(WritePngFile(picture, navy, kWidth, kHeight, false));

        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(kWidth, kHeight),
                            kPlayerTextsAndDialogQuiet);
        hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        hall.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(picture)), kPlayerTextsAndDialogQuiet);
        gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
        white = Font(0xFFFFFF);
        grey = Font(0x808080);
        hero = game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
        hero.StoreLink(XmlId::CharacterScene, hall, false, false);
        hero.StoreLink(XmlId::CharacterActiveDialogFont, white, false, false);
        hero.StoreLink(XmlId::CharacterInactiveDialogFont, grey, false, false);
        // The area spans x 10 to 309 and y 130 to 189. The panel, the arrows and the click
        // positions in the dialog test are laid out around these numbers and must move with them.
        hero.SetRect(XmlId::CharacterDialogArea, TRect(10, 130, 300, 60), kPlayerTextsAndDialogQuiet);
        hero.SetInt(XmlId::CharacterDialogVerticalSpace, 4, kPlayerTextsAndDialogQuiet);
        gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
    }
    // Runs after the test body, when its runtime is already destroyed. The text test has destroyed
    // the window itself by then, so DestroyGameWindow must bear a second call.
    void TearDown() override {
        DestroyAllActions();
        DestroyGameWindow();
    }

    // Makes a 16-point TrueType font without shadow or border, so glyphs are drawn in the one
    // colour given. White and 0x808080 read the same in either byte order, so these fonts don't
    // show which end holds red.
    TQelObjRef Font(uint32_t colour) {
        TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetBool(XmlId::FontTrueTypeFont, true, kPlayerTextsAndDialogQuiet);
        font.SetPath(XmlId::FontTrueTypeFontPath, kSans, kPlayerTextsAndDialogQuiet);
        font.SetFloat(XmlId::FontSize, 16, kPlayerTextsAndDialogQuiet);
        font.SetInt(XmlId::FontColor, int32_t(colour), kPlayerTextsAndDialogQuiet);
        font.SetInt(XmlId::FontLetterSpacing, 0, kPlayerTextsAndDialogQuiet);
        font.SetBool(XmlId::FontShadow, false, kPlayerTextsAndDialogQuiet);
        font.SetBool(XmlId::FontBorder, false, kPlayerTextsAndDialogQuiet);
        return font;
    }
    // A one-colour picture file as a sprite at the position.
    static TSprite Picture(const char* name, int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                           const wxPoint& position) {
        std::vector<uint8_t> rgba;
        for (int32_t i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
        // The name becomes the file name, so two pictures of one test need different names or the
        // later one overwrites the earlier one's file.
        const std::string path = TestFolder() + "/" + name + ".png";
        EXPECT_TRUE(WritePngFile(path, rgba, width, height, false));
        TSprite sprite(Utf8ToWxString(path));
        sprite.SetPosition(position);
        sprite.SetSize(width, height);
        return sprite;
    }
    // The text is stored under the language that is current now; a test that switched the language
    // afterwards would have no entry for the new one from here.
    TQelObjRef Text(const char* utf8) {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        text.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        return text;
    }
    // Adds a choice to the dialog and marks it available. The order of the calls is the order of
    // the choices, which the dialog test relies on when it compares line numbers with its own
    // parts vector.
    TQelObjRef Part(const TQelObjRef& dialog, const char* utf8) {
        TQelObjRef part = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, false);
        part.SetBool(XmlId::DialogPartAvailable, true, kPlayerTextsAndDialogQuiet);
        part.StoreLink(XmlId::DialogPartText, Text(utf8), false, false);
        return part;
    }
    // The last frame's window pixels as RGB rows, top row first.
    static std::vector<uint8_t> Frame() {
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(w, h, true);
        std::vector<uint8_t> rgb;
        // ReadScreenPixels gives three bytes a pixel with the bottom row first, so the rows are
        // copied from the last to the first. At 320 x 200 the first row copied is row 199, bytes
        // 191040 up to 192000.
        for (int32_t y = h - 1; y >= 0; --y)
            rgb.insert(rgb.end(), bottomUp + size_t(y) * size_t(w) * 3,
                       bottomUp + size_t(y + 1) * size_t(w) * 3);
        return rgb;
    }
    // How many pixels of the rectangle have the colour, each channel within 40.
    static int CountColour(const std::vector<uint8_t>& rgb, const TRect& r, int red, int green, int blue) {
        int count = 0;
        for (int32_t y = r.y; y < r.y + r.height; ++y)
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                // The row length is kWidth, not the rectangle's width, so rgb must be a full frame
                // and the rectangle must lie inside it; nothing here clips. With red 255 wanted, a
                // channel value of 215 still counts and 214 does not.
                const uint8_t* p = &rgb[(size_t(y) * kWidth + size_t(x)) * 3];
                count +=
                    std::abs(p[0] - red) <= 40 && std::abs(p[1] - green) <= 40 && std::abs(p[2] - blue) <= 40;
            }
        return count;
    }
    // Fills the fields that belong to the event type. A wheel event ignores x and y, so a test
    // must push a motion first to say where the pointer is. Any type other than wheel or motion is
    // treated as a left button event.
    static void Push(uint32_t type, int32_t x, int32_t y, int32_t wheel = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEWHEEL) {
            event.wheel.y = wheel;
        } else if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    TQuelvarineGame game;
    TGameClientSDK clients;
    TQelObjRef hall, hero, white, grey;
};

} // namespace

TEST_F(PlayerTextsAndDialogTest, ARunningTextIsDrawnWithItsMarkupColours) {
    // With multiresolution the line waits for the pass at the window's resolution.
    for (const bool multiresolution : {false, true}) {
        SCOPED_TRACE(multiresolution);
        game.GetGameObject().SetBool(XmlId::GameActivateMultiresolution, multiresolution,
                                     kPlayerTextsAndDialogQuiet);
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        runtime.StartGame();
        TGameControl& control = runtime.Control();
        // The two fonts are the fixture's white and grey ones; a font added to SetUp changes this
        // count.
        EXPECT_EQ(control.GetFontManager().GetFontCount(), 2);
        control.ShowText(Text("<#ff0000>RED</#> WHITE"), TQelObjRef(), 0, white, wxPoint(20, 20));
        ASSERT_TRUE(runtime.Loop().RunPass());
        const std::vector<uint8_t> rgb = Frame();
        // The first rectangle holds the line of text, y 20 to 43. The second starts at y 60, clear
        // of it, and all of its 160 * 40 = 6400 pixels must still show the scene, so a stray or
        // doubled line would be noticed.
        const TRect line(20, 20, 160, 24), below(20, 60, 160, 40);
        EXPECT_GT(CountColour(rgb, line, 255, 0, 0), 20);
        EXPECT_GT(CountColour(rgb, line, 255, 255, 255), 20);
        EXPECT_EQ(CountColour(rgb, below, 0, 0, 80), below.width * below.height); // only the scene there
    }
    // The fonts rasterised for the window's size go with the window, before its device.
    EXPECT_FALSE(GetScaledFontKeys().empty());
    // Both runtimes have ended by now and the scaled fonts are still there, so it is the window's
    // destruction that has to empty the list.
    DestroyGameWindow();
    EXPECT_TRUE(GetScaledFontKeys().empty());
}

TEST_F(PlayerTextsAndDialogTest, ASpeakersLineStandsAboveHimAndStaysHisAcrossScenes) {
    // The 30 x 60 figure is green, with no red or blue, so none of its pixels passes for the white
    // of his line.
    std::vector<uint8_t> green;
    for (int32_t i = 0; i < 30 * 60; ++i)
        green.insert(green.end(), {0, 200, 0, 255});
    const std::string picture = TestFolder() + "/hero.png";
    ASSERT_TRUE(WritePngFile(picture, green, 30, 60, false));
    hero.StoreLink(XmlId::CharacterFont, white, false, false);
    hero.SetFloat(XmlId::CharacterSize, 100.0f, kPlayerTextsAndDialogQuiet);
    const TQelObjRef outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
    TSpriteList sprites(1);
    sprites[0].SetPath(Utf8ToWxString(picture));
    sprites[0].SetSize(30, 60);
    // Standing and talking get the same picture, so his size doesn't change when he starts to
    // speak.
    for (int32_t field : {XmlId::OutfitStandingAnimations, XmlId::OutfitTalkAnimations})
        game.CreateObject(TableId::Animations, outfit, field, false)
            .SetSpriteList(XmlId::AnimationSprites, sprites, kPlayerTextsAndDialogQuiet);
    hero.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, false);
    const TQelObjRef garden =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);

    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    TGameControl& control = runtime.Control();
    ASSERT_TRUE(runtime.Loop().RunPass()); // the scene and its hero are built
    // The runtime character exists; this test dresses and places it itself.
    TGCharacter* built = TGCharacter::Find(hero);
    ASSERT_NE(built, nullptr);
    built->SetOutfit(outfit);
    built->PlaceOnScene(hall, {160, 170}, 0);
    TGText* line = control.ShowText(Text("Hello!"), hero);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetSpeaker(), TGCharacter::Find(hero));
    EXPECT_TRUE(control.IsCharacterTalking(hero));
    // The line is placed in a pass, so its position and the speaker's anchor are read after this
    // one.
    ASSERT_TRUE(runtime.Loop().RunPass());
    const TRect anchor = line->GetSpeaker()->GetTextPosition();
    ASSERT_GT(anchor.height, 0);
    const wxPoint at = line->GetPoint(XmlId::TextPosition);
    int32_t w = 0, h = 0;
    control.GetFontManager().SelectFont(white, false);
    control.GetFontManager().GetTextExtent(u"Hello!", w, h);
    EXPECT_EQ(at.y, anchor.y - h);
    const std::vector<uint8_t> rgb = Frame();
    EXPECT_GT(CountColour(rgb, TRect(at.x, at.y, w, h), 255, 255, 255), 20);
    // Covers everything from just below the anchor to the bottom of the screen, since bottom + 1
    // plus this height is kHeight. No white there means the line wasn't drawn at or under his
    // feet.
    EXPECT_EQ(CountColour(rgb, TRect(0, anchor.GetBottom() + 1, kWidth, kHeight - anchor.GetBottom() - 1),
                          255, 255, 255),
              0);

    // The hero's scene goes; his runtime character lives as long as the game, and his line keeps him.
    control.GetSceneControl().ChangeScene(garden);
    ASSERT_TRUE(runtime.Loop().RunPass());
    ASSERT_NE(TGCharacter::Find(hero), nullptr);
    EXPECT_EQ(line->GetSpeaker(), TGCharacter::Find(hero));
    // The pointer must not be used after this call.
    control.RemoveText(line);
}

TEST_F(PlayerTextsAndDialogTest, ADialogShowsItsChoicesWhichTheMouseScrollsAndConfirms) {
    // The box's panel, and its arrows: dim while the pointer is elsewhere, bright over them.
    hero.SetSprite(XmlId::CharacterDialogSprite, Picture("panel", 300, 66, {40, 40, 40}, {10, 127}),
                   kPlayerTextsAndDialogQuiet);
    // Each arrow is 16 x 16 at x 288, so the down arrow covers x 288 to 303 and y 170 to 185. The
    // on and off pictures of an arrow share their place, so the hover changes the colour and not
    // the hit area.
    const struct {
        int32_t field;
        const char* name;
        std::vector<uint8_t> colour;
        int32_t y;
    } arrows[] = {{XmlId::CharacterDialogActiveScrollUp, "up-on", {255, 200, 0}, 132},
                  {XmlId::CharacterDialogInactiveScrollUp, "up-off", {120, 100, 0}, 132},
                  {XmlId::CharacterDialogActiveScrollDown, "down-on", {255, 200, 0}, 170},
                  {XmlId::CharacterDialogInactiveScrollDown, "down-off", {120, 100, 0}, 170}};
    for (const auto& arrow : arrows)
        hero.SetSprite(arrow.field, Picture(arrow.name, 16, 16, arrow.colour, {288, arrow.y}),
                       kPlayerTextsAndDialogQuiet);

    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    TGameControl& control = runtime.Control();
    const TQelObjRef dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
    const char* choices[] = {"Who are you?", "Nice weather.", "Where is the key?", "Goodbye."};
    std::vector<TQelObjRef> parts;
    for (const char* choice : choices)
        parts.push_back(Part(dialog, choice));
    ASSERT_TRUE(control.StartDialog(dialog));
    TDialogChoiceBox& box = runtime.DialogBox().Box();
    ASSERT_EQ(box.GetShownParts().size(), 4u);
    EXPECT_TRUE(box.CanScrollDown()); // three lines fit into the area

    // The pointer over the second line makes it the active (white) one.
    const TRect second = box.GetLineRects()[1];
    Push(SDL_MOUSEMOTION, second.x + 5, second.y + second.height / 2);
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(box.GetSelectedPart(), 1);
    const std::vector<uint8_t> rgb = Frame();
    ExpectMatchesGoldenPpm(rgb, kWidth, kHeight, std::string(QEL_TEST_DATA) + "/player/dialog-box.ppm", 400);

    // A click on the down arrow scrolls by a line, the wheel back up; a click confirms the part
    // under the pointer.
    const auto clickDownArrow = [&] {
        // The motion comes first so that the pointer is on the arrow when the button goes down;
        // 295, 175 lies inside the down arrow. All three events are handled in the one pass.
        Push(SDL_MOUSEMOTION, 295, 175);
        Push(SDL_MOUSEBUTTONDOWN, 295, 175);
        Push(SDL_MOUSEBUTTONUP, 295, 175);
        ASSERT_TRUE(runtime.Loop().RunPass());
    };
    clickDownArrow();
    EXPECT_EQ(box.GetFirstVisibleLine(), 1);
    EXPECT_TRUE(box.CanScrollUp());
    // The pointer leaves the arrow for the text before the wheel turns. A positive wheel value
    // means up, so the first visible line goes from 1 back to 0.
    Push(SDL_MOUSEMOTION, second.x + 5, second.y + second.height / 2);
    Push(SDL_MOUSEWHEEL, 0, 0, 1);
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(box.GetFirstVisibleLine(), 0);
    clickDownArrow();
    EXPECT_EQ(box.GetFirstVisibleLine(), 1);
    // With the box scrolled by one, the second row on the screen shows part 1 + 1 = 2, "Where is
    // the key?". Confirming part 1 here would mean that the scroll offset was left out of the hit
    // test. The press alone confirms; no release is pushed.
    Push(SDL_MOUSEMOTION, second.x + 5, second.y + second.height / 2);
    Push(SDL_MOUSEBUTTONDOWN, second.x + 5, second.y + second.height / 2);
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_TRUE(parts[2].GetBool(XmlId::DialogPartUsed)); // the line that scrolled under it
    EXPECT_FALSE(parts[1].GetBool(XmlId::DialogPartUsed));
}
