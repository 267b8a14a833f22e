// The build dialog's rules table from the game's stored rules, and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/dialogs/BuildRuleTable.h"

namespace {

// Writes a row as its pattern with + for enabled or - for disabled in front, so that a whole table
// compares as a list of strings. The tests run MatchBuildRules, which lays the stored rules over
// the default rows, and StoredBuildRules, which turns rows back into stored text.
std::string RowText(const BuildRuleRow& row) {
    return (row.enabled ? "+" : "-") + row.pattern;
}

std::vector<std::string> RowTexts(const std::vector<std::string>& stored) {
    std::vector<std::string> texts;
    for (const BuildRuleRow& row : MatchBuildRules(stored))
        texts.push_back(RowText(row));
    return texts;
}

} // namespace

TEST(BuildRuleTable, StoredRulesAreTakenOnlyInDefaultOrderAndTheGameRowIsFixed) {
    const std::vector<std::string> defaults = {"+Video<3c>.qv",     "+Lang_<n>.qt",   "+Scene<3c>.qs",
                                               "+Character<3c>.qc", "+Interfaces.qi", "+CVideo<3c>.qv",
                                               "+<Main.qel>"};
    // The result when rules are stored but none matches: every row is off except the game's. With
    // nothing stored at all, the defaults above are all on.
    const std::vector<std::string> allOff = {"-Video<3c>.qv",     "-Lang_<n>.qt",   "-Scene<3c>.qs",
                                             "-Character<3c>.qc", "-Interfaces.qi", "-CVideo<3c>.qv",
                                             "+<Main.qel>"};
    // A stored rule is an object path, a semicolon and a file pattern, with # in front when
    // disabled. So "#\eScenes;Mine.qs" turns the third row into "-Mine.qs", while
    // "\eGame;Other.qel" leaves the last row at <Main.qel>.
    struct Case {
        std::vector<std::string> stored;
        std::vector<std::string> rows;
    } cases[] = {
        {{}, defaults},
        {{"#\\eScenes;Mine.qs", "\\eGame;Other.qel"},
         {"-Video<3c>.qv", "-Lang_<n>.qt", "-Mine.qs", "-Character<3c>.qc", "-Interfaces.qi",
          "-CVideo<3c>.qv", "+<Main.qel>"}},
        // An entry without ';' stops the matching: the one after it is dropped too.
        {{"\\eTexts;T.qt", "odd", "\\eScenes;S.qs"},
         {"-Video<3c>.qv", "+T.qt", "-Scene<3c>.qs", "-Character<3c>.qc", "-Interfaces.qi", "-CVideo<3c>.qv",
          "+<Main.qel>"}},
        // Out of order: the texts' entry comes after its row has passed.
        {{"\\eScenes;S.qs", "\\eTexts;T.qt"},
         {"-Video<3c>.qv", "-Lang_<n>.qt", "+S.qs", "-Character<3c>.qc", "-Interfaces.qi", "-CVideo<3c>.qv",
          "+<Main.qel>"}},
        // Object paths compare case-sensitively.
        {{"\\escenes;S.qs"}, allOff},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowTexts(c.stored), c.rows) << (c.stored.empty() ? "" : c.stored[0]);
}

TEST(BuildRuleTable, RowsStoreBackWithTheirMarks) {
    std::vector<BuildRuleRow> rows = MatchBuildRules({});
    EXPECT_EQ(StoredBuildRules(rows), DefaultBuildRules());
    // Row 2 is the scenes' rule and row 6 the game's, by their places in the default order.
    rows[2].enabled = false;
    rows[2].pattern = "Mine.qs";
    rows[6].enabled = false;
    const std::vector<std::string> stored = StoredBuildRules(rows);
    EXPECT_EQ(stored[2], "#\\eScenes;Mine.qs");
    // The game's rule is never disabled.
    EXPECT_EQ(stored[6], "\\eGame;<Main.qel>");
    EXPECT_EQ(RowText(MatchBuildRules(stored)[2]), "-Mine.qs");
}
