// The grid: editing in place, choices written back, check cells and row selection, by clicks
// and keys pushed into the window.
#include <algorithm>
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/widgets/ScrollPane.h"

namespace {

class GridTest : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        grid = Place(new Grid, {0, 0, 600, 300});
        grid->SetSize(3, 3);
        grid->SetColumnHeader(0, "Name");
        grid->SetColumnHeader(1, "Value");
        grid->SetColumnHeader(2, "On");
        grid->SetCellText(0, 0, "plain");
        grid->SetCellEditableText(0, 1, "old");
        grid->SetCellCheck(0, 2, false);
        grid->SetCellChoices(1, 1, {"low", "middle", "high"}, 0);
        grid->SetCellText(2, 0, "last");
        grid->Fit();
        DrawFrame();
    }
    // The centre of a cell in the window.
    void ClickCell(int32_t row, int32_t column) {
        const TRectF cell = grid->CellRect(row, column);
        PushClick(int32_t(cell.x + cell.width / 2), int32_t(cell.y + cell.height / 2));
        Pump();
    }

    Grid* grid = nullptr;
};

TEST_F(GridTest, CellsAreMadeOnDemandAndTheHeaderRowPushesRowsDown) {
    Grid fresh;
    fresh.SetSize(3, 2);
    fresh.SetCellCheck(1, 1, true);
    EXPECT_EQ(fresh.GetCellKind(1, 0), Grid::kText);
    EXPECT_EQ(fresh.GetCellText(1, 0), "");
    EXPECT_TRUE(fresh.IsCellChecked(1, 1));
    EXPECT_EQ(fresh.CellRect(1, 1).x, 200);
    EXPECT_EQ(grid->GetRowHeight(), 22);
    EXPECT_EQ(grid->CellRect(0, 0).y, 22) << "below the header";
    EXPECT_EQ(grid->GetPreferredSize().second, 4 * 22);
}

TEST_F(GridTest, EditsCommitOnReturnAndOnAClickElsewhereAndEscapeKeepsTheOldText) {
    ClickCell(0, 1);
    ASSERT_TRUE(grid->IsEditing());
    PushTap(SDLK_BACKSPACE);
    PushText("d!");
    PushTap(SDLK_ESCAPE);
    Pump();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GetCellText(0, 1), "old");

    ClickCell(0, 1);
    PushText(" value");
    PushTap(SDLK_RETURN);
    Pump();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GetCellText(0, 1), "old value");

    ClickCell(0, 1);
    PushText("s");
    ClickCell(2, 0);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GetCellText(0, 1), "old values") << "a click on another cell commits first";
}

TEST_F(GridTest, ACheckCellFlipsOnTheReleaseAndAClickSelectsItsRow) {
    const TRectF cell = grid->CellRect(0, 2);
    PushMove(int32_t(cell.x) + 10, int32_t(cell.y) + 5);
    PushButton(true, int32_t(cell.x) + 10, int32_t(cell.y) + 5);
    Pump();
    EXPECT_FALSE(grid->IsCellChecked(0, 2));
    PushButton(false, int32_t(cell.x) + 10, int32_t(cell.y) + 5);
    Pump();
    EXPECT_TRUE(grid->IsCellChecked(0, 2));
    EXPECT_EQ(grid->GetSelectedRows(), std::vector<int32_t>{0});
    ClickCell(2, 0);
    EXPECT_EQ(grid->GetSelectedRows(), std::vector<int32_t>{2});
    ClickCell(0, 2);
    EXPECT_FALSE(grid->IsCellChecked(0, 2));
}

TEST_F(GridTest, AChoiceMadeInTheListIsWrittenToItsCell) {
    ClickCell(1, 1);
    ASSERT_TRUE(grid->IsChoosing());
    ComboBox& list = grid->GetChoiceList();
    EXPECT_EQ(list.GetCount(), 3);
    ClickCell(1, 1);
    ASSERT_TRUE(list.IsPopupOpen());
    const TRectF popup = list.GetPopup()->GetRect();
    PushClick(int32_t(popup.x) + 20, int32_t(popup.y) + 2 * list.GetListBox()->GetRowHeight() + 5);
    Pump();
    EXPECT_FALSE(list.IsPopupOpen());
    EXPECT_EQ(grid->GetCellChoice(1, 1), 2);
    EXPECT_EQ(grid->GetCellText(1, 1), "high");
    EXPECT_TRUE(grid->IsChoosing());
    ClickCell(2, 0);
    EXPECT_FALSE(grid->IsChoosing()) << "a release outside the list ends the choice";
    EXPECT_EQ(grid->GetCellText(1, 1), "high");
}

// A text wider than its column ends in an ellipsis inside it instead of running over the next
// cell, and shows whole again once the column is wide enough.
TEST_F(GridTest, ACellShowsAsMuchOfItsTextAsItsColumnHolds) {
    const std::string label = "Do not convert JPEG pictures to WebP";
    grid->SetCellText(2, 0, label);
    auto drawnLast = [] {
        for (auto line = InstallBlockFonts().rbegin(); line != InstallBlockFonts().rend(); ++line)
            if (line->find("Do not") != std::string::npos) return line->substr(line->find(' ', 7) + 1);
        return std::string();
    };
    grid->SetColumnWidth(0, 100);
    InstallBlockFonts().clear();
    DrawFrame();
    const std::string shortened = drawnLast();
    ASSERT_FALSE(shortened.empty());
    EXPECT_TRUE(shortened.ends_with("\xE2\x80\xA6")) << shortened;
    EXPECT_LE(int32_t(shortened.size()) * kAdvance, 100) << shortened;
    grid->SetColumnWidth(0, 400);
    InstallBlockFonts().clear();
    DrawFrame();
    EXPECT_EQ(drawnLast(), label);
}

// A column fitted to its texts widens to its widest text, one set before the fit or after it,
// and never becomes narrower than its set width; the other columns move along.
TEST_F(GridTest, AColumnFittedToItsTextsShowsItsWidestTextWhole) {
    const std::string label = "Don't convert Jpg to Webp";
    grid->SetColumnWidth(0, 100);
    grid->SetCellText(2, 0, "short");
    grid->FitColumnToTexts(0);
    EXPECT_EQ(grid->CellRect(2, 0).width, 100);
    grid->SetCellText(2, 0, label);
    const float whole = float(label.size() * kAdvance);
    EXPECT_GE(grid->CellRect(2, 0).width, whole);
    EXPECT_LT(grid->CellRect(2, 0).width, whole + 20);
    EXPECT_EQ(grid->CellRect(2, 1).x, grid->CellRect(2, 0).width);
    InstallBlockFonts().clear();
    DrawFrame();
    const auto& drawn = InstallBlockFonts();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& line) {
        return line.ends_with(" " + label);
    })) << label;

    auto* unfitted = new Grid;
    unfitted->SetSize(1, 1);
    unfitted->SetColumnWidth(0, 100);
    unfitted->SetCellText(0, 0, "old");
    unfitted->FitColumnToTexts(0); // made and filled before it is placed: the fit measures
    unfitted->SetCellText(0, 0, label);
    Place(unfitted, {0, 300, 600, 100});
    unfitted->Fit();
    EXPECT_GE(unfitted->CellRect(0, 0).width, whole);
}

// The cell under the pointer, found from the rows' and columns' edges, is the one the first cell
// in reading order that holds the point is: inside cells, on every edge between them (the left
// and the upper cell win), in the header, below rows that have fewer cells, past the last row
// and column, and with the grid scrolled either way.
TEST_F(GridTest, ThePointerHoversTheFirstCellThatHoldsIt) {
    grid->SetColumnWidth(1, 120);
    const int32_t cells[] = {3, 2, 1}; // what the fixture's setters made of each row
    const auto name = [](int32_t r, int32_t c) { return std::to_string(r) + " " + std::to_string(c); };
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < cells[r]; ++c)
            grid->SetCellTooltip(r, c, name(r, c));
    const int32_t h = grid->GetRowHeight();
    ASSERT_GT(h, 0);
    std::vector<int32_t> xs{-1, 100, 600}, ys{-1, 4 * h + 5};
    for (const int32_t edge : {0, 200, 320, 520})
        xs.insert(xs.end(), {edge - 1, edge, edge + 1});
    for (int32_t edge = 0; edge <= 4 * h; edge += h)
        ys.insert(ys.end(), {edge - 1, edge, edge + 1, edge + h / 2});
    for (const int32_t scroll : {0, -7, 13}) {
        grid->SetScrollOffset(0, scroll);
        for (const int32_t y : ys)
            for (const int32_t x : xs) {
                std::string scanned;
                for (int32_t r = 0; r < 3 && scanned.empty(); ++r)
                    for (int32_t c = 0; c < cells[r] && scanned.empty(); ++c)
                        if (grid->CellRect(r, c).Contains(float(x), float(y - scroll))) scanned = name(r, c);
                Event move(kEventMouseMove);
                move.x = x;
                move.y = y;
                grid->HandleEvent(&move);
                EXPECT_EQ(grid->GetTooltip(), scanned) << "at " << x << ", " << y << " scrolled by " << scroll;
            }
    }
}

TEST_F(GridTest, TheWheelIsLeftToTheScrollPane) {
    Event wheel(kEventWheelDown);
    EXPECT_FALSE(grid->HandleEvent(&wheel));
}

} // namespace
