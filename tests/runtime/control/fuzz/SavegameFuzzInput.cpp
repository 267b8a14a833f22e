// Reading fuzz inputs as savegame files of a small game with a scene, a character, a value and
// an action, the objects a savegame's state and its records refer to.
#include "SavegameFuzzInput.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/SavegameDecoder.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TSavegameStore.h"

namespace {

// The folder is made on the first call and shared by all inputs of the process. mkdtemp replaces
// the Xs inside pattern itself, so pattern holds the real name when it is returned.
const std::string& InputFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelfuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    return folder;
}

// Time moves 16 ticks per query instead of following the real clock, so the same input sees the
// same times on each run.
class FixedClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return ticks += 16; }
    uint32_t ticks = 0;
};

// Silences the log for one input and restores the previous level on every way out of the scope.
class Quiet {
public:
    Quiet() : level(GetLogLevel()) { SetLogLevel(-1); }
    ~Quiet() { SetLogLevel(level); }

private:
    int32_t level;
};

} // namespace

void FuzzSavegameInput(const uint8_t* data, size_t size) {
    Quiet quiet;
    const std::string osPath = InputFolder() + "/savegame00.dat";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is read below. Truncation removes the bytes of a longer earlier input.
    std::ofstream(osPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const wxString path = FromOsPath(osPath);

    std::string xml;
    // Decoding runs by itself first and its result is ignored, so the decoder is exercised even
    // for input the loader turns down.
    DecodeSavegame(path, u"", xml);

    TQuelvarineGame game;
    TQelObjRef hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    TQelObjRef hero =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    FixedClock clock;
    {
        TGameControl control(game, clock, nullptr, nullptr);
        TSavegameStore store(control, FromOsPath(InputFolder()), u"", nullptr, nullptr);
        if (store.LoadSavegame(0)) {
            control.MainLoop();
            control.MainLoop();
        }
        // Runs after a failed load too, and while control still exists, so no running action is
        // carried into the next input.
        DestroyAllActions();
    }
}
