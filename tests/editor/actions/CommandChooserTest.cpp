// The command chooser: history rows, case-free search with overlapping highlights, group
// buttons and menus, the keys that choose and cancel, and the saved use history.
#include "ActionTestGame.h"
#include "editor/actions/ActionCommandSelector.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"

namespace {

using namespace action_fixture;

// Opens the chooser as a modal dialog and records each closing code in results: 1 after a choice,
// 0 after a cancel. Tests drive it through keys, Choose or a group menu, then compare the rows,
// the chosen command and the global use history.
class CommandChooser : public ActionTest {
protected:
    // The chooser in a modal dialog of the root, as the pages open it.
    ActionCommandSelector* Open() {
        // A test may call this repeatedly. Each call builds a new dialog and chooser and redirects
        // both pointers, so chooser means the latest one, while results keeps collecting across
        // calls.
        dialog = new Dialog(GetLanguageText("#SelectActionPartTitle"));
        auto* sizer = new AlignSizer;
        sizer->vertical = 1;
        dialog->SetContentSizer(sizer);
        chooser = new ActionCommandSelector;
        sizer->Add(chooser);
        dialog->SetRect({0, 0, 500, 400});
        dialog->ShowModal(&root, [this](int32_t result) { results.push_back(result); });
        chooser->FocusSearch();
        return chooser;
    }
    // Setting a text from code sends no change, so the filter runs as the typing would run it.
    void Search(const std::string& text) {
        chooser->GetSearchBox().SetText(text);
        chooser->UpdateFilter();
    }
    // Reads the texts as the list shows them: history rows keep their case, search results come
    // back in lower case.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (uint64_t row = 0; row < chooser->GetCount(false); ++row)
            rows.push_back(chooser->GetText(row));
        return rows;
    }

    Dialog* dialog = nullptr;
    ActionCommandSelector* chooser = nullptr;
    std::vector<int32_t> results;
};

TEST_F(CommandChooser, HistoryShowsAtMostFifteenRecordsAndSkipsUnknownCommands) {
    Open();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(chooser->GetTitle().GetText(), "Recently chosen action parts");
    dialog->Close(0);

    // Twenty records; the second is a command without a definition and still counts.
    for (int32_t i = 0; i < 20; ++i)
        UsedActionParts().push_back({i == 1 ? 999 : (i % 2 ? kPause : kSay), 40 - i});
    Open();
    // The limit applies to records before unknown commands are dropped: of the first fifteen,
    // number 999 has no definition, which leaves 14 rows. Filtering first would give 15.
    EXPECT_EQ(Rows().size(), 14u);
    EXPECT_EQ(Rows().front(), "Say a text");
    // History rows carry an entry in the match list too, an empty one, so rows and matches share
    // an index.
    EXPECT_TRUE(chooser->GetRowMatches().front().empty());
}

TEST_F(CommandChooser, SearchIsCaseFreeAndRecordsOverlappingMatches) {
    // Three adjacent letters "a" make the matches overlap: in "paaause" the search "aa" fits at 1
    // to 3 and again at 2 to 4, with the end exclusive. A search that continued after the end of a
    // match would find one.
    SetLanguageText("PartPause", "Paaause ÄÖ");
    Open();
    Search("AA");
    EXPECT_EQ(chooser->GetTitle().GetText(), "Action parts found");
    ASSERT_EQ(Rows(), std::vector<std::string>{"paaause äö"});
    ASSERT_EQ(chooser->GetRowMatches()[0].size(), 2u);
    EXPECT_EQ(chooser->GetRowMatches()[0][0].start, 1);
    EXPECT_EQ(chooser->GetRowMatches()[0][0].end, 3);
    EXPECT_EQ(chooser->GetRowMatches()[0][1].start, 2);
    EXPECT_EQ(chooser->GetRowMatches()[0][1].end, 4);
    // Mixed case outside ASCII checks that both the search text and the row text are folded, not
    // just plain letters.
    Search("äÖ");
    EXPECT_EQ(Rows(), std::vector<std::string>{"paaause äö"});
    EXPECT_EQ(chooser->GetRowCommands(), std::vector<int32_t>{kPause});
    // Several results in template order.
    Search("A");
    // "Nothing" comes first in the template but has no "a", so the pause part leads the results.
    EXPECT_EQ(chooser->GetRowCommands().front(), kPause);
    EXPECT_GT(Rows().size(), 3u);
    chooser->ClearSearch();
    EXPECT_FALSE(chooser->HasSearchText());
    EXPECT_EQ(chooser->GetTitle().GetText(), "Recently chosen action parts");
}

TEST_F(CommandChooser, HighlightsAreDrawnBehindEachMatch) {
    Open();
    root.Layout();
    Search("use");
    ASSERT_EQ(Rows(), std::vector<std::string>{"pause a while"});
    // Calls recorded by opening and layout are dropped, so the count below covers the list's own
    // drawing.
    graphics.calls.clear();
    chooser->GetList().Draw();
    int32_t filled = 0;
    // "use" occurs once in "pause a while", hence one highlight. The prefix test keeps other
    // drawing calls with the same numbers out of the count.
    for (const auto& call : graphics.calls)
        if (call.rfind("fill ", 0) == 0 && call.find(" 7909 0.5") != std::string::npos) ++filled;
    EXPECT_EQ(filled, 1);
}

TEST_F(CommandChooser, EnterChoosesTheSelectionOrTheOnlyResult) {
    Open();
    Event enter(kEventKeyDown);
    enter.key = kKeyReturn;
    Search("a");
    EXPECT_FALSE(chooser->OnKeyDown(&enter)); // Enter is never consumed
    EXPECT_EQ(chooser->GetChosenCommand(), 0); // several results, nothing selected
    // One result is left, so Enter takes it although no row is selected.
    Search("pause");
    SendKey(chooser->GetSearchBox(), kKeyReturn);
    EXPECT_EQ(chooser->GetChosenCommand(), kPause);
    EXPECT_EQ(results, std::vector<int32_t>{1});
    ASSERT_EQ(UsedActionParts().size(), 1u);
    // The history was empty, so choosing adds a new record that starts at a count of 1.
    EXPECT_EQ(UsedActionParts()[0].commandId, kPause);
    EXPECT_EQ(UsedActionParts()[0].count, 1);
    root.HandleEvent(std::make_unique<Event>(kEventMouseMove).get()); // runs the deferred deletion
}

TEST_F(CommandChooser, DownSelectsTheFirstRowAndEnterChoosesIt) {
    Open();
    Search("a");
    // Down selects row 0 and also hands the focus to the list, which is why the Up key sent to the
    // search field afterwards changes nothing.
    SendKey(chooser->GetSearchBox(), kKeyDown);
    EXPECT_EQ(chooser->GetList().GetSelection(), 0);
    SendKey(chooser->GetSearchBox(), kKeyUp);
    EXPECT_EQ(chooser->GetList().GetSelection(), 0); // the list has the focus now
    SendKey(chooser->GetList(), kKeyReturn);
    EXPECT_EQ(chooser->GetChosenCommand(), chooser->GetRowCommands().front());
}

TEST_F(CommandChooser, EscapeCancelsWithoutTouchingTheHistory) {
    UsedActionParts().push_back({kSay, 3});
    Open();
    EXPECT_TRUE(SendKey(chooser->GetSearchBox(), kKeyEscape));
    EXPECT_EQ(chooser->GetChosenCommand(), 0);
    EXPECT_EQ(results, std::vector<int32_t>{0});
    ASSERT_EQ(UsedActionParts().size(), 1u);
    EXPECT_EQ(UsedActionParts()[0].count, 3);
}

TEST_F(CommandChooser, MoreUsedCommandsComeFirstInRowsAndSetting) {
    UsedActionParts() = {{kSay, 2}, {kPause, 2}};
    Open();
    // Both counts start at 2, with the pause part second. Choosing it raises its count to 3 and
    // moves it to the front, giving "30/3,23/2" as command and count pairs.
    chooser->Choose(kPause);
    EXPECT_EQ(FormatUsedActionParts(UsedActionParts()).ToUtf8(), "30/3,23/2");
    Open();
    EXPECT_EQ(chooser->GetRowCommands(), (std::vector<int32_t>{kPause, kSay}));
    EXPECT_EQ(ParseUsedActionParts(FormatUsedActionParts(UsedActionParts())).size(), 2u);
}

TEST_F(CommandChooser, GroupButtonsOpenMenusOfTheirGroupAndCustomOnlyWhenUsed) {
    Open();
    std::vector<std::string> labels;
    for (Button* button : chooser->GetGroupButtons())
        labels.push_back(button->GetLabel());
    EXPECT_EQ(labels, (std::vector<std::string>{"Flow", "Texts", "Custom"}));
    // The caller owns the menu that is created here, so the test holds it in a unique_ptr.
    std::unique_ptr<Menu> menu(chooser->CreateGroupMenu("Text"));
    std::vector<std::string> entries;
    for (const Menu::Item& item : menu->GetItems())
        entries.push_back(item.entry->GetLabel());
    EXPECT_EQ(entries, (std::vector<std::string>{"Say a text", "Play sound", "Text and link"}));
    // Entry 1 is "Play sound". Invoking its callback has to take the same way as a choice in the
    // list: the command is set and the dialog closes with 1.
    menu->InvokeItemCallbacks(menu->GetItems()[1].entry);
    EXPECT_EQ(chooser->GetChosenCommand(), kSound);
    EXPECT_EQ(results, std::vector<int32_t>{1});

    TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    // This was the sole part of the custom group, so a chooser opened afterwards has just the two
    // template groups.
    parts->RemoveChild("CustomThing");
    Open();
    EXPECT_EQ(chooser->GetGroupButtons().size(), 2u);
}

} // namespace

namespace {

// Real key input is used here instead of the Search helper, which calls the filter itself and
// would hide a missing connection between the text field and the filter.
TEST_F(CommandChooser, TypingIntoTheSearchFieldFiltersAtOnce) {
    Open();
    root.Layout();
    chooser->FocusSearch();
    TypeText(chooser->GetSearchBox(), "say");
    EXPECT_EQ(chooser->GetRowCommands(), std::vector<int32_t>{action_fixture::kSay});
    EXPECT_TRUE(chooser->HasSearchText());
}

} // namespace
