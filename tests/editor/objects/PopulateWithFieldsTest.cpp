// Field choice lists: which fields a type mask selects, in what order, and a table without fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TDataGroup.h"
#include "editor/objects/PopulateWithFields.h"
#include "files/XmlNameTable.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/StringVoidVecDataProvider.h"
#include "platform/MessageLog.h"
#include "tests/platform/TempFolder.h"

namespace {

// One list entry as its shown text and field id. The defaulted comparison lets whole vectors be
// compared, so entries in the wrong order fail as surely as wrong entries.
struct Row {
    std::string name;
    int32_t id;
    bool operator==(const Row&) const = default;
};

// Both overloads turn the pointer kept with each entry back into a field id, so the tests check
// what is stored behind the text too.
std::vector<Row> Rows(StringVoidVecDataProvider& list) {
    std::vector<Row> rows;
    for (uint64_t i = 0; i < list.GetCount(false); ++i)
        rows.push_back({list.GetText(i), FieldIdFromData(list.GetUserData(i))});
    return rows;
}

std::vector<Row> Rows(const ComboBox& list) {
    std::vector<Row> rows;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        rows.push_back({list.GetItem(i).text, FieldIdFromData(list.GetClientData(i))});
    return rows;
}

// What the mask should select, computed from the table's group independently of the helper.
std::vector<Row> Expected(const TQuelvarine& game, int32_t table, uint32_t mask) {
    std::vector<Row> rows;
    // Types of 32 and above are ruled out before the shift, which would be undefined on a 32-bit
    // mask. Mask 0x30000 has bits 16 and 17 set, so types 16 and 17 pass; mask 3 passes types 0
    // and 1.
    for (const FieldDescriptor& field : game.GetDataGroup(table)->GetFields())
        if (field.GetType() < 32 && (mask >> field.GetType()) & 1u)
            rows.push_back({WxStringToUtf8(GetXMLName(field.GetId())), field.GetId()});
    return rows;
}

TEST(PopulateWithFieldsTest, TheMaskSelectsFieldTypesInGroupOrderWithTheirIds) {
    TQuelvarineGame game;
    struct Case {
        int32_t table;
        uint32_t mask;
    };
    // Links and link lists (the filter-path dialog), bools and ints (the constraint dialog).
    for (const Case c :
         {Case{TableId::Scenes, 0x30000}, Case{TableId::Objects, 3}, Case{TableId::Game, 0x30000}}) {
        SCOPED_TRACE(c.table);
        const std::vector<Row> expected = Expected(game, c.table, c.mask);
        // Without a minimum size, two empty lists would count as a match and the order would go
        // untested.
        ASSERT_GT(expected.size(), 2u);
        StringVoidVecDataProvider provider;
        // This leftover entry has to be gone afterwards: filling replaces the list's content
        // instead of adding to it.
        provider.AddString("stale", nullptr);
        PopulateWithFields(game, provider, c.table, c.mask);
        EXPECT_EQ(Rows(provider), expected);
        ComboBox box;
        PopulateWithFields(game, box, c.table, c.mask);
        EXPECT_EQ(Rows(box), expected);
    }
    const std::vector<Row> scenes = Expected(game, TableId::Scenes, 0x30000);
    // One pair written out by hand, so the test does not rest on Expected alone.
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), Row{"SceneObjects", 136}), scenes.end());
}

TEST(PopulateWithFieldsTest, MaskZeroIsEmptyAndATableWithoutFieldsWarnsOnce) {
    TQuelvarineGame game;
    // The log level outlives the test, so it is kept here and put back at the end.
    const int32_t level = GetLogLevel();
    SetLogLevel(LOG_WARNING);
    LogFileCapture log;
    StringVoidVecDataProvider provider;
    PopulateWithFields(game, provider, TableId::Scenes, 0);
    EXPECT_EQ(provider.GetCount(false), 0u);
    EXPECT_EQ(log.Text(), "");
    // An unknown table must empty the list as well, not leave the old entry standing.
    provider.AddString("stale", nullptr);
    PopulateWithFields(game, provider, 9999, 0x30000);
    EXPECT_EQ(provider.GetCount(false), 0u);
    const std::string text = log.Text();
    EXPECT_NE(text.find("PopulateWithFields Type-group for table '"), std::string::npos) << text;
    EXPECT_NE(text.find("' (9999) not found."), std::string::npos) << text;
    // One line break in the log means one warning.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    SetLogLevel(level);
}

} // namespace
