// DemoWindowTest: the editor's window fixture over a freshly generated demo project: the source
// tree's skins, the project loaded as the editor's game with its field names, editor settings
// in the project's folder and the command system. The working folder is restored afterwards.
#pragma once

#include <unistd.h>

#include <string>

#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "tests/editor/EditorDemoProject.h"
#include "tests/editor/EditorWindowTestSupport.h"

class DemoWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        SetSkinRoot(Utf8ToWxString(QEL_SOURCE_DIR));
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
        OpenDemoInEditor(folder, game, settings);
    }
    void TearDown() override {
        root.reset();
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
        EditorWindowTest::TearDown();
        EXPECT_EQ(chdir(startFolder), 0);
    }
    TQelObjRef Named(const char16_t* name, int32_t table) {
        TQelObjRef object;
        EXPECT_TRUE(game.FindObjectByName(name, table, object));
        return object;
    }

    char startFolder[4096] = {};
    TempFolder folder;
    TQuelvarineGame game;
    TIniFile settings;
};
