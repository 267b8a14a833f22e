// The search result rows made from published hits: texts cut at a character boundary, the
// highlighted occurrences of the query, the value a hit matched, colours by kind, and the
// line rows of script hits, consecutive ones gathered under one row.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/SearchResultRows.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/SearchHit.h"
#include "gui/editorwidgets/TreeItem.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

// Builds one hit on the heap, so it can be moved straight into a parent's children. The tests pass
// -1 for an index that names no line, and a null object for hits on the game itself or on a file.
std::unique_ptr<SearchHit> Hit(const TQelObjRef& object, int32_t field, int32_t index,
                               const std::string& text = "") {
    auto hit = std::make_unique<SearchHit>();
    hit->object = object;
    hit->field = field;
    hit->index = index;
    hit->text = text;
    return hit;
}

// Drops the colours so a row can be compared with a plain list of pairs. The end is exclusive:
// "Hall" at the front of a text is {0, 4}.
std::vector<std::pair<uint64_t, uint64_t>> Ranges(const TreeItem& row) {
    std::vector<std::pair<uint64_t, uint64_t>> out;
    for (const HighlightSpan& range : row.colorRanges)
        out.emplace_back(range.start, range.end);
    return out;
}

// The limit is 100 bytes, not characters, and a character that would cross it is dropped whole, so
// the result may be one or two bytes shorter.
TEST(SearchResultRows, ShortTextsEndAtACharacterBoundary) {
    const std::string ascii(300, 'a');
    // "ä" is two bytes: the 50th starts at byte 98 and the 51st at 100.
    std::string umlauts;
    for (int i = 0; i < 150; ++i)
        umlauts += "\xC3\xA4";
    const std::string shifted = "x" + umlauts; // the 50th "ä" would end at byte 101
    // 35 bytes come before the first three-byte sign, so 21 signs end at byte 98 and the 22nd
    // would end at 101.
    const std::string euro = "ab" + std::string(33, ' ') + [] {
        std::string e;
        for (int i = 0; i < 90; ++i)
            e += "\xE2\x82\xAC";
        return e;
    }();
    struct Case {
        const std::string& text;
        size_t bytes;
    } cases[] = {{ascii, 100}, {umlauts, 100}, {shifted, 99}, {euro, 98}};
    for (const Case& c : cases) {
        const std::string cut = ShortenText(c.text);
        EXPECT_EQ(cut.size(), c.bytes);
        EXPECT_EQ(c.text.compare(0, cut.size(), cut), 0);
    }
    EXPECT_EQ(ShortenText("short"), "short");
    EXPECT_EQ(ShortenText(std::string(100, 'b')).size(), 100u);
}

TEST(SearchResultRows, TheQueryIsHighlightedEverywhereIgnoringCaseOverlapsIncluded) {
    struct Case {
        const char* text;
        const char* query;
        int32_t color;
        std::vector<std::pair<uint64_t, uint64_t>> ranges;
        // Compared only where there is a range, so the 0 in the cases without ranges is never
        // looked at.
        uint32_t rangeColor;
    } cases[] = {
        {"Hall door of the HALL", "hall", -1, {{0, 4}, {17, 21}}, 0xFFFFFFFFu},
        {"aaaa", "aa", -1, {{0, 2}, {1, 3}, {2, 4}}, 0xFFFFFFFFu},
        {"onStart onstart",
         "lref:onStart",
         kSearchActionColor,
         {{0, 7}, {8, 15}},
         uint32_t(kSearchActionColor)},
        // Group rows are grey; their highlights are white.
        {"Scenes", "scene", kSearchGroupColor, {{0, 5}}, 0xFFFFFFu},
        {"nothing", "", -1, {}, 0},
        // A prefix alone leaves no term.
        {"ldef:", "ldef:", -1, {}, 0},
    };
    for (const Case& c : cases) {
        TreeItem row(c.text, -1, nullptr);
        // Set before the call, because the highlight takes its colour from the row's text colour:
        // the action colour is kept, the group's grey turns white and -1 stays all ones.
        row.textColor = c.color;
        // A prefix such as "lref:" is not part of the searched term, and a match may begin inside
        // an earlier one, which is how "aaaa" yields three ranges for "aa".
        HighlightQuery(row, c.query);
        EXPECT_EQ(Ranges(row), c.ranges) << c.text;
        for (const HighlightSpan& range : row.colorRanges)
            EXPECT_EQ(range.color, c.rangeColor) << c.text;
    }
}

class SearchRowsFromHits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.InitNewGame());
        // The game is the editor's current one for the length of the test; TearDown takes the
        // pointer back before the member is destroyed.
        SetEditorGame(&game);
        scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(TUtf8String("Hall"));
        // The copies of the hits go into the fixture's own container, which has to live as long as
        // the rows pointing into it.
        context.hits = &hits;
    }
    void TearDown() override {
        // Rows go before the hits, since their userData points at them.
        root.reset();
        hits.clear();
        SetEditorGame(nullptr);
    }
    // Replaces the tree of an earlier call, so references to its rows end there. The root itself
    // is only a holder: the rows for the published children hang below it.
    TreeItem& Fill(const SearchHit& published, const std::string& query) {
        context.query = query;
        root = std::make_unique<TreeItem>("", 0, nullptr);
        FillSearchResults(published, *root, context);
        return *root;
    }
    static const SearchHit& HitOf(const TreeItem& row) {
        return *static_cast<const SearchHit*>(row.userData);
    }

    TQuelvarineGame game;
    TQelObjRef scene;
    SearchRowHits hits;
    SearchRowContext context;
    std::unique_ptr<TreeItem> root;
};

TEST_F(SearchRowsFromHits, RowsNameTheObjectTheMatchedValueAndTheirKind) {
    const TQelObjRef action = game.CreateObject(TableId::Actions, scene, XmlId::SceneActions, false);
    action.SetName(TUtf8String("Open the door"));
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    part.SetName(TUtf8String("Say"));
    const TQelObjRef off = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    off.SetName(TUtf8String("Walk"));
    off.SetBool(XmlId::ActionPartDisabled, true, 0);
    const std::string longName(120, 'n');
    const TQelObjRef script =
        game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    script.SetName(TUtf8String("Main"));
    script.SetString(XmlId::ScriptScript, TUtf8String(("door " + longName).c_str()), 0);

    SearchHit published;
    published.children.push_back(Hit(scene, -1, -1));
    // The reference stays valid when more children are pushed, because the vector moves the owning
    // pointers and not the hits.
    SearchHit& group = *published.children.back();
    group.children.push_back(Hit(script, XmlId::ScriptScript, -1));
    group.children.push_back(Hit(action, -2, -1));
    group.children.push_back(Hit(part, -2, -1));
    group.children.push_back(Hit(off, -2, -1));
    published.children.push_back(Hit(TQelObjRef(), -1, -1));

    TreeItem& rows = Fill(published, "door");
    ASSERT_EQ(rows.children.size(), 2u);
    const TreeItem& hall = *rows.children[0];
    EXPECT_EQ(hall.text, "Hall");
    EXPECT_EQ(hall.textColor, kSearchGroupColor);
    EXPECT_EQ(rows.children[1]->text, "Game");
    ASSERT_EQ(hall.children.size(), 4u);
    // A string value is shortened; the field's name is left out.
    EXPECT_EQ(hall.children[0]->text, "Main " + ShortenText("door " + longName));
    // "Main " takes bytes 0 to 4, so "door" in the value is highlighted from 5 to 9.
    EXPECT_EQ(Ranges(*hall.children[0]), (std::vector<std::pair<uint64_t, uint64_t>>{{5, 9}}));
    EXPECT_EQ(hall.children[1]->text, "Open the door");
    EXPECT_EQ(hall.children[1]->imageIndex, 0);
    EXPECT_EQ(hall.children[1]->textColor, kSearchActionColor);
    EXPECT_EQ(hall.children[2]->textColor, kSearchActionPartColor);
    EXPECT_EQ(hall.children[3]->textColor, kSearchDisabledPartColor);
    // Rows point to copies that outlive the published hits.
    EXPECT_EQ(HitOf(*hall.children[1]).object, action);
    EXPECT_NE(&HitOf(*hall.children[1]), group.children[1].get());
    // One copy for the Hall group, four for its children and one for the game; the published root
    // has none.
    EXPECT_EQ(hits.size(), 6u);
}

TEST_F(SearchRowsFromHits, ScriptHitsShowTheirTrimmedLinesConsecutiveOnesUnderOneRow) {
    const TQelObjRef script =
        game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
    script.SetName(TUtf8String("Main"));
    // Script lines are separated by break tags and counted from 1, so index 2 is the line with the
    // blanks, the tab and the carriage return around it.
    script.SetString(XmlId::ScriptScript, TUtf8String("function onStart()<br/>  \tonStart = 1 \r<br/>end"),
                     0);
    TempFolder folder;
    {
        // The block closes the stream, so both lines are on disk before the rows read the file.
        std::ofstream out(folder.Os("util.lua"));
        out << "local x\n  function onStart() end\n";
    }
    context.projectFolder = FromOsPath(folder.Os());

    SearchHit published;
    published.children.push_back(Hit(script, XmlId::ScriptScript, 1));
    published.children.push_back(Hit(script, XmlId::ScriptScript, 2));
    published.children.push_back(Hit(script, XmlId::ScriptScript, 9)); // past the end: no line
    // Without an object the text names a module: "util" is found as util.lua in the project
    // folder, and index 2 is its second line.
    published.children.push_back(Hit(TQelObjRef(), -1, 2, "util"));
    published.children.push_back(Hit(TQelObjRef(), -1, 1, "missing"));

    TreeItem& rows = Fill(published, "lref:onStart");
    ASSERT_EQ(rows.children.size(), 4u);
    const TreeItem& main = *rows.children[0];
    ASSERT_EQ(main.children.size(), 2u);
    EXPECT_EQ(main.children[0]->text, "function onStart()");
    EXPECT_EQ(main.children[1]->text, "onStart = 1");
    EXPECT_EQ(Ranges(*main.children[1]), (std::vector<std::pair<uint64_t, uint64_t>>{{0, 7}}));
    EXPECT_EQ(HitOf(*main.children[1]).index, 2);
    // The hit past the last line has its own row without a line.
    EXPECT_TRUE(rows.children[1]->children.empty());
    // A file hit shows its module and its line; another file is a row of its own.
    EXPECT_EQ(rows.children[2]->text, "util");
    EXPECT_EQ(rows.children[2]->textColor, kSearchGroupColor);
    ASSERT_EQ(rows.children[2]->children.size(), 1u);
    EXPECT_EQ(rows.children[2]->children[0]->text, "function onStart() end");
    EXPECT_EQ(rows.children[3]->text, "missing");
    EXPECT_TRUE(rows.children[3]->children.empty());
}

} // namespace
