// qelplayer as a process: a game that saves in its start action and goes on; a second run
// started from that savegame goes on where the first one saved, with the game's value and
// the script's global as they were. A missing or cut savegame starts the game from its
// beginning. And -cdiag writes its report and ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kSave = 1, kContinue = 1, kSlot = 3;

// Start: the value 42 and a script global, a bookmark in slot 3 from which the run goes on,
// a pause, then one more to the value, its report and the quit.
void PlayerSavegameRunWriteGame(const wxString& path) {
    TQuelvarineGame game;
    MakeHallGame(game, "SaveTest");
    const TQelObjRef marker = Named(game, TableId::Values, "Marker");
    const TQelObjRef start = Action(game, "Start",
                                    {{ActionCommand::SetValue, marker, 0, 42},
                                     {ActionCommand::ExecuteScript,
                                      {},
                                      0,
                                      0,
                                      u"note = 'kept'<br/>print('saving ' .. Values.Marker.ValueInt)"},
                                     {ActionCommand::LoadSaveBookmark, {}, kSave, kSlot, u"", kContinue},
                                     {ActionCommand::MakePause, {}, 20},
                                     {ActionCommand::ExecuteScript,
                                      {},
                                      0,
                                      0,
                                      u"Values.Marker.ValueInt = Values.Marker.ValueInt + 1<br/>"
                                      u"print('resumed ' .. Values.Marker.ValueInt .. ', ' .. tostring(note) "
                                      u".. ', ' .. game.CurrentScene.name)"},
                                     {ActionCommand::QuitGame, {}}});
    game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(path, nullptr));
}

fs::path FindFile(const TempFolder& folder, const std::string& name) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Os()))
        if (entry.path().filename() == name) return entry.path();
    return fs::path();
}

class PlayerSavegameRun : public testing::Test {
protected:
    void SetUp() override { PlayerSavegameRunWriteGame(folder.Engine("game.qed")); }
    // The player's log of a run with the words before the game file.
    std::string Play(const std::string& name, std::vector<std::string> words) {
        const std::string log = folder.Os(name);
        words.insert(words.end(), {"-w", "-lf", log, folder.Os("game.qed")});
        EXPECT_EQ(RunPlayer(folder, words), 0) << name;
        return ReadTextFile(log);
    }
    TempFolder folder;
};

TEST_F(PlayerSavegameRun, ASecondRunGoesOnFromTheSavegame) {
    EXPECT_TRUE(
        ContainsInOrder(Play("first.log", {}), {"qelplayer: the game starts", "saving 42",
                                                "resumed 43, kept, Hall", "qelplayer: the game ended"}));
    const fs::path bookmark = FindFile(folder, "bookmark03.dat");
    ASSERT_FALSE(bookmark.empty());
    // Nothing in this build picks a savegame slot (the menus do); a bookmark is a savegame
    // in all but its name.
    fs::copy_file(bookmark, bookmark.parent_path() / "savegame03.dat");

    const std::string second = Play("second.log", {"-sg", "3"});
    EXPECT_TRUE(ContainsInOrder(
        second, {"qelplayer: the game starts", "resumed 43, kept, Hall", "qelplayer: the game ended"}));
    EXPECT_EQ(second.find("saving"), std::string::npos) << second;
}

TEST_F(PlayerSavegameRun, AMissingOrCutSavegameStartsTheGameFromItsBeginning) {
    Play("first.log", {});
    const fs::path bookmark = FindFile(folder, "bookmark03.dat");
    ASSERT_FALSE(bookmark.empty());
    fs::copy_file(bookmark, bookmark.parent_path() / "savegame04.dat");
    fs::resize_file(bookmark.parent_path() / "savegame04.dat", fs::file_size(bookmark) / 2);
    const struct {
        const char* slot;
        const char* complaint;
    } kCases[] = {{"5", "qelplayer: there is no savegame in slot 5"}, {"4", "Failed to load savegame"}};
    for (const auto& c : kCases)
        EXPECT_TRUE(ContainsInOrder(
            Play(std::string("slot") + c.slot + ".log", {"-sg", c.slot}),
            {c.complaint, "saving 42", "resumed 43, kept, Hall", "qelplayer: the game ended"}))
            << c.slot;
}

TEST(PlayerControllerDiagnostics, WritesItsReportIntoTheCurrentFolderAndEnds) {
    TempFolder folder;
    const std::string log = folder.Os("messages.log");
    EXPECT_EQ(RunPlayer(folder, {"-cdiag", "-lf", log, folder.Os("absent.qed")}, folder.Os()), 0);
    const std::string report = ReadTextFile(folder.Os("controllerdiag.log"));
    EXPECT_NE(report.find("controllerdiag: SDL 2."), std::string::npos) << report;
    EXPECT_NE(report.find(" joysticks, "), std::string::npos) << report;
    EXPECT_EQ(ReadTextFile(log).find("the game starts"), std::string::npos);
}

} // namespace
