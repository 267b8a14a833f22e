// Quick entry and drag-to-link on the action page: Enter adds a part and types its command
// with suggestions of every word, Enter or a suggestion chooses, one undo removes the entry;
// the drop menu offers the commands whose link rules accept the object.
#include "ActionTestGame.h"
#include "editor/actions/ActionPartLinkOffers.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/TActionDataProvider.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"

namespace {

using namespace action_fixture;

// Keys and characters are sent to the root, as a window would deliver them, and reach the part
// list through the focus that SetUp gives it. The results are then read from two sides:
// Suggestions shows what the page offers, while Commands reads the parts linked to the action, so
// a test sees what was really stored and not just what a row displays. Link notifications wait
// until they are flushed, which the tests do after a choice and after an undo. AddRule fills a
// table that outlives the fixture.
class QuickEntry : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        settings.WriteBool(u"General/ShowActionPartSelector", false);
        page = new EditorActionProperties("Object");
        Adopt(root, page);
        page->SetRect({0, 0, 1000, 600});
        page->Layout();
        page->SetObject(action);
        page->GetPartList().SetFocus();
    }
    void TearDown() override {
        // The rules sit in a global table and their filters were built with the editor's game, so
        // they are dropped before the base fixture is torn down and cannot reach the next test.
        ClearValidLinkRules();
        ActionTest::TearDown();
    }
    bool Key(uint32_t key) {
        Event event(kEventKeyDown);
        event.key = key;
        return root.HandleEvent(&event);
    }
    // Sends one event per byte, so only ASCII text arrives as whole characters. The page is drawn
    // once, after the last character; Type("") is therefore just a draw.
    void Type(const std::string& text) {
        for (char c : text) {
            Event event(kEventChar);
            // Going through uint8_t keeps a negative char from being sign-extended: byte 0xE9
            // stays 0xE9 and does not become 0xFFFFFFE9.
            event.key = uint32_t(uint8_t(c));
            root.HandleEvent(&event);
        }
        page->Draw();
    }
    // The cast is unchecked, so the list must already have a StringVecDataProvider. The result is
    // a copy that later typing does not change.
    std::vector<std::string> Suggestions() {
        return static_cast<StringVecDataProvider*>(page->GetSuggestionList().GetDataProvider())->GetItems();
    }
    std::vector<int32_t> Commands() {
        std::vector<TQelObjRef> parts;
        action.GetLinks(XmlId::ActionActionParts, 1, parts);
        std::vector<int32_t> commands;
        for (const TQelObjRef& part : parts)
            commands.push_back(part.GetInt(XmlId::ActionPartCommand));
        return commands;
    }
    // Each call appends a rule with a single target filter. The owner filter picks the command,
    // the target filter the objects that the field of that command may link to.
    static void AddRule(int32_t field, const std::string& owner, const std::string& target) {
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(GetEditorGame(), owner);
        rule.targetFilters.push_back(TQelObjFilter(GetEditorGame(), target));
        GetValidLinkRules(TableId::ActionParts, field).push_back(rule);
    }

    EditorActionProperties* page = nullptr;
};

TEST_F(QuickEntry, EnterOnAnEmptyListTypesTheFirstPartsCommand) {
    Key(kKeyReturn);
    EXPECT_EQ(Commands(), std::vector<int32_t>{kSay});
    EXPECT_TRUE(page->GetPartList().IsEditing());
    EXPECT_EQ(page->GetPartList().GetSelection(), 0);
    EXPECT_EQ(page->GetPartList().GetEditor().GetText(), "");
    EXPECT_TRUE(root.HasLayer(&page->GetSuggestionList()));

    Type("a text");
    // Each typed word is looked up by itself, in any order and case: "a" and "text" are both found
    // in "Text and link". Adding " li" makes the query "a text li", which "Say a text" no longer
    // meets.
    EXPECT_EQ(Suggestions(), (std::vector<std::string>{"Say a text", "Text and link"}));
    EXPECT_LE(page->GetSuggestionList().GetRect().height, 200.0f);
    Type(" li");
    EXPECT_EQ(Suggestions(), std::vector<std::string>{"Text and link"});
    Key(kKeyReturn);
    FlushLinkNotifications();
    EXPECT_EQ(Commands(), std::vector<int32_t>{kTextLink});
    EXPECT_FALSE(page->GetPartList().IsEditing());
    EXPECT_FALSE(root.HasLayer(&page->GetSuggestionList()));

    // The part was created as kSay and changed to kTextLink by the choice; both must belong to one
    // undo step.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(Commands().empty()); // one undo removes the whole entry
}

TEST_F(QuickEntry, DownAndEnterTakeTheHighlightedSuggestion) {
    NewPart(kPause);
    NewPart(kChoice);
    // The two parts were added after SetUp had shown the action, so the page is led to an empty
    // object and back to read them.
    page->SetObject(TQelObjRef());
    page->SetObject(action);
    page->GetPartList().ToggleSelection(0, true);
    page->GetPartList().SetFocus();
    Key(kKeyReturn);
    // The new part goes right behind the selected row 0, not to the end.
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kPause, kSay, kChoice}));
    Type("o");
    ASSERT_GE(Suggestions().size(), 3u);
    // One Down reaches index 1, so the first suggestion counts as highlighted from the start.
    Key(kKeyDown);
    EXPECT_EQ(page->GetSuggestionList().GetSelection(), 1);
    EXPECT_EQ(Commands()[1], kSay); // moving through the suggestions chooses nothing
    Key(kKeyReturn);
    FlushLinkNotifications();
    EXPECT_EQ(Commands()[1], kChoice); // "Nothing", then "Choose a value"
}

TEST_F(QuickEntry, ClickingASuggestionTakesItAtOnce) {
    Key(kKeyReturn);
    Type("value");
    ASSERT_EQ(Suggestions(), (std::vector<std::string>{"Choose a value", "Three values"}));
    page->GetSuggestionList().ClearSelection(); // a click selects the row alone
    page->GetSuggestionList().ToggleSelection(1, true);
    FlushLinkNotifications();
    EXPECT_EQ(Commands(), std::vector<int32_t>{kThirdInt});
    EXPECT_FALSE(page->GetPartList().IsEditing());
    EXPECT_FALSE(root.HasLayer(&page->GetSuggestionList()));
}

TEST_F(QuickEntry, TheSuggestionsOpenAboveARowNearTheWindowsBottom) {
    // With a window only 120 high, the suggestions have too little room below row 0 and must open
    // upwards.
    root.SetRect({0, 0, 1000, 120});
    page->SetRect({0, 0, 1000, 120});
    page->Layout();
    Key(kKeyReturn);
    Type("");
    page->Draw();
    const ListBox& list = page->GetPartList();
    int32_t x = 0, y = 0;
    // Turns the list's origin into window coordinates in place; the row's offset is then added to
    // get the row's top edge.
    const_cast<ListBox&>(list).LocalToGlobal(x, y);
    const float rowTop = float(y + const_cast<ListBox&>(list).GetRowOffset(0));
    const TRectF& shown = page->GetSuggestionList().GetRect();
    EXPECT_LE(shown.height, 200.0f);
    EXPECT_FLOAT_EQ(shown.y + shown.height, rowTop);
}

TEST_F(QuickEntry, TheDropMenuOffersTheCommandsWhoseRulesAcceptTheObject) {
    const std::string objects = "\\eScenes\\VSceneObjects\\eObjects";
    AddRule(XmlId::ActionPartAltLink, "\\eActionParts(VActionPartCommand=7)", objects);
    AddRule(XmlId::ActionPartLink, "\\eActionParts(VActionPartCommand=7)", objects);
    AddRule(XmlId::ActionPartAltLink, "\\eActionParts(VActionPartCommand=23)", objects);
    AddRule(XmlId::ActionPartLink, "\\eActionParts(VActionPartCommand=1003)", objects);
    AddRule(XmlId::ActionPartLink, "\\eActionParts(VActionPartCommand=500)", objects);
    AddRule(XmlId::ActionPartLink, "\\eActionParts(VActionPartCommand=24)", "\\eScenes");

    // Five of the six rules accept the door, for four commands. Command 7 is accepted in both
    // fields but offered once, and 500 is not offered at all. The rule for 24 takes scenes, which
    // leaves it as the hall's single offer.
    const std::vector<ActionPartLinkOffer> offers = GetActionPartLinkOffers(door, 4);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].commandId, kPoint);
    EXPECT_FALSE(offers[0].altLink); // both fields accept it: the link field wins
    EXPECT_EQ(offers[1].commandId, kSay);
    EXPECT_TRUE(offers[1].altLink);
    EXPECT_EQ(offers[2].commandId, kCustom);
    EXPECT_TRUE(GetActionPartLinkOffers(door, 3).size() == 2u); // index 3 is beyond the project's list
    EXPECT_EQ(GetActionPartLinkOffers(hall, 4).size(), 1u);

    std::unique_ptr<Menu> menu(page->CreateLinkMenu(door, 4));
    std::vector<std::string> entries;
    for (const Menu::Item& item : menu->GetItems())
        entries.push_back(item.entry->GetLabel());
    EXPECT_EQ(entries, (std::vector<std::string>{"Walk to point", "Say a text", "Custom thing"}));

    // Runs the entry's callback without opening the menu. The rule for this command names the link
    // field, so the door must end up there.
    menu->InvokeItemCallbacks(menu->GetItems()[2].entry);
    FlushLinkNotifications();
    ASSERT_EQ(Commands(), std::vector<int32_t>{kCustom});
    std::vector<TQelObjRef> parts;
    action.GetLinks(XmlId::ActionActionParts, 1, parts);
    EXPECT_EQ(parts[0].GetLink(XmlId::ActionPartLink), door);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(QuickEntry, ReleasingTheDragOnTheAddButtonAddsAsAClickDoes) {
    page->GetAddButton().SetRect({0, 0, 24, 24});
    Event press(kEventLeftDown);
    EXPECT_TRUE(page->HandleAddButtonMouse(&press));
    Event release(kEventLeftUp);
    release.x = 1;
    release.y = 1;
    // The handler is called directly and the button never sees the release, so no part may appear:
    // adding is left to the button's click.
    EXPECT_FALSE(page->HandleAddButtonMouse(&release)); // the button's own click runs
    EXPECT_TRUE(Commands().empty());
}

} // namespace
