// The list sources of object and action lists: drags become changeOrder command strings,
// IF/ELSE/END-IF blocks fold and keep their folding across new rows, searches mark their
// matches, and link ranges on names with non-ASCII characters hit the right objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/objects/ActionNaming.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TActionDataProvider.h"
#include "editor/objects/TQelObjDataProvider.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "gui/core/GuiFont.h"
#include "platform/Event.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Ten pixels per character.
class CountingFont : public GuiFont {
public:
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override {}
    int32_t GetTextWidth(std::string_view text) override {
        int32_t characters = 0;
        // Bytes of the form 10xxxxxx only continue a UTF-8 character and are skipped, so "Tür"
        // with its four bytes counts as three characters and measures 30 pixels.
        for (char c : text)
            if ((uint8_t(c) & 0xC0) != 0x80) ++characters;
        return characters * 10;
    }
};

class ObjectDataProvidersTest : public EditorCommandTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line already creates an object in game.
        EditorCommandTest::SetUp();
        action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    }
    // Creates the part under the shared action, so parts are linked to it in the order of the
    // calls. The command number decides how the list treats a row: the folding test uses 69 to
    // open a block, 5 for its ELSE and 6 to close it, while 23 is a plain row.
    TQelObjRef Part(int32_t command, const char* name, int32_t altInt2 = 0) {
        TQelObjRef made = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        made.SetInt(XmlId::ActionPartCommand, command, 0);
        made.SetInt(XmlId::ActionPartAltInt2, altInt2, 0);
        made.SetName(TUtf8String(name));
        return made;
    }
    // Reads the command at the queue's current index, which is the latest one run as long as
    // nothing was undone. Gives an empty string when there is no command there.
    std::string LastCommandText() {
        TCommand* command = Queue().GetCommand(Queue().GetCurrentIndex());
        return command ? command->GetCommandText().ToUtf8() : "";
    }
    // Which rows a drawing pass shows, as their names.
    std::string ShownRows(TActionDataProvider& provider) {
        std::string shown;
        // HasCustomDraw opens a pass, and the rows are then prepared in ascending order, because
        // whether a row shows can depend on a folded IF above it.
        provider.HasCustomDraw();
        for (uint64_t row = 0; row < provider.GetCount(false); ++row) {
            provider.PrepareItem(row);
            // GetCount includes the hidden rows, so each row has to be asked about itself, and
            // only after its own PrepareItem.
            if (provider.IsItemShown(row)) shown += std::string(provider.GetText(row)) + " ";
        }
        return shown;
    }

    TQelObjRef action;
};

TEST_F(ObjectDataProvidersTest, DragsBecomeChangeOrderCommands) {
    std::vector<TQelObjRef> parts;
    for (int i = 0; i < 6; ++i)
        parts.push_back(Part(23, ("p" + std::to_string(i)).c_str()));
    TActionDataProvider provider;
    provider.SetItems(parts);
    int rebuilt = 0;
    // The callback only counts. It hands the provider no new rows, so row numbers keep meaning the
    // order given to SetItems, and parts[c.from] below stays the dragged part even after earlier
    // moves.
    provider.onPartsReordered = [&] { ++rebuilt; };
    struct Case {
        uint64_t from, to;
        const char* command;
    };
    // The target is the gap before a row. Going up, the amount is from - to, so 5 to 2 gives 3.
    // Going down, the row's own place drops out and the amount is to - from - 1: 2 to 5 gives 2,
    // and 2 to 3 gives 0 because the row already sits before row 3.
    const Case cases[] = {{5, 2, "changeOrder('up','%s',{flags=1,amount=3})"},
                          {2, 5, "changeOrder('down','%s',{flags=1,amount=2})"},
                          {2, 3, "changeOrder('down','%s',{flags=1,amount=0})"}};
    for (const Case& c : cases) {
        const int32_t before = Queue().GetCurrentIndex();
        provider.MoveItem(c.from, c.to);
        const std::string id = WxStringToUtf8(GetObjectIdText(parts[c.from]));
        const std::string expected =
            WxStringToUtf8(wxString::Format(Utf8ToWxString(c.command), Utf8ToWxString(id)));
        // Compared only if this move advanced the queue; otherwise LastCommandText would still
        // return the command of the move before.
        if (Queue().GetCurrentIndex() > before) { EXPECT_EQ(LastCommandText(), expected); }
    }
    // The callback comes once for each of the three moves, the one with amount 0 included.
    EXPECT_EQ(rebuilt, 3);
    std::vector<TQelObjRef> ordered;
    action.GetLinks(XmlId::ActionActionParts, 1, ordered);
    // p5 went up three places; p2 then went down two.
    std::vector<std::string> names;
    // Traced from p0 to p5: the first move gives p0 p1 p5 p2 p3 p4, the second p0 p1 p5 p3 p4 p2,
    // and the third changes nothing, so p5 stays at index 2.
    for (const TQelObjRef& part : ordered)
        names.push_back(part.GetName().ToStdString());
    EXPECT_EQ(names[2], "p5");
    provider.MoveItem(99, 0); // outside the rows: nothing
    EXPECT_EQ(rebuilt, 3);
}

TEST_F(ObjectDataProvidersTest, FoldingHidesOnlyTheBranchAndFollowsTheObjects) {
    const TQelObjRef ifPart = Part(69, "if");
    const TQelObjRef a = Part(23, "a");
    const TQelObjRef elsePart = Part(5, "else");
    const TQelObjRef b = Part(23, "b");
    const TQelObjRef endIf = Part(6, "endif");
    const TQelObjRef after = Part(23, "after");
    TActionDataProvider provider;
    provider.SetItems({ifPart, a, elsePart, b, endIf, after});
    EXPECT_EQ(ShownRows(provider), "if a else b endif after ");

    // In this event wheel carries the row number and x the pixel within the row. Row 0 is the IF,
    // and x = 5 lies on its fold mark. HandleEvent returns true only for the press that toggles a
    // fold here.
    Event press(kEventLeftDown);
    press.wheel = 0;
    press.x = 5;
    EXPECT_TRUE(provider.HandleEvent(&press));
    EXPECT_EQ(provider.GetCollapsedRows(), std::vector<uint64_t>{0});
    // Folding the IF hides the rows up to its ELSE, so only "a" goes; the ELSE branch with "b"
    // stays visible.
    EXPECT_EQ(ShownRows(provider), "if else b endif after ");
    press.x = 100; // beyond the fold mark
    EXPECT_FALSE(provider.HandleEvent(&press));
    press.wheel = 1; // not a block row
    press.x = 5;
    EXPECT_FALSE(provider.HandleEvent(&press));

    // ELSE is drawn at the IF's level, END-IF returns to it.
    provider.HasCustomDraw();
    std::vector<int32_t> levels;
    for (uint64_t row = 0; row < 6; ++row) {
        provider.PrepareItem(row);
        levels.push_back(provider.GetIndent());
    }
    // Row 1 is folded away but still reports level 1, so hidden rows take part in the level walk.
    // The END-IF row itself is already back at 0.
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 1, 1, 1, 0, 0}));

    // The same parts in a new order: the folded IF moves from row 0 to row 1 and the collapsed row
    // moves with it. A fold remembered by row number would now sit on "after".
    provider.SetItems({after, ifPart, a, elsePart, b, endIf});
    EXPECT_EQ(provider.GetCollapsedRows(), std::vector<uint64_t>{1});
    EXPECT_EQ(ShownRows(provider), "after if else b endif ");

    // An out-of-order visit walks again from the start.
    provider.HasCustomDraw();
    // Row 3 is the ELSE, asked for without preparing rows 0 to 2 first. Going back to row 2, which
    // is "a" inside the folded branch, must give hidden again.
    provider.PrepareItem(3);
    EXPECT_TRUE(provider.IsItemShown(3));
    provider.PrepareItem(2);
    EXPECT_FALSE(provider.IsItemShown(2));
}

TEST_F(ObjectDataProvidersTest, SearchMarksRowsAndRangesAndTurnsReorderingOff) {
    TActionDataProvider provider;
    provider.reorderable = false;
    provider.SetItems({Part(23, "Ab ab AB"), Part(23, "nothing"), Part(23, "xAB")});
    provider.SetSearchText("ab");
    EXPECT_FALSE(provider.reorderable);
    EXPECT_EQ(ShownRows(provider), "Ab ab AB xAB ");
    const auto& ranges = provider.GetMatchRanges(0);
    // Ranges are half-open and ignore case: 0 to 2 covers "Ab", and the next starts at 3, after
    // the space.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 0u);
    EXPECT_EQ(ranges[0].end, 2u);
    EXPECT_EQ(ranges[1].start, 3u);
    EXPECT_EQ(ranges[1].color, 0u);
    EXPECT_EQ(ranges[1].second, -1);
    provider.SetSearchText("");
    // Clearing the search switches reordering on even though it was set to false before the
    // search; the earlier value is not brought back.
    EXPECT_TRUE(provider.reorderable);
    EXPECT_EQ(ShownRows(provider), "Ab ab AB nothing xAB ");
}

TEST_F(ObjectDataProvidersTest, LinkRangesOnNonAsciiNamesHitTheirObjects) {
    // The default font is released after the factory is replaced, so the next use builds a
    // CountingFont and the pixel positions below can be worked out by hand.
    SetGuiFontFactory([] { return std::make_unique<CountingFont>(); });
    ReleaseDefaultFont();
    // A template whose id 23 matches the command of the part below. Its children link1 and link2
    // are the placeholders in the language text, and both must be in place before
    // BuildActionPartText runs.
    auto parts = std::make_unique<TXMLElement>();
    parts->name = "ActionParts";
    TXMLElement& say = parts->AddChild("PartSay", nullptr);
    say.SetInt("id", 23);
    say.AddChild("link1", nullptr);
    say.AddChild("link2", nullptr);
    ActionPartDocument().push_back(std::move(parts));
    SetLanguageText("PartSay_Name", "Größe %link1 zu %link2");

    const TQelObjRef part = Part(23, "");
    const TQelObjRef first = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    first.SetName(TUtf8String("Tür"));
    part.StoreLink(XmlId::ActionPartLink, first, false, false);
    part.StoreLink(XmlId::ActionPartAltLink, door, false, false);
    std::vector<TextColorRange> ranges;
    std::vector<TQelObjRef> objects;
    // The built text is stored as the part's name, because the link ranges are offsets into
    // exactly this text. The main link fills %link1 and the alternative link %link2.
    part.SetName(TUtf8String(BuildActionPartText(part, true, true, &ranges, &objects, nullptr)));
    ASSERT_EQ(part.GetName().ToStdString(), "Größe Tür zu Door");

    TActionDataProvider provider;
    provider.SetItems({part});
    provider.SetLinkRanges(0, ranges, objects);
    // "Größe " is 60 pixels, "Tür" 60..90, " zu " 90..130, "Door" 130..170.
    EXPECT_FALSE(provider.GetLinkAt(0, 55).IsSet());
    // Before "Tür" stand 6 characters but 8 bytes, as ö and ß take two each, so mixing up the two
    // kinds of offset would shift the hit area. Pixel 60 is the first of the link and 89 is still
    // inside it.
    EXPECT_EQ(provider.GetLinkAt(0, 60), first);
    EXPECT_EQ(provider.GetLinkAt(0, 89), first);
    EXPECT_FALSE(provider.GetLinkAt(0, 100).IsSet());
    EXPECT_EQ(provider.GetLinkAt(0, 135), door);
    EXPECT_FALSE(provider.GetLinkAt(0, 175).IsSet());
    // The extent covers the whole link under the point, not the point itself. Between links, as at
    // 100, its width is 0.
    EXPECT_EQ(provider.GetLinkExtent(0, 140).x, 130);
    EXPECT_EQ(provider.GetLinkExtent(0, 140).width, 40);
    EXPECT_EQ(provider.GetLinkExtent(0, 100).width, 0);

    // Templates, texts, font and factory are shared by the whole test program, so they are reset
    // for the tests that follow.
    ActionPartDocument().clear();
    ClearLanguageTexts();
    ReleaseDefaultFont();
    SetGuiFontFactory(nullptr);
}

TEST_F(ObjectDataProvidersTest, ObjectListFollowsItsFilterAndSelections) {
    const TQelObjRef yard =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    const TQelObjRef yardObject = game.CreateObject(TableId::Objects, yard, XmlId::SceneObjects, false);
    const TQelObjRef yardAnimation =
        game.CreateObject(TableId::Animations, yardObject, XmlId::ObjectAnimations, false);
    TQelObjDataProvider provider;
    const TQelObjFilter filter(&game, "\\eScenes\\VSceneObjects\\eObjects\\VObjectAnimations\\eAnimations");
    // With 1 as the second argument, a filter of a single step is refused, while the path of three
    // steps is accepted.
    EXPECT_FALSE(provider.SetFilter(TQelObjFilter(&game, "\\eScenes"), 1, TQelObjRef()));
    ASSERT_TRUE(provider.SetFilter(filter, 1, TQelObjRef()));
    EXPECT_EQ(provider.GetCount(false), 0u); // no root: nothing until a scene is selected

    SelectionContext browser;
    // The provider listens to the browser, so a scene selected there becomes the root from which
    // the filter's path is followed. Selecting another scene replaces the rows instead of adding
    // to them, and the count stays 1.
    browser.AddListener(provider.GetSelectionContext(), true);
    browser.Select(hall);
    ASSERT_EQ(provider.GetCount(false), 1u);
    EXPECT_EQ(provider.GetObject(0), animation);
    browser.Select(yard);
    ASSERT_EQ(provider.GetCount(false), 1u);
    EXPECT_EQ(provider.GetObject(0), yardAnimation);
    // The search goes by the id number alone, without the table, and gives -1 when no row has it.
    EXPECT_EQ(provider.FindRowById(yardAnimation.GetId().id), 0);
    EXPECT_EQ(provider.FindRowById(-5), -1);

    SelectionContext page;
    // A second link in the chain: a row selected in the provider reaches the page through the
    // provider's own context, and the callbacks as well.
    provider.GetSelectionContext()->AddListener(&page, true);
    TQelObjRef told;
    provider.selectionCallbacks.push_back([&](const TQelObjRef& object) { told = object; });
    provider.OnSelectionChanged({0});
    EXPECT_EQ(page.GetSelection(), yardAnimation);
    EXPECT_EQ(told, yardAnimation);
    provider.OnSelectionChanged({});
    EXPECT_EQ(provider.GetSelectedRow(), -1);
    provider.ClearSource();
    EXPECT_EQ(provider.GetCount(false), 0u);
}

} // namespace
