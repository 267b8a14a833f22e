// The game's numbered names: registered once, in order, and found by number and by name.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "data/game/GameFieldNames.h"
#include "data/game/TQuelvarineGame.h"
#include "files/XmlNameTable.h"

namespace {

// Checks the table that ties field numbers to XML names, in both directions. The table is shared
// by all games, so creating a second game must not register the names again, or the count would
// pass 961. The numbers 100 to 961 are the game's own, 961 - 100 + 1 = 862 names, and the set
// shows that none occurs twice.
TEST(GameFieldNamesTest, AllNamesAreRegisteredOnceAndFoundBothWays) {
    TQuelvarineGame first;
    TQuelvarineGame second;
    ASSERT_EQ(GetXMLNameCount(), 961);
    std::set<std::string> distinct;
    for (int32_t id = 100; id <= 961; ++id) {
        const char* name = GetXMLNameChars(id);
        ASSERT_STREQ(name, GetGameXmlName(id)) << id;
        distinct.insert(name);
        for (const char* c = name; *c; ++c)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(*c))) << name;
        EXPECT_EQ(GetXMLNameId(GetXMLName(id)), id) << name;
    }
    EXPECT_EQ(distinct.size(), 862u);
}

TEST(GameFieldNamesTest, KnownNamesAndTheEdgesOfTheRange) {
    TQuelvarineGame game;
    const std::pair<int32_t, const char16_t*> known[] = {
        {100, u"QuelvarineAdventure"},
        {105, u"Characters"},
        {116, u"Game"},
        {271, u"CharacterName"},
        {328, u"ValueInt"},
        {557, u"CommentSetEntries"},
        {922, u"VBlockContainerPos"},
        {960, u"CharacterSelectable"},
        {961, u"QuelvarineAdventureMax"},
    };
    for (const auto& [id, name] : known) {
        EXPECT_EQ(GetXMLName(id), wxString(name));
        EXPECT_EQ(GetXMLNameId(wxString(name)), id);
    }
    // Number 99 has a name in the shared table but is not one of the game's, so the game's own
    // lookup gives null, as it does just past the end at 962.
    EXPECT_EQ(GetXMLName(99), wxString(u"DSunused"));
    EXPECT_EQ(GetGameXmlName(99), nullptr);
    EXPECT_EQ(GetGameXmlName(962), nullptr);
    EXPECT_EQ(GetXMLNameId(wxString(u"NoSuchField")), -1);
}

} // namespace
