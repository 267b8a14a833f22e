// The demo project generated into a test's folder and opened as the editor's game: its field
// names, editor settings in the project's folder and the command system. The caller shuts the
// command system down and clears the game and settings again.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "tests/platform/TempFolder.h"

inline void OpenDemoInEditor(const TempFolder& folder, TQuelvarineGame& game, TIniFile& settings) {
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
