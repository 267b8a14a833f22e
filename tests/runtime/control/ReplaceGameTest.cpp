// Replacing the running game by another game file of its folder, and resetting a game that
// came from a file.
#include "ControlTestFixture.h"

#include <algorithm>

#include "data/game/LoadGame.h"
#include "data/game/TTextRef.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// A game file whose start action (named, pausing a while) and value "marker" tell it apart.
void WriteGame(const wxString& path, const char* startName, int32_t marker) {
    TQuelvarineGame other;
    TQelObjRef start = other.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    start.SetName(TUtf8String(startName));
    TQelObjRef pause = other.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
    pause.SetInt(XmlId::ActionPartCommand, ActionCommand::MakePause, 2);
    pause.SetInt(XmlId::ActionPartInt, 60000, 2);
    other.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
    // The same languages in another order in each game.
    for (const char* name : marker == 1 ? std::vector<const char*>{"English", "Deutsch"}
                                        : std::vector<const char*>{"Deutsch", "Latina", "English"})
        other.CreateObject(TableId::Languages, TQelObjRef(), -1, false).SetName(TUtf8String(name));
    TQelObjRef value = other.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    value.SetName(TUtf8String("marker"));
    value.SetInt(XmlId::ValueInt, marker, 2);
    ASSERT_TRUE(other.Save(path, nullptr));
}

std::string LanguageName(TQuelvarine& game) {
    TQelObjRef language;
    game.GetObject(TObjectId(GetCurrentLanguage(), TableId::Languages), language);
    return language.GetName().ToStdString();
}

int32_t Marker(TQuelvarine& game) {
    TQelObjRef value;
    return game.FindObjectByName(u"marker", TableId::Values, value) ? value.GetInt(XmlId::ValueInt) : -1;
}

class ReplaceGameTest : public ControlTest {
protected:
    void TearDown() override {
        ResetLanguages();
        ControlTest::TearDown();
    }
    void SetUp() override {
        ControlTest::SetUp();
        WriteGame(folder.Engine("first.qed"), "opening", 1);
        WriteGame(folder.Engine("second.qed"), "sequel", 2);
        ASSERT_EQ(LoadGame(game, folder.Engine("first.qed"), u"", 2, false, nullptr, nullptr), 1);
    }
    TempFolder folder;
};

TEST_F(ReplaceGameTest, AMissingFileKeepsTheGame) {
    control.AddMainLoopHandler(u"tick");
    LogRecorder recorder(LOG_ERROR);
    EXPECT_FALSE(control.ReplaceGame(u"absent.qed", true));
    EXPECT_EQ(recorder.Matching("game file does not exists " + folder.Engine("absent.qed").ToUtf8()).size(),
              1u);
    EXPECT_EQ(Marker(game), 1);
    EXPECT_EQ(control.MainLoopHandlers().Entries().size(), 1u);
}

TEST_F(ReplaceGameTest, TheOtherGameStartsWithItsStartAction) {
    control.AddMainLoopHandler(u"tick");
    StartAction(game.GetGameObject().GetLink(XmlId::GameStartAction));
    TQelObjRef deutsch;
    ASSERT_TRUE(game.FindObjectByName(u"Deutsch", TableId::Languages, deutsch));
    SetCurrentLanguage(deutsch);
    ASSERT_TRUE(control.ReplaceGame(u"second.qed", true));
    EXPECT_EQ(Marker(game), 1); // at the next frame start
    const std::vector<std::string> frame = Frame();
    EXPECT_EQ(Count(frame, "MainLoop tick"), 0);
    // The player takes down what it made of the old game, and makes it anew once, afterwards.
    const auto at = [&](const char* line) { return std::find(frame.begin(), frame.end(), line) - frame.begin(); };
    EXPECT_LT(at("ReloadingGame other"), at("GameReloaded other"));
    EXPECT_EQ(Count(frame, "GameReloaded other"), 1);
    EXPECT_EQ(Marker(game), 2);
    EXPECT_EQ(LanguageName(game), "Deutsch");
    EXPECT_TRUE(control.MainLoopHandlers().Entries().empty());
    ASSERT_EQ(GetRunningActions().size(), 1u);
    EXPECT_EQ(GetRunningActions()[0]->GetSourceAction().GetName().ToStdString(), "sequel");

    ASSERT_TRUE(control.ReplaceGame(u"first.qed", false));
    Frame();
    EXPECT_EQ(Marker(game), 1);
    EXPECT_TRUE(GetRunningActions().empty());
}

// An action part replacing the game while the runs are walked: the runs go at the next frame
// start, not under the walk's feet.
TEST_F(ReplaceGameTest, AReplaceAskedForByAnActionWaitsForTheFrameStart) {
    static TGameControl* asking = nullptr;
    asking = &control;
    RegisterActionCommand(ActionCommand::ResetGame,
                          [](TActionStepContext&) { asking->ReplaceGame(u"second.qed", true); });
    TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false)
        .SetInt(XmlId::ActionPartCommand, ActionCommand::ResetGame, 2);
    StartAction(action);
    StartAction(game.GetGameObject().GetLink(XmlId::GameStartAction));
    Frame();
    EXPECT_EQ(Marker(game), 1);
    Frame();
    RegisterActionCommand(ActionCommand::ResetGame, nullptr);
    EXPECT_EQ(Marker(game), 2);
    ASSERT_EQ(GetRunningActions().size(), 1u);
    EXPECT_EQ(GetRunningActions()[0]->GetSourceAction().GetName().ToStdString(), "sequel");
}

// A game begun anew puts its characters at their start places before its first scene; a
// savegame brings their places with it.
TEST_F(ReplaceGameTest, ANewGamePlacesTheCharactersASavegameDoesNot) {
    control.EnterFirstScene();
    EXPECT_EQ(Count(log, "PlaceCharactersAtStart"), 1);
    control.LoadSavegame(3);
    std::vector<std::string> frame = Frame();
    EXPECT_EQ(Count(frame, "LoadSavegame 3"), 1);
    EXPECT_EQ(Count(frame, "PlaceCharactersAtStart"), 0);
    ASSERT_TRUE(control.ReplaceGame(u"second.qed", true));
    frame = Frame();
    const auto at = [&](const char* line) { return std::find(frame.begin(), frame.end(), line) - frame.begin(); };
    EXPECT_LT(at("GameReloaded other"), at("PlaceCharactersAtStart"));
    EXPECT_EQ(Count(frame, "PlaceCharactersAtStart"), 1);
}

TEST_F(ReplaceGameTest, ResetReadsTheGameFileAgain) {
    TQelObjRef value;
    ASSERT_TRUE(game.FindObjectByName(u"marker", TableId::Values, value));
    value.SetInt(XmlId::ValueInt, 99, 2);
    control.AddKeyHandler(u"keys");
    control.ResetGame();
    EXPECT_TRUE(control.KeyHandlers().Entries().empty());
    // The same game read again: its scripts stay.
    const std::vector<std::string> frame = Frame();
    EXPECT_EQ(Count(frame, "ReloadingGame"), 1);
    EXPECT_EQ(Count(frame, "GameReloaded"), 1);
    EXPECT_EQ(Marker(game), 1);
}

// Speech keeps its language by name too; one the other game lacks falls back to the text's.
TEST_F(ReplaceGameTest, TheSpeechLanguageStaysByName) {
    const auto language = [&](const char16_t* name) {
        TQelObjRef found;
        game.FindObjectByName(name, TableId::Languages, found);
        return found;
    };
    SetSpeechLanguage(language(u"English"));
    const int32_t firstId = GetSpeechLanguage();
    ASSERT_TRUE(control.ReplaceGame(u"second.qed", false));
    Frame();
    EXPECT_EQ(GetSpeechLanguage(), language(u"English").GetId().id);
    EXPECT_NE(GetSpeechLanguage(), firstId); // the games list their languages in other orders

    SetSpeechLanguage(language(u"Latina"));
    ASSERT_TRUE(control.ReplaceGame(u"first.qed", false));
    Frame();
    EXPECT_EQ(GetSpeechLanguage(), -1);
}

} // namespace
