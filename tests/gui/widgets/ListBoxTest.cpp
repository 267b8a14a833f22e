// List boxes: the sorted selection and its notifications, keys, Shift and Control clicks,
// type-ahead, in-place editing, drops checked against a plain Python list model, hidden
// rows, and the check list.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/StringVoidVecDataProvider.h"
#include "tests/platform/TempFolder.h"

namespace {

using ListBoxRows = std::vector<uint64_t>;

// Counts notifications and keeps the rows as strings.
class CountingProvider : public StringVecDataProvider {
public:
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override {
        ++notified;
        StringVecDataProvider::OnSelectionChanged(selection);
    }
    int notified = 0;
};

class ListBoxes : public WidgetTest {
protected:
    ListBoxes() {
        provider = new CountingProvider;
        list = new ListBox(provider);
        Adopt(parent, list);
        list->SetRect({0, 0, 200, 10 * kLineHeight});
        list->Bind(kEventListSelection, [this](Event*) {
            ++selectionEvents;
            return true;
        });
    }
    void Fill(const std::vector<std::string>& rows) { provider->SetItems(rows); }
    void Fill(int count) {
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back("row" + std::to_string(i));
        Fill(rows);
    }
    // Moves the pointer over a row, then presses and releases there.
    void Click(int64_t row, Modifiers held = {}) {
        Event move(kEventMouseMove);
        move.y = int32_t(row) * kLineHeight + 2;
        list->HandleEvent(&move);
        for (uint32_t type : {kEventLeftDown, kEventLeftUp}) {
            Event event(type);
            event.y = move.y;
            event.shift = held.shift;
            event.control = held.control;
            list->HandleEvent(&event);
        }
    }

    Container parent{"parent"};
    CountingProvider* provider;
    ListBox* list;
    int selectionEvents = 0;
};

TEST_F(ListBoxes, TogglingKeepsTheSelectionSortedAndNotifiesWhenAsked) {
    Fill(8);
    list->ToggleSelection(5, true);
    list->ToggleSelection(2, true);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{2, 5}));
    EXPECT_EQ(provider->notified, 2);
    EXPECT_EQ(selectionEvents, 2);
    list->ToggleSelection(5, true);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{2}));
    list->ToggleSelection(7, false);
    EXPECT_EQ(provider->notified, 3);
    for (int64_t row : {int64_t(-1), int64_t(8), int64_t(99)}) {
        list->SetSelection(row);
        list->ToggleSelection(row, true);
    }
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{2, 7}));
    EXPECT_EQ(list->GetSelection(), 2);
}

TEST_F(ListBoxes, OnlyAppendingToTheSelectionScrollsTheList) {
    auto* rows = new StringVecDataProvider;
    for (int i = 0; i < 40; ++i)
        rows->AddString("row");
    auto* scrolled = new ListBox(rows);
    auto* pane = new ScrollPane(scrolled);
    Adopt(parent, pane);
    pane->SetRect({0, 0, 200, 5 * kLineHeight});
    scrolled->SetRect({0, 0, 200, 5 * kLineHeight});
    scrolled->ToggleSelection(20, false);
    // The row lands in the second row from the bottom.
    const int32_t offset = pane->GetScrollOffset().second;
    EXPECT_EQ(offset, -((20 + 2) * kLineHeight - 5 * kLineHeight));
    scrolled->ToggleSelection(1, false);
    EXPECT_EQ(pane->GetScrollOffset().second, offset);
}

TEST_F(ListBoxes, ShiftAndControlClicks) {
    Fill(10);
    Click(3);
    Click(6, kShift);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{3, 4, 5, 6}));
    Click(1, kShift);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{1, 2, 6}));
    Click(4, kControl);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{1, 2, 4, 6}));
    // A plain click below the rows clears and tells the provider of the empty selection.
    const int before = provider->notified;
    Click(12);
    EXPECT_TRUE(list->GetSelections().empty());
    EXPECT_EQ(provider->notified, before + 1);
}

TEST_F(ListBoxes, ArrowKeysAndReturnWithNotifyOnEnter) {
    Fill(4);
    list->SetSelection(0);
    SendKey(*list, kKeyUp);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{0}));
    EXPECT_EQ(provider->notified, 1);
    SendKey(*list, kKeyDown);
    SendKey(*list, kKeyDown);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{2}));
    list->SetNotifyOnEnter();
    const int before = provider->notified;
    SendKey(*list, kKeyDown);
    SendKey(*list, kKeyDown);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{3}));
    EXPECT_EQ(provider->notified, before);
    SendKey(*list, kKeyReturn);
    EXPECT_EQ(provider->notified, before + 1);
    EXPECT_FALSE(list->IsEditing());
    SendKey(*list, kKeyA, kControl);
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{0, 1, 2, 3}));
    EXPECT_FALSE(Send(*list, kEventWheelDown));
}

TEST_F(ListBoxes, TypeAheadSearchesAfterTheSelectionAndWraps) {
    Fill({"apple", "Banana", "avocado"});
    list->SetSelection(0);
    TypeUnit(*list, 'a');
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{2}));
    TypeUnit(*list, 'A');
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{0}));
    TypeUnit(*list, 'b');
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{1}));
    TypeUnit(*list, 'z');
    EXPECT_EQ(list->GetSelections(), (ListBoxRows{1}));
}

TEST_F(ListBoxes, StringProvidersTellTheirCallbacksOfOneSelectedRow) {
    Fill(5);
    std::vector<int64_t> told;
    provider->selectionCallbacks.push_back([&](int64_t row) { told.push_back(row); });
    list->ToggleSelection(3, true);
    list->ToggleSelection(1, true);
    list->ToggleSelection(3, true);
    EXPECT_EQ(told, (std::vector<int64_t>{3, 1}));
    StringVoidVecDataProvider data;
    int a = 1, b = 2;
    data.AddString("a", &a);
    data.AddString("b", &b);
    data.MoveItem(0, 5);
    EXPECT_EQ(std::string(data.GetText(1)), "a");
    EXPECT_EQ(data.GetUserData(1), &a);
    EXPECT_EQ(data.GetUserData(0), &b);
}

TEST_F(ListBoxes, EditingStartsOnTheSelectedRowAndEndsByEscapeOrCommit) {
    Fill({"one", "two", "three"});
    int cancelled = 0, committed = 0;
    list->editCancelledCallbacks.push_back([&] { ++cancelled; });
    list->editCommittedCallbacks.push_back([&] { ++committed; });
    Click(1);
    EXPECT_FALSE(list->IsEditing());
    Click(1);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->GetEditor().GetText(), "two");
    TypeText(*list, "2");
    SendKey(*list, kKeyEscape);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(provider->GetItems()[1], "two");
    EXPECT_EQ(cancelled, 1);
    // The whole text is selected: typing replaces it; a release outside the editor commits.
    SendKey(*list, kKeyF1 + 1);
    TypeText(*list, "deux");
    Event release(kEventLeftUp);
    release.y = 2 * kLineHeight + 20;
    list->HandleEvent(&release);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(provider->GetItems()[1], "deux");
    EXPECT_EQ(committed, 1);
    // Focus loss commits; with the selection gone meanwhile it cancels.
    SendKey(*list, kKeyReturn);
    TypeText(*list, "x");
    Send(parent, kEventFocusLost);
    EXPECT_EQ(provider->GetItems()[1], "x");
    list->SetFocus();
    SendKey(*list, kKeyReturn);
    list->ClearSelection();
    Send(parent, kEventFocusLost);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(cancelled, 2);
}

// Draws rows itself and lays a row out only when its cache says so.
class LayingOutProvider : public StringVecDataProvider {
public:
    bool HasCustomDraw() override { return true; }
    void DrawItem(uint64_t row, const TRectF&, ItemStyle&, bool, bool, int32_t, int32_t,
                  TextCache* cache) override {
        if (cache->glyphCount == 0) laidOut.push_back(GetText(row));
        cache->glyphCount = 1;
    }
    std::vector<std::string> laidOut;
};

TEST_F(ListBoxes, ACommittedEditIsLaidOutAgain) {
    auto* rows = new LayingOutProvider;
    rows->SetItems({"one", "two"});
    list->SetDataProvider(rows);
    delete provider;
    DrawAt(*list);
    list->SetSelection(0);
    list->BeginEdit();
    TypeText(*list, "uno");
    SendKey(*list, kKeyReturn);
    DrawAt(*list);
    EXPECT_EQ(rows->laidOut, (std::vector<std::string>{"one", "two", "uno"}));
}

// The reference model: the selected rows move, in order, above the first unselected row at
// or after the hovered one (to the end for -1). One line of result per case.
std::vector<std::string> ModelDrops(const std::string& cases) {
    const std::string program =
        "import sys\n"
        "for line in sys.stdin:\n"
        "  rows,sel,h=line.split('|'); rows=rows.split(); sel=[int(x) for x in sel.split()]; h=int(h)\n"
        "  anchor=next((i for i in range(h if h>=0 else len(rows),len(rows)) if i not in sel),None)\n"
        "  rest=[i for i in range(len(rows)) if i not in sel]\n"
        "  k=len(rest) if anchor is None else rest.index(anchor)\n"
        "  print(' '.join(rows[i] for i in rest[:k]+sel+rest[k:]))\n";
    TempFolder folder;
    const std::string input = folder.Os() + "/cases.txt";
    if (FILE* file = std::fopen(input.c_str(), "w")) {
        std::fputs(cases.c_str(), file);
        std::fclose(file);
    }
    FILE* python = popen(("python3 -c \"" + program + "\" < " + input).c_str(), "r");
    std::vector<std::string> out;
    if (!python) return out;
    char line[512];
    while (std::fgets(line, sizeof line, python)) {
        out.push_back(line);
        if (!out.back().empty() && out.back().back() == '\n') out.back().pop_back();
    }
    pclose(python);
    return out;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

TEST_F(ListBoxes, DropsAgreeWithAPlainListModel) {
    struct Case {
        ListBoxRows selected;
        int64_t press;
        int64_t hovered;
    } cases[] = {
        {{1}, 1, 4},     {{4}, 4, 0},    {{0, 1}, 1, 3}, {{2, 5}, 5, 0},    {{1, 3, 4}, 3, 6},
        {{1, 3}, 1, -1}, {{0, 6}, 0, 3}, {{2, 3}, 3, 2}, {{3, 4, 5}, 4, 5}, {{0, 2, 4, 6}, 2, 1},
    };
    std::string modelInput;
    std::vector<std::string> results;
    for (const Case& c : cases) {
        Fill(7);
        const std::vector<std::string> before = provider->GetItems();
        modelInput += Joined(before) + "|";
        for (uint64_t row : c.selected)
            modelInput += std::to_string(row) + " ";
        modelInput += "|" + std::to_string(c.hovered) + "\n";
        for (uint64_t row : c.selected)
            list->ToggleSelection(int64_t(row), false);
        // Press on a selected row (several rows stay selected), drag, release.
        Event move(kEventMouseMove);
        move.y = int32_t(c.press) * kLineHeight + 2;
        list->HandleEvent(&move);
        Event press(kEventLeftDown);
        press.y = move.y;
        list->HandleEvent(&press);
        Event drag(kEventMouseMove);
        drag.left = true;
        drag.y = c.hovered < 0 ? 9 * kLineHeight : int32_t(c.hovered) * kLineHeight + 2;
        list->HandleEvent(&drag);
        Send(*list, kEventLeftUp, 0, drag.y);
        results.push_back(Joined(provider->GetItems()));
        // The selection follows the moved rows.
        std::vector<std::string> selectedNow, selectedBefore;
        for (uint64_t row : list->GetSelections())
            selectedNow.push_back(provider->GetItems()[row]);
        for (uint64_t row : c.selected)
            selectedBefore.push_back(before[row]);
        EXPECT_EQ(selectedNow, selectedBefore) << c.hovered;
        list->ClearSelection();
    }
    EXPECT_EQ(results, ModelDrops(modelInput));
}

// Odd rows are hidden; the rows asked about are counted.
class HidingProvider : public StringVecDataProvider {
public:
    HidingProvider() { hasHiddenRows = true; }
    bool IsItemShown(uint64_t row) override {
        ++asked;
        return row % 2 == 0;
    }
    int asked = 0;
};

TEST_F(ListBoxes, HiddenRowsTakeNoSpace) {
    auto* hiding = new HidingProvider;
    hiding->SetItems({"r0", "r1", "r2", "r3", "r4"});
    ListBox hidden(hiding);
    EXPECT_EQ(hidden.GetRowAt(1 * kLineHeight + 2), 2);
    EXPECT_EQ(hidden.GetRowAt(3 * kLineHeight + 2), -1);
    EXPECT_EQ(hidden.GetShownIndex(4), 2);
    hidden.SetSelection(4);
    SendKey(hidden, kKeyUp);
    EXPECT_EQ(hidden.GetSelections(), (ListBoxRows{2}));
}

TEST_F(ListBoxes, ABatchCountsEachRowOnceAndGivesTheSameShownIndices) {
    auto* hiding = new HidingProvider;
    std::vector<std::string> items;
    for (int i = 0; i < 100; ++i) items.push_back("r" + std::to_string(i));
    hiding->SetItems(items);
    ListBox list(hiding);
    std::vector<int64_t> unbatched;
    for (int64_t row = 0; row <= 100; ++row) unbatched.push_back(list.GetShownIndex(row));
    hiding->asked = 0;
    list.BeginShownIndexBatch();
    for (int64_t row = 0; row <= 100; ++row) EXPECT_EQ(list.GetShownIndex(row), unbatched[size_t(row)]) << row;
    EXPECT_EQ(hiding->asked, 100) << "each row asked once";
    list.EndShownIndexBatch();
    hiding->SetItems({"r0", "r1", "r2"});
    EXPECT_EQ(list.GetShownIndex(3), 2) << "counted again after the batch";
}

TEST_F(ListBoxes, CheckListRowsToggleTheirBoxes) {
    auto* checks = new CheckListBox;
    Adopt(parent, checks);
    checks->SetRect({0, 0, 200, 100});
    checks->AddItem("first");
    checks->AddItemWithoutCheckBox("title");
    std::vector<int64_t> toggled;
    checks->checkCallbacks.push_back([&](int64_t row) { toggled.push_back(row); });
    Send(*checks, kEventLeftUp, 10, 2);
    Send(*checks, kEventLeftUp, 10, kLineHeight + 2);
    Send(*checks, kEventLeftUp, 50, 2);
    EXPECT_TRUE(checks->IsChecked(0));
    EXPECT_FALSE(checks->IsChecked(1));
    EXPECT_FALSE(checks->IsChecked(7));
    EXPECT_EQ(toggled, (std::vector<int64_t>{0}));
    // It is its own provider: never reordered, never edited.
    checks->SetSelection(0);
    Click(0);
    checks->BeginEdit();
    EXPECT_FALSE(checks->IsEditing());
    checks->RemoveItem(0);
    EXPECT_EQ(checks->GetItemText(0), "title");
}

// The box is its own provider: the list's question to the provider about a pointer move must
// not come back into the box's own event handling.
TEST_F(ListBoxes, APointerMoveOverACheckListEndsInTheProvider) {
    auto* checks = new CheckListBox;
    Adopt(parent, checks);
    checks->SetRect({0, 0, 200, 100});
    checks->AddItem("first");
    Send(*checks, kEventMouseMove, 50, 2);
    Send(*checks, kEventLeftUp, 10, 2);
    EXPECT_TRUE(checks->IsChecked(0));
}

TEST_F(ListBoxes, DrawingSkipsRowsOutsideTheListAndCapsTheirText) {
    std::vector<std::string> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back("r" + std::to_string(i));
    rows[11] = std::string(250, 'w');
    Fill(rows);
    // Wide enough for the capped row: a narrower list would cut it to its width.
    list->SetRect({0, 0, 250 * kAdvance, 10 * kLineHeight});
    list->SetScrollOffset(0, -10 * kLineHeight);
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(*list);
    // Ten rows fit; the first shown is row 10 and the walk stops below the eleventh.
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log.front(), "text 0 0 r10");
    EXPECT_EQ(log[1], "text 0 14 " + std::string(200, 'w'));
    EXPECT_EQ(log.back(), "text 0 140 r20");
    list->Fit();
    EXPECT_EQ(list->GetPreferredSize().second, 30.0f * kLineHeight);
}

// A list that shows its rows whole is as wide as its widest row. Its fits, one a frame, measure
// a row once, when it comes at the end; changed rows (new items) have them all measured again.
// A row narrower than its text ends in an ellipsis where the list's width ends, and the pointer
// resting on it gives the tooltip the whole text; a list that shows its rows whole cuts none.
TEST_F(ListBoxes, ARowNarrowerThanItsTextEndsInAnEllipsisAndIsWholeInTheTooltip) {
    const std::string longRow = "Wait until it ends";
    Fill({"short", longRow});
    // Nine letters' room: six letters and the ellipsis, three bytes and so three letters wide here.
    list->SetRect({0, 0, 9 * kAdvance, 10 * kLineHeight});
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(*list);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "text 0 0 short");
    EXPECT_EQ(log[1], "text 0 14 Wait u\xE2\x80\xA6");
    Send(*list, kEventMouseMove, 5, kLineHeight + 2);
    DrawAt(*list);
    EXPECT_EQ(list->GetTooltip(), longRow);
    Send(*list, kEventMouseMove, 5, 2);
    DrawAt(*list);
    EXPECT_EQ(list->GetTooltip(), "");
    list->ShowRowsWhole();
    log.clear();
    DrawAt(*list);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "text 0 14 " + longRow);
}

TEST_F(ListBoxes, RowsShownWholeAreMeasuredOnceAsTheyCome) {
    list->ShowRowsWhole();
    Fill({"a", std::string(300, 'w'), "bb"});
    const float padding = list->paddingLeft + list->paddingRight;
    const auto width = [&] {
        const int64_t before = BlockFont::measured;
        list->Fit();
        return std::pair<float, int64_t>(list->GetPreferredSize().first - padding, BlockFont::measured - before);
    };
    const float wide = float(300 * kAdvance);
    EXPECT_GE(width().first, wide);
    EXPECT_EQ(width().second, 0);
    provider->AddString(std::string(400, 'x'));
    const auto grown = width();
    EXPECT_GE(grown.first, float(400 * kAdvance));
    EXPECT_EQ(grown.second, 1);
    list->InvalidateItem(-1);
    EXPECT_EQ(width().second, 4);
    Fill({"a", "bb"});
    const auto shrunk = width();
    EXPECT_LT(shrunk.first, wide);
    EXPECT_EQ(shrunk.second, 2);
}

TEST_F(ListBoxes, ADragDrawsTheSelectedRowsAboveTheHoveredRow) {
    Fill({"a", "b", "c", "d"});
    list->ToggleSelection(0, false);
    list->ToggleSelection(1, false);
    Event move(kEventMouseMove);
    move.y = 2;
    list->HandleEvent(&move);
    Send(*list, kEventLeftDown, 0, 2);
    Event drag(kEventMouseMove);
    drag.left = true;
    drag.y = 3 * kLineHeight + 2;
    list->HandleEvent(&drag);
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(*list);
    EXPECT_EQ(log, (std::vector<std::string>{"text 0 0 c", "text 0 14 a", "text 0 28 b", "text 0 42 d"}));
}

TEST_F(ListBoxes, CheckListDrawsItsTextRightOfTheBox) {
    auto* checks = new CheckListBox;
    Adopt(parent, checks);
    checks->SetRect({0, 0, 200, 100});
    checks->AddItem("first");
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(*checks);
    EXPECT_EQ(log, std::vector<std::string>{"text 5 0 first"});
}

TEST_F(ListBoxes, RowsThatVanishDuringAnEditAreNeitherWrittenNorRead) {
    Fill({"a", "b", "c"});
    int cancelled = 0;
    list->editCancelledCallbacks.push_back([&] { ++cancelled; });
    list->SetSelection(2);
    list->BeginEdit();
    ASSERT_TRUE(list->IsEditing());
    Fill({"a"});
    SendKey(*list, kKeyReturn);
    Send(parent, kEventFocusLost);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(provider->GetItems(), std::vector<std::string>{"a"});
    // Nor can an edit start on such a row, and keys and typing leave it alone.
    list->BeginEdit();
    EXPECT_FALSE(list->IsEditing());
    SendKey(*list, kKeyDown);
    TypeUnit(*list, 'a');
}

} // namespace
