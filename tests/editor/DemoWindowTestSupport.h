// DemoWindowTest: the editor's window fixture over a freshly generated demo project: the source
// tree's skins, the project loaded as the editor's game with its field names, editor settings
// in the project's folder and the command system. The working folder is restored afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "tests/editor/EditorWindowTestSupport.h"
#include "tests/platform/TempFolder.h"

class DemoWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        SetSkinRoot(Utf8ToWxString(QEL_SOURCE_DIR));
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
        const std::string command =
            std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ASSERT_EQ(LoadGame(game, FromOsPath(folder.Os("demo/Demo.qed")), u"", 2, true, nullptr, nullptr), 1);
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        settings = TIniFile(folder.Engine("qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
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
