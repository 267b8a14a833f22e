// End to end, the game a new project from the template starts as: made as the editor makes it
// (the new game's font, as the editor's defaults give it, then the template's pictures and
// script through the commands),
// saved, built and run by the player. A click on the floor walks the character there; a click
// on the lamp shows the line the character says about it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/ProjectTemplate.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/control/TGameControl.h"
#include "runtime/texts/TGText.h"
#include "tests/editor/build/AuthoredGameTest.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/player/GameClickEvents.h"

namespace {

class TemplateGame : public AuthoredGameTest {};

TEST_F(TemplateGame, TheTemplatesCharacterWalksWhereClickedAndSpeaksAboutTheLamp) {
    const std::string projectFile = folder.Engine("project/Game.qed").ToUtf8();
    std::filesystem::create_directories(folder.Os("project"));
    {
        TQuelvarineGame project;
        SetEditorGame(&project);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&project);
        ASSERT_TRUE(project.InitNewGame());
        std::filesystem::create_directories(folder.Os("project/fonts"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   folder.Os("project/fonts/DejaVuSans.ttf"));
        const TQelObjRef gameObject = project.GetGameObject();
        const TQelObjRef font = Run("createObject(eFonts," + Ref(gameObject) + ",VGameFontLinks)");
        Run("setValue(VFontTrueTypeFont,true," + Ref(font) + ")");
        Run("setValue(VFontTrueTypeFontPath,'fonts\\\\DejaVuSans.ttf'," + Ref(font) + ")");
        Run("setValue(VFontSize,20," + Ref(font) + ")");
        Run("setValue(VGameObjectFont," + Ref(font) + "," + Ref(gameObject) + ")");
        FillProjectFromTemplate(std::string(QEL_SOURCE_DIR) + "/template", folder.Os("project/Game.qed"));
        ASSERT_NO_FATAL_FAILURE(SaveAuthored(project, projectFile));
    }
    TPlayer player;
    ASSERT_NO_FATAL_FAILURE(BuildAndStart(projectFile, player));
    const std::string log = PlayerLog();
    [&] {
        TGameControl& control = player.runtime->Control();
        const auto passes = [&](int32_t count) { Passes(player, count); };
        const auto passUntil = [&](const std::function<bool()>& done) {
            for (int32_t i = 0; i < 600 && !done(); ++i) passes(1);
            return done();
        };
        passes(20);
        ASSERT_EQ(control.GetCurrentScene().GetName().ToStdString(), "Start");
        const TQelObjRef hero = control.GetCurrentCharacter();
        ASSERT_TRUE(hero.IsSet());
        ASSERT_EQ(hero.GetPoint(XmlId::CharacterPosition), wxPoint(640, 620));
        // A click on the floor to the right: the character walks there.
        PushGamePointer(control, wxPoint(900, 640));
        passes(2);
        PushGameLeftClick(control, wxPoint(900, 640));
        EXPECT_TRUE(passUntil([&] { return hero.GetPoint(XmlId::CharacterPosition) == wxPoint(900, 640); }))
            << hero.GetPoint(XmlId::CharacterPosition).x << "," << hero.GetPoint(XmlId::CharacterPosition).y << "\n"
            << ReadTextFile(log);
        // A click on the lamp: the character walks to it and says its line.
        PushGamePointer(control, wxPoint(580, 430));
        passes(2);
        PushGameLeftClick(control, wxPoint(580, 430));
        ASSERT_TRUE(passUntil([&] { return control.IsTextShown(); })) << ReadTextFile(log);
        const TGText* shown = control.GetCurrentText();
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->GetLines().empty());
        EXPECT_NE(shown->GetLines().front().ToUtf8().find("warm light"), std::string::npos);
    }();
    ShutdownPlayer(player);
}

} // namespace
