// ConsoleListings: the four listings' lines, their name order and empty-table lines.
#include "data/game/ConsoleListings.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"

namespace {

// Fills a game with a few named objects and compares the text lines the four listing functions
// produce. The listings add to the vector they are given, so several calls can be checked
// together, and a test clears the vector when it wants to start again. Objects are added in the
// opposite order to their names, so that sorting by name shows.
class ConsoleListingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The four tables are emptied so that the listings show nothing but what a test adds
        // itself.
        for (int32_t table : {TableId::Scenes, TableId::Characters, TableId::Conditions, TableId::Values})
            game.ClearTable(table);
    }
    TQelObjRef Add(int32_t table, const char16_t* name) {
        TQelObjRef object = game.CreateObject(table, TQelObjRef(), -1, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQuelvarineGame game;
    std::vector<wxString> lines;
};

TEST_F(ConsoleListingsTest, EmptyTablesGiveOneLine) {
    ListScenes(game, lines);
    ListCharacters(game, lines);
    ListConditions(game, lines);
    ListValues(game, lines);
    EXPECT_EQ(lines, (std::vector<wxString>{u"This Game Has No Scenes", u"This Game Has No Characters",
                                            u"This Game Has No Conditions", u"This Game Has No Values"}));
}

TEST_F(ConsoleListingsTest, ScenesByNameWithMenuAndMusic) {
    // B comes into the table before A, so a listing in creation order would fail below.
    const TQelObjRef b = Add(TableId::Scenes, u"B");
    const TQelObjRef a = Add(TableId::Scenes, u"A");
    a.SetBool(XmlId::SceneIsMenu, true, 0);
    a.SetInt(XmlId::SceneBrightness, 80, 0);
    // Stored with a backslash; the listing has to print it with a forward slash.
    a.SetPath(XmlId::SceneBackgroundMusic, u"music\\intro.ogg", 0);
    a.SetInt(XmlId::SceneMusicVolume, -6, 0);
    a.SetInt(XmlId::SceneMusicBalance, 10, 0);
    b.SetBool(XmlId::SceneIsMenu, false, 0);
    b.SetInt(XmlId::SceneBrightness, 100, 0);
    ListScenes(game, lines);
    // One header and three lines for each scene, the third of them blank: 1 + 2 * 3 = 7.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], u"All Scenes:");
    EXPECT_EQ(lines[1], wxString::Format(u"Scene: \"A\" (Id: %d), Menu, Brightness: 80%%", a.GetId().id));
    // The stored path in the form a person reads on this system.
    EXPECT_EQ(lines[2], u"Background Music: music/intro.ogg, Volume: -6, Balance: 10");
    EXPECT_EQ(lines[3], u"");
    EXPECT_EQ(lines[4],
              wxString::Format(u"Scene: \"B\" (Id: %d), Playable Scene, Brightness: 100%%", b.GetId().id));
}

TEST_F(ConsoleListingsTest, CharactersConditionsAndValues) {
    const TQelObjRef scene = Add(TableId::Scenes, u"Hall");
    const TQelObjRef hero = Add(TableId::Characters, u"Hero");
    hero.StoreLink(XmlId::CharacterScene, scene, false, false);
    hero.SetBool(XmlId::CharacterActive, true, 0);
    hero.SetInt(XmlId::CharacterVisibility, 50, 0);
    const TQelObjRef ghost = Add(TableId::Characters, u"Ghost");
    ghost.SetBool(XmlId::CharacterActive, false, 0);
    ghost.SetInt(XmlId::CharacterVisibility, 0, 0);
    ListCharacters(game, lines);
    // Ghost has no scene, which prints as an empty name with the id -1. In the texts given to
    // Format a percent sign has to be doubled; the visibility lines are plain literals and carry a
    // single one.
    EXPECT_EQ(lines, (std::vector<wxString>{
                         u"All Characters:",
                         wxString::Format(u"Character: \"Ghost\" (Id: %d), Current Scene: \"\" (Id: -1)",
                                          ghost.GetId().id),
                         u"Active: False, Visibility: 0%", u"",
                         wxString::Format(u"Character: \"Hero\" (Id: %d), Current Scene: \"Hall\" (Id: %d)",
                                          hero.GetId().id, scene.GetId().id),
                         u"Active: True, Visibility: 50%", u""}));
    // Without this the lines of the characters would stay in front and shift the positions checked
    // below.
    lines.clear();
    Add(TableId::Conditions, u"DoorOpen").SetBool(XmlId::ConditionValue, true, 0);
    const TQelObjRef coins = Add(TableId::Values, u"Coins");
    coins.SetInt(XmlId::ValueInt, 42, 0);
    ListConditions(game, lines);
    ListValues(game, lines);
    // Conditions and values take one line each after their header, with no blank line: header at
    // 0, DoorOpen at 1, header at 2, Coins at 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[1].ends_with(u"), Value: True"));
    EXPECT_EQ(lines[3], wxString::Format(u"Value: \"Coins\" (Id: %d), Value: 42", coins.GetId().id));
}

} // namespace
