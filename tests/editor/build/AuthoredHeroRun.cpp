// End to end, a hero whose new outfit an author drew facing front only, while the hero starts
// facing right as a new character does: the build names the hero, and the player shows it
// facing front, where it was invisible with the empty right animation.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/ValueOperations.h"
#include "editor/objects/LanguageTexts.h"
#include "files/TSprite.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/control/TGameControl.h"
#include "tests/editor/build/AuthoredGameTest.h"

namespace {

class AuthoredHero : public AuthoredGameTest {
protected:
    // The hero's front standing animation gets one red picture of 20 x 40.
    void Author(const std::string& projectFile) {
        TQuelvarineGame project;
        BeginAuthoring(project);
        const TQelObjRef room = AuthorRoomWithHero(project.GetGameObject());
        const TQelObjRef hero = project.GetGameObject().GetLink(XmlId::GameFirstCharacter);
        // Where the game starts the hero, as the character page writes it.
        Run("setValue(VCharacterStartScene," + Ref(room) + "," + Ref(hero) + ")");
        Run("setValue(VCharacterStartPos,{x=60,y=120}," + Ref(hero) + ")");
        const std::string ppm = folder.Os("project/graphics/front.ppm");
        std::string pixels = "P6\n20 40\n255\n";
        for (int32_t i = 0; i < 20 * 40; ++i) pixels += std::string{char(230), char(20), char(20)};
        WriteTextFile(ppm, pixels);
        ASSERT_EQ(RunShell("pnmtopng '" + ppm + "' > '" + folder.Os("project/graphics/front.png") + "'"), 0);
        std::vector<TQelObjRef> standing;
        hero.GetLink(XmlId::CharacterCurrentOutfit).GetLinks(XmlId::OutfitStandingAnimations, 1, standing);
        for (const TQelObjRef& animation : standing) {
            if (!animation.GetName().Equals("front")) continue;
            TSpriteList frames(1);
            frames[0].SetPath(TUtf8String("graphics\\front.png"));
            animation.SetSpriteList(XmlId::AnimationSprites, frames, 0);
        }
        EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), -1);
        SaveAuthored(project, projectFile);
    }
};

TEST_F(AuthoredHero, AHeroStartingTowardsADirectionNobodyDrewIsNamedAndShownFacingADrawnOne) {
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    const std::string projectFile = folder.Engine("project/Game.qed").ToUtf8();
    Author(projectFile);
    if (HasFatalFailure()) return;
    TPlayer player;
    RecordingTarget report;
    BuildAndStart(projectFile, player, &report);
    if (HasFatalFailure()) return;
    std::string warning = GetLanguageText("#CharacterStartsUnseen%s");
    warning.replace(warning.find("%s"), 2, "Hero");
    EXPECT_TRUE(report.HasStatus(warning)) << warning;
    ClearLanguageTexts();
    [&] {
        for (int32_t i = 0; i < 40; ++i) {
            ASSERT_TRUE(player.runtime->Loop().RunPass());
            SDL_Delay(5);
        }
        // The hero stands at (60, 120): its red picture, 20 x 40, shows there whole.
        const auto red = [](const uint8_t* p) { return p[0] > 180 && p[1] < 80 && p[2] < 80; };
        EXPECT_GT(ScreenPixels(TRect(40, 100, 60, 80), red), 700);
    }();
    ShutdownPlayer(player);
}

} // namespace
