// SavegameDecoder: savegame states as XML.
#include "runtime/control/SavegameDecoder.h"

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "files/GameFileAccess.h"
#include "files/TXMLStringWriter.h"
#include "runtime/control/TSavegameStore.h"

// Turns a game's state into savegame XML, either from a project in memory or from a file that
// DecodeSavegame first loads into a temporary game. Both ways end in SavegameStateXml, whose empty
// result means failure.
std::string SavegameStateXml(TQuelvarine& game) {
    TXMLStringWriter writer;
    writer.SetSaveGameMode(true);
    if (!game.WriteProject(writer, nullptr, true) || !writer.Finish()) return std::string();
    const TMemoryBuffer& bytes = writer.GetOutputBuffer();
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

bool DecodeSavegame(const wxString& path, const wxString& password, std::string& xml) {
    xml.clear();
    TQuelvarineGame game;
    // The container has to be open before its state member can be loaded, so the order of the two
    // calls matters.
    if (!OpenSavegameContainer(path, password) ||
        !LoadSavegameState(game, TSavegameStore::kStateMember, password))
        return false;
    xml = SavegameStateXml(game);
    return !xml.empty();
}
