// The fixture of the end-to-end runs of games made as an author makes them: a test folder as
// the working folder and the player's per-user folders, no packed game of an earlier run left
// open, command strings as the editor runs them, and the smallest playable game (a 320 x 200
// room that is the first scene, a font and a first character in the room), built and started by
// the player in the test's own process, and what its screen shows.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/ContainerMode.h"
#include "platform/TRect.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "player/startup/PlayerWindow.h"
#include "script/commands/CommandString.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/platform/TempFolder.h"

class AuthoredGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        UsePlayerTestEnvironment(folder.Os());
        ForgetPackedGames();
    }
    void TearDown() override { ForgetPackedGames(); }
    // The containers an earlier player in this process opened are no games of this test.
    static void ForgetPackedGames() {
        TQuelvarine::SetPlayerDataMode(false);
        OpenCompanionContainers(u"", {});
        TComposedFile::ClearMainTable();
        SetContainerMode(false);
    }

    // A command string as the editor runs it; its result object when it makes one.
    static TQelObjRef Run(const std::string& command) {
        TScriptValue* result = nullptr;
        EXPECT_TRUE(ExecuteCommandString(Utf8ToWxString(command), &result, 0, wxString())) << command;
        return result ? result->GetObject() : TQelObjRef();
    }
    static std::string Ref(const TQelObjRef& object) {
        return "'" + WxStringToUtf8(GetObjectIdText(object)) + "'";
    }

    // The room "Room" as the first scene, with the hero standing in it; returns the room.
    TQelObjRef AuthorRoomWithHero(const TQelObjRef& game) {
        MakePicture(folder.Os("project/graphics/room.png"), 320, 200, "png");
        std::filesystem::create_directories(folder.Os("project/fonts"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   folder.Os("project/fonts/DejaVuSans.ttf"));
        Run("setValue(VGameWindowResolution,{x=320,y=200}," + Ref(game) + ")");
        const TQelObjRef room = Run("createObject(eScenes," + Ref(game) + ",VGameSceneLinks)");
        Run("setName(" + Ref(room) + ",'Room')");
        Run("setValue(VSceneSprite,{path='graphics\\\\room.png',position={x=0,y=0},pause=-1}," + Ref(room) +
            ")");
        Run("setValue(VGameFirstScene," + Ref(room) + "," + Ref(game) + ")");
        const TQelObjRef font = Run("createObject(eFonts," + Ref(game) + ",VGameFontLinks)");
        Run("setValue(VFontTrueTypeFont,true," + Ref(font) + ")");
        Run("setValue(VFontTrueTypeFontPath,'fonts\\\\DejaVuSans.ttf'," + Ref(font) + ")");
        Run("setValue(VFontSize,16," + Ref(font) + ")");
        const TQelObjRef hero = Run("createObject(eCharacters," + Ref(game) + ",VGameCharacterLinks)");
        Run("setName(" + Ref(hero) + ",'Hero')");
        Run("setValue(VCharacterFont," + Ref(font) + "," + Ref(hero) + ")");
        Run("setValue(VCharacterScene," + Ref(room) + "," + Ref(hero) + ")");
        Run("setValue(VCharacterPosition,{x=60,y=180}," + Ref(hero) + ")");
        Run("setValue(VGameFirstCharacter," + Ref(hero) + "," + Ref(game) + ")");
        return room;
    }

    // The project becomes the editor's game, whose command strings the authoring runs.
    static void BeginAuthoring(TQuelvarineGame& project) {
        SetEditorGame(&project);
        RegisterEditorFieldNames();
        InitEditorCommandSystem(&project);
    }
    // Saved with the default build rules, and the editor's game no more.
    static void SaveAuthored(TQuelvarineGame& project, const std::string& projectFile) {
        SetDefaultRules(project);
        const std::filesystem::path cwd = std::filesystem::current_path();
        ASSERT_TRUE(project.Save(Utf8ToWxString(projectFile), nullptr));
        std::filesystem::current_path(cwd);
        ShutdownEditorCommandSystem();
        SetEditorGame(nullptr);
    }
    // The project built with the plain exporter and started by the player in this process,
    // writing its log to PlayerLog(); the build's report goes to the target when one is given.
    void BuildAndStart(const std::string& projectFile, TPlayer& player, RecordingTarget* report = nullptr) {
        {
            TQuelvarineGame project;
            ASSERT_EQ(LoadGame(project, Utf8ToWxString(projectFile), u"", 2, false, nullptr, nullptr), 1);
            RecordingTarget target;
            ASSERT_TRUE(BuildWithPlainExporter(project, folder.Engine("packed/Game.qel"), report ? *report : target));
        }
        int exitCode = 0;
        const std::string log = PlayerLog(), game = folder.Os("packed/Game.qel");
        const char* argv[] = {"qelplayer", "-w", "-r", "Game", "-lf", log.c_str(), game.c_str()};
        ASSERT_TRUE(InitPlayer(player, 7, argv, exitCode)) << ReadTextFile(log);
        KeepDriversLoaded();
    }
    std::string PlayerLog() const { return folder.Os("player.log"); }
    // Passes of the player's loop, a few milliseconds apart.
    static void Passes(TPlayer& player, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            ASSERT_TRUE(player.runtime->Loop().RunPass());
            SDL_Delay(5);
        }
    }
    // Pixels of a rectangle of game points on the player's screen (the window shows the game
    // 1:1) whose colour passes the test.
    static int32_t ScreenPixels(TRect r, const std::function<bool(const uint8_t*)>& test) {
        int32_t width = 0, height = 0;
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(width, height, true);
        int32_t count = 0;
        for (int32_t y = std::max(r.y, 0); y < std::min(r.y + r.height, height); ++y)
            for (int32_t x = std::max(r.x, 0); x < std::min(r.x + r.width, width); ++x)
                count += test(bottomUp + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3);
        return count;
    }

    TempFolder folder;
};
