// Test helper: writes small game project files in the XML layout of a chosen file version
// and loads them through the game load driver.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "tests/platform/TempFolder.h"

// One table of the file: its element, table id and object elements (the objects' XML text).
struct FixtureTable {
    std::string element;
    int tableId;
    std::vector<std::string> objects;
};

// The document of a project of the version: the game object with the attributes and child
// elements given, then the tables.
inline std::string ProjectXml(int version, const std::string& gameAttributes, const std::string& gameChildren,
                              const std::vector<FixtureTable>& tables) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    xml += "<QuelvarineAdventure projectType=\"0\" revision=\"0\" version=\"" + std::to_string(version) +
           "\">\r\n";
    xml +=
        "\t<Game name=\"\" id=\"1\" order=\"1\" " + gameAttributes + ">\r\n" + gameChildren + "\t</Game>\r\n";
    for (const FixtureTable& table : tables) {
        xml +=
            "\t<" + table.element + " newId=\"1000\" tableId=\"" + std::to_string(table.tableId) + "\">\r\n";
        for (const std::string& object : table.objects)
            xml += "\t\t" + object + "\r\n";
        xml += "\t</" + table.element + ">\r\n";
    }
    xml += "</QuelvarineAdventure>\r\n";
    return xml;
}

// Collects the keys of the progress events that stand alone (name flag 0).
class StageRecorder : public EventHandler {
public:
    bool HandleEvent(Event* event) override {
        auto& progress = static_cast<LoadSaveProgressEvent&>(*event);
        if (progress.GetNameFlag() == 0) stages.push_back(progress.GetText());
        return true;
    }
    std::vector<wxString> stages;
};

class GameFileFixture {
public:
    // Writes the document as the file and returns its engine path.
    wxString Write(const std::string& name, const std::string& xml) {
        std::ofstream(folder.Os(name), std::ios::binary) << xml;
        return folder.Engine(name);
    }
    // Loads the document as the editor does (one pass) or as the player does (two) and returns the
    // driver's result.
    int32_t Load(TQuelvarineGame& game, const std::string& xml, bool singlePass = true) {
        const wxString path = Write("game.qed", xml);
        if (singlePass) return LoadGame(game, path, u"", 2, false, nullptr, nullptr);
        if (LoadGame(game, path, u"", 0, false, nullptr, nullptr) != 1) return 0;
        return LoadGame(game, path, u"", 1, false, nullptr, nullptr);
    }

    TempFolder folder;
};
