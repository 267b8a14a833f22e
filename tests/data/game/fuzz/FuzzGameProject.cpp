// Fuzz step of the game load: the input is read as the editor opens a project (one pass, upgraded
// and checked) and as the player opens a game (the game object and loading screens first, their
// upgraded copy for the window, then the rest), so that the upgrades of old file versions and the
// checks after a load see what a stranger's file holds.
#include "tests/data/game/fuzz/FuzzGameProject.h"

#include <memory>
#include <string>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/platform/fuzz/FuzzInputFile.h"

void FuzzGameProject(const uint8_t* data, size_t size) {
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    static const std::string osPath = FuzzInputPath("game.qed");
    if (WriteFuzzInput(osPath, data, size)) {
        const wxString path = FromOsPath(osPath);
        {
            TQuelvarineGame game;
            LoadGame(game, path, u"", 2, false, nullptr, nullptr);
        }
        TQuelvarine::SetPlayerDataMode(true);
        {
            TQuelvarineGame game;
            if (LoadGame(game, path, u"", 0, false, nullptr, nullptr) == 1) {
                const std::unique_ptr<TQuelvarine> upgraded = UpgradeFirstPassCopy(game);
                LoadGame(game, path, u"", 1, false, nullptr, nullptr);
            }
        }
        TQuelvarine::SetPlayerDataMode(false);
    }
    SetLogLevel(level);
}
