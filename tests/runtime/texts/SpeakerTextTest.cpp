// A character's text: the speaker's font and talking, placement above the speaker's frame,
// and no placement while the speaker stands in another scene.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/characters/THCharacter.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "runtime/texts/SpeakerTextPlacement.h"
#include "runtime/texts/TGText.h"
#include "runtime/texts/TTextServices.h"
#include "tests/runtime/objects/EntityFixture.h"
#include "text/TFontManager.h"

namespace {

// Installs itself for as long as it lives, so holding it as a fixture member is enough to provide
// the services. The Call methods answer false and leave their output parameters alone, so no
// script takes part in placement. The font manager is a real one, because the test measures the
// text's height.
struct FontServices : TTextServices {
    FontServices() { Install(this); }
    ~FontServices() override { Install(nullptr); }
    wxPoint GetCursorPosition() override { return {-1, -1}; }
    TRect GetScreenArea() override { return {0, 0, 1280, 720}; }
    TRect GetGameArea() override { return {0, 0, 1280, 600}; }
    TFontManager* GetFontManager() override { return &fonts; }
    TSignalSlot* GetSoundSystem() override { return nullptr; }
    bool CallTextEvent(const std::string&, const char*, const TQelObjRef&) override { return false; }
    bool CallPositionHook(const std::string&, const TQelObjRef&, bool&) override { return false; }
    bool CallTextHook(const std::string&, const TQelObjRef&, wxString&) override { return false; }
    bool CallRenderHook(const std::string&, const TQelObjRef&, const std::vector<wxString>&,
                        const std::vector<int32_t>&, const wxPoint&, int32_t, uint32_t, bool&) override {
        return false;
    }
    bool CallHoverHandler(const std::string&, const TRect&, const wxString&, bool) override { return false; }
    bool CallClickHandler(const std::string&, const TRect&, const wxString&) override { return false; }
    TFontManager fonts;
};

class SpeakerTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponentHooks(GetEntityRegistry());
        SetAnimationMedia(&media);
        scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        game.GetGameObject().StoreLink(XmlId::GameCurrentScene, scene, false, false);
        font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
        font.SetBool(XmlId::FontTrueTypeFont, true, 0);
        // Measured sizes depend on this installed font, which is why the test compares the
        // position with a measured height and not with a fixed number.
        font.SetPath(XmlId::FontTrueTypeFontPath,
                     wxString(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 0);
        font.SetFloat(XmlId::FontSize, 20, 0);
        // Loaded only after the path and size are set on the font object.
        services.fonts.LoadFonts({font});
        character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        character.StoreLink(XmlId::CharacterFont, font, false, false);
        character.SetFloat(XmlId::CharacterSize, 100.0f, 2);
        TQelObjRef outfit = game.CreateObject(TableId::Outfits, character, XmlId::CharacterOutfits, false);
        // The three lists start empty. The loop below then creates one animation each for standing
        // and talking, the two states the speaker passes through here; walking gets none.
        outfit.SetLinks(XmlId::OutfitWalkAnimations, {}, false);
        outfit.SetLinks(XmlId::OutfitStandingAnimations, {}, false);
        outfit.SetLinks(XmlId::OutfitTalkAnimations, {}, false);
        // A single 31x21 picture is the whole animation, which gives the speaker a frame for the
        // text to stand above.
        TSpriteList sprites(1);
        sprites[0].SetPath(TUtf8String(QEL_TEST_DATA "/runtime/item-31x21.png"));
        sprites[0].SetSize(31, 21);
        for (int32_t field : {XmlId::OutfitStandingAnimations, XmlId::OutfitTalkAnimations})
            game.CreateObject(TableId::Animations, outfit, field, false)
                .SetSpriteList(XmlId::AnimationSprites, sprites, 2);
        character.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, false);
        speaker = std::make_unique<THCharacter>(character, scene);
        speaker->SetOutfit(outfit);
        // Placed halfway across the 1280 wide screen, so the text above the speaker is not pushed
        // back from a side edge.
        speaker->PlaceOnScene(scene, {640, 300}, 0);
    }
    void TearDown() override {
        // Walks a copy, because DestroyRunningText changes the running list. The order matters:
        // texts hold a pointer to the speaker and go before it, the animations follow, and the
        // media they draw with is taken away last.
        for (TGText* text : std::vector<TGText*>(GetRunningTexts())) DestroyRunningText(text);
        speaker.reset();
        DeleteAllAnimations();
        SetAnimationMedia(nullptr);
    }
    // The caller does not own the result: the text puts itself on the running list, and TearDown
    // destroys it from there. With autoEnd off it does not end by itself during a test.
    TGText* Say(const char* utf8) {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        text.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        TTextShowing showing;
        showing.speaker = speaker.get();
        showing.autoEnd = false;
        return new TGText(game.CreateObject(TableId::ActiveTexts, TQelObjRef(), -1, false), text, showing);
    }

    RecordingPictureRenderer renderer;
    TPictureAnimationMedia media;
    // Members are destroyed in reverse order, so the game and its objects go while the services
    // are still installed.
    FontServices services;
    TQuelvarineGame game;
    TQelObjRef scene, font, character;
    std::unique_ptr<THCharacter> speaker;
};

} // namespace

TEST_F(SpeakerTextTest, TheSpeakerTalksInHisFontAndTheTextStandsAboveHim) {
    TGText* text = Say("Hello there");
    // Neither link is set by the test: the text takes the font and the owner from the character
    // behind the speaker.
    EXPECT_EQ(text->GetLink(XmlId::TextFont), font);
    EXPECT_EQ(text->GetLink(XmlId::TextOwner), character);
    EXPECT_EQ(speaker->GetState(), TGCharacter::kStateTalking);
    const TRect anchor = speaker->GetTextPosition();
    ASSERT_GT(anchor.width, 0);
    int32_t w = 0, h = 0;
    // Selects the speaker's font before measuring, so that h is the height the placement has to
    // use.
    services.fonts.SelectFont(font, false);
    services.fonts.GetLinesExtent(text->GetLines(), w, h);
    ASSERT_GT(h, 0);
    // Drawing is what triggers the placement, so the position is checked only after this call.
    DrawTextWithRenderHook(*text, Matrix3(), 0xFFFFFF, 1.0f, false, {-1, -1}, -1);
    EXPECT_TRUE(text->IsEnginePlaced());
    // The text's bottom edge touches the frame's top: with a frame top at 200 and a height of 24,
    // y would be 176. The x is the frame's middle and does not depend on the text's width.
    EXPECT_EQ(text->GetPoint(XmlId::TextPosition), wxPoint(anchor.x + anchor.width / 2, anchor.y - h));
    // Stopping lets the speaker go, both the link and the pointer, and returns him to standing.
    // The text object itself survives, so it can still be read below, and TearDown destroys it
    // later.
    text->Stop();
    EXPECT_EQ(speaker->GetState(), TGCharacter::kStateStanding);
    EXPECT_TRUE(text->GetLink(XmlId::TextOwner).IsEmpty());
    EXPECT_EQ(text->GetSpeaker(), nullptr);
}

TEST_F(SpeakerTextTest, ASpeakerInAnotherSceneHidesHisText) {
    TGText* text = Say("Hello there");
    // The current scene changes only after the text has started, so the speaker stays behind in
    // the old one. The draw must then skip placement, and the position keeps its initial (0, 0).
    game.GetGameObject().StoreLink(XmlId::GameCurrentScene,
                                   game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false), false, false);
    DrawTextWithRenderHook(*text, Matrix3(), 0xFFFFFF, 1.0f, false, {-1, -1}, -1);
    EXPECT_FALSE(text->IsEnginePlaced());
    EXPECT_EQ(text->GetPoint(XmlId::TextPosition), wxPoint(0, 0));
}
