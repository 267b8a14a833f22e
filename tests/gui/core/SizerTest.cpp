// Sizers: rows and columns sharing their length, groups and order, hidden items, minimum
// sizes; grids with compacted rows and empty columns; forms flowing into columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/FormSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/core/LayoutNode.h"

namespace {

Component* Sized(float width, float height) {
    auto* component = new Component("item");
    component->SetPreferredSize(width, height);
    return component;
}

std::vector<float> Xs(Container& owner) {
    std::vector<float> xs;
    for (Component* child : owner.GetChildren()) xs.push_back(child->GetRect().x);
    return xs;
}

std::vector<float> Widths(Container& owner) {
    std::vector<float> widths;
    for (Component* child : owner.GetChildren()) widths.push_back(child->GetRect().width);
    return widths;
}

TEST(AlignSizer, ARowSharesItsWidth) {
    constexpr float U = kUnsetSize;
    struct Case {
        float width;
        std::vector<float> preferred;
        std::vector<float> xs, widths;
    } cases[] = {
        {100, {U, U, U}, {0, 33, 66}, {33, 33, 33}},
        {200, {30, U}, {0, 30}, {30, 170}},
        {200, {120, U}, {0, 100}, {100, 100}},
        {240, {60, 90, U}, {0, 60, 150}, {60, 90, 90}},
        {200, {30.5f, U}, {0, 30}, {30.5f, 170}},
        {0, {U, U}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Container owner("owner");
        auto* row = new AlignSizer;
        owner.SetSizer(row);
        for (float width : c.preferred) row->Add(Sized(width, 20));
        owner.SetSize(int32_t(c.width), 40);
        EXPECT_EQ(Xs(owner), c.xs) << c.width;
        EXPECT_EQ(Widths(owner), c.widths) << c.width;
        for (Component* child : owner.GetChildren()) EXPECT_EQ(child->GetRect().height, 40);
    }
}

// Flexible items get the same room inside their margins: a gap before one of them (as before a
// tab) does not narrow its content below its neighbours'.
TEST(AlignSizer, AMarginWidensItsOwnItemsShareInsteadOfNarrowingItsContent) {
    constexpr float U = kUnsetSize;
    struct Item {
        float preferred, marginLeft, marginRight;
    };
    struct Case {
        std::vector<Item> items;
        std::vector<float> xs, widths;
    } cases[] = {
        {{{U, 0, 0}, {U, 30, 0}, {U, 0, 0}}, {0, 86, 142}, {56, 56, 56}},
        {{{30, 0, 0}, {U, 10, 10}, {U, 0, 0}}, {0, 40, 125}, {30, 75, 75}},
        {{{U, 5, 5}, {U, 5, 5}}, {5, 105}, {90, 90}}, // equal margins share as before
        {{{100, 0, 0}, {U, 30, 0}}, {0, 115}, {85, 85}},      // the gap narrows both alike
    };
    for (const Case& c : cases) {
        Container owner("owner");
        auto* row = new AlignSizer;
        owner.SetSizer(row);
        for (const Item& item : c.items) {
            auto* widget = new SkinnedWidget("item");
            widget->SetPreferredSize(item.preferred, 20);
            widget->marginLeft = item.marginLeft;
            widget->marginRight = item.marginRight;
            row->Add(widget);
        }
        owner.SetSize(200, 40);
        EXPECT_EQ(Xs(owner), c.xs) << c.xs.size();
        EXPECT_EQ(Widths(owner), c.widths) << c.xs.size();
    }
}

TEST(AlignSizer, GroupsOrderPaddingHiddenItemsAndNesting) {
    Container owner("owner");
    auto* column = new AlignSizer;
    column->vertical = 1;
    column->SetPadding(5, 10, 5, 10);
    owner.SetSizer(column);
    Component* late = Sized(kUnsetSize, 20);
    Component* second = Sized(kUnsetSize, 20);
    Component* first = Sized(kUnsetSize, 20);
    column->Add(late, 0, 1);
    column->Add(second, 5);
    column->Add(first, 2);
    auto* nested = new AlignSizer;
    column->AddSizer(nested, 7);
    Component* inNested = Sized(50, 30);
    nested->Add(inNested);
    EXPECT_EQ(inNested->GetParent(), &owner);
    owner.SetSize(100, 200);
    EXPECT_EQ(first->GetRect().y, 10);
    EXPECT_EQ(second->GetRect().y, 30);
    EXPECT_EQ(inNested->GetRect().y, 50);
    EXPECT_EQ(late->GetRect().y, 80);
    EXPECT_EQ(first->GetRect().x, 5);
    EXPECT_EQ(first->GetRect().width, 90);
    // In the nested row 50 is below the share of 90, so the item keeps its width.
    EXPECT_EQ(inNested->GetRect().width, 50);
    EXPECT_EQ(inNested->GetRect().height, 30);

    second->Hide();
    owner.SetSize(100, 200);
    EXPECT_EQ(inNested->GetRect().y, 30);
    EXPECT_EQ(second->GetRect().y, 30) << "a hidden item keeps its rectangle";

    owner.Fit();
    // The unset widths leave the width unset.
    EXPECT_EQ(owner.GetPreferredSize(), (std::pair<float, float>{kUnsetSize, 20 + 30 + 20 + 20}));
}

TEST(AlignSizer, MinimumSizesOfEmptyAndUnsetRowsAndColumns) {
    AlignSizer column;
    column.vertical = 1;
    column.SetPadding(1, 2, 3, 4);
    column.CalcMin();
    EXPECT_EQ(column.minWidth, 0);
    EXPECT_EQ(column.minHeight, 6);
    AlignSizer row;
    row.SetPadding(1, 2, 3, 4);
    row.CalcMin();
    EXPECT_EQ(row.minWidth, 4);
    EXPECT_EQ(row.minHeight, kUnsetSize);

    Container owner("owner");
    auto* sizer = new AlignSizer;
    owner.SetSizer(sizer);
    sizer->Add(Sized(40, 10));
    sizer->Add(Sized(kUnsetSize, 30));
    sizer->CalcMin();
    EXPECT_EQ(sizer->minWidth, kUnsetSize);
    EXPECT_EQ(sizer->minHeight, 30);
}

TEST(GridSizer, RowsCompactColumnsDoNot) {
    Container owner("owner");
    auto* grid = new GridSizer;
    owner.SetSizer(grid);
    Component* a = Sized(kUnsetSize, kUnsetSize);
    Component* b = Sized(30, 10);
    Component* c = Sized(500, 20);
    grid->AddCell(a, 5, 0, 0);
    grid->AddCell(b, 2, 3, 0);
    grid->AddCell(c, 0, 0, 0);
    owner.SetSize(200, 100);
    // Column 0 is unset through a, 1 and 2 are empty: the three share what column 3 leaves,
    // and c, wider than its cell, is clamped to it.
    EXPECT_EQ(c->GetRect().x, 0);
    EXPECT_EQ(c->GetRect().width, 56);
    EXPECT_EQ(b->GetRect().x, 3 * 56);
    EXPECT_EQ(b->GetRect().width, 30);
    // Rows 0, 2 and 5 become 0, 1, 2: heights 20, 10 and the unset row shares the rest.
    EXPECT_EQ(c->GetRect().y, 0);
    EXPECT_EQ(b->GetRect().y, 20);
    EXPECT_EQ(a->GetRect().y, 30);
    EXPECT_EQ(a->GetRect().height, 70) << "an unset preferred height fills its cell";

    grid->CalcMin();
    EXPECT_EQ(grid->minWidth, kUnsetSize);
    EXPECT_EQ(grid->minHeight, kUnsetSize);
    a->SetPreferredSize(40, 5);
    grid->CalcMin();
    EXPECT_EQ(grid->minWidth, 500 + 30);
    EXPECT_EQ(grid->minHeight, 20 + 10 + 5);
}

TEST(GridSizer, ZeroRowsAndColumnsAndASingleColumn) {
    Container owner("owner");
    auto* grid = new GridSizer;
    owner.SetSizer(grid);
    owner.SetSize(100, 50);
    grid->CalcMin();
    EXPECT_EQ(grid->minWidth, 0);
    EXPECT_EQ(grid->minHeight, 0);

    Component* a = Sized(kUnsetSize, kUnsetSize);
    Component* b = Sized(kUnsetSize, kUnsetSize);
    grid->AddCell(a, 1, 0, 0);
    grid->AddCell(b, 1, 1, 0);
    owner.SetSize(100, 50);
    EXPECT_EQ(a->GetRect().width, 50);
    EXPECT_EQ(b->GetRect().x, 50);
    EXPECT_EQ(a->GetRect().height, 50);

    grid->MakeSingleColumn();
    EXPECT_EQ(grid->cells[0].row, 2);
    EXPECT_EQ(grid->cells[1].row, 3);
    EXPECT_EQ(grid->cells[1].column, 0);
    owner.SetSize(100, 50);
    EXPECT_EQ(a->GetRect().width, 100);
    EXPECT_EQ(b->GetRect().y, 25);
}

TEST(FormSizer, RowsFlowIntoColumnsAndAnEmptyHeightIsSafe) {
    for (int32_t limit : {1, 2}) {
        Container owner("owner");
        owner.SetSize(400, 100);
        auto* form = new FormSizer;
        form->columnLimit = limit;
        owner.SetSizer(form);
        std::vector<Component*> controls;
        for (int i = 0; i < 4; ++i) {
            controls.push_back(Sized(kUnsetSize, 30));
            Component* label = Sized(50, 10);
            form->AddRow(controls.back(), label);
        }
        // Available height 80; total 1 + 4 * 35 = 141 needs two columns.
        if (limit == 1) {
            EXPECT_EQ(controls[3]->GetRect().x, 10 + 50 + 5);
            EXPECT_EQ(controls[3]->GetRect().y, 10 + 3 * 35) << "one column overflows";
        } else {
            EXPECT_EQ(controls[1]->GetRect().y, 45);
            EXPECT_EQ(controls[2]->GetRect().x, 10 + 190 + 55);
            EXPECT_EQ(controls[2]->GetRect().y, 10);
            EXPECT_EQ(controls[0]->GetRect().width, 190 - 20 - 55);
        }
        // A margin that leaves no height must not divide by zero.
        form->SetMargin(50);
        owner.SetSize(400, 100);
        form->SetMargin(80);
        owner.SetSize(400, 100);
        EXPECT_GE(controls[0]->GetRect().x, 80);
    }
}

} // namespace

namespace {

TEST(BuildLayout, RowsAndColumnsFromADescription) {
    Container owner("owner");
    Component* a = Sized(kUnsetSize, 20);
    Component* b = Sized(30, kUnsetSize);
    Component* c = Sized(kUnsetSize, kUnsetSize);
    LayoutNode description("v", a, new LayoutNode("h", b, c), new LayoutNode("unknown", Sized(1, 1)));
    BuildLayout(&owner, description);
    EXPECT_EQ(owner.GetChildren(), (std::vector<Component*>{a, b, c}));
    owner.SetSize(100, 100);
    EXPECT_EQ(a->GetRect().height, 20);
    EXPECT_EQ(b->GetRect().y, 20);
    EXPECT_EQ(b->GetRect().width, 30);
    EXPECT_EQ(c->GetRect().x, 30);
    EXPECT_EQ(c->GetRect().width, 70);
    EXPECT_EQ(c->GetRect().height, 80);
    delete description.children[2].node->children[0].component;
}

} // namespace

namespace {

TEST(GridSizer, ClearAndDestroyDeletesAtTheNextEventEvenAfterTheContainerWent) {
    BaseContainer root;
    auto* owner = new Container("owner");
    Adopt(root, owner);
    auto* grid = new GridSizer;
    owner->SetSizer(grid);
    Component* cell = Sized(10, 10);
    grid->AddCell(cell, 0, 0, 0);
    grid->ClearAndDestroy();
    EXPECT_FALSE(owner->HasChild(cell));
    EXPECT_TRUE(grid->cells.empty());
    delete owner;
    Event move(kEventMouseMove);
    root.HandleEvent(&move);
}

} // namespace

namespace {

// A container that a scroll pane scrolls; the pane itself is not needed for its layout.
class Scrolled : public Container {
public:
    Scrolled() : Container("scrolled") {
        static char pane;
        scrollPane = reinterpret_cast<ScrollPane*>(&pane);
    }
};

TEST(ContainerLayout, AScrolledContainerGrowsToItsContent) {
    Scrolled content;
    content.SetSizer(new AlignSizer);
    content.SetPreferredSize(800, 600);
    content.SetRect({0, 0, 300, 200});
    content.Layout();
    EXPECT_EQ(content.GetSize(), (std::pair<int32_t, int32_t>{800, 600}));
    content.SetMinSize(900, 0);
    content.SetRect({0, 0, 300, 200});
    content.Layout();
    EXPECT_EQ(content.GetSize(), (std::pair<int32_t, int32_t>{900, 600}));
}

} // namespace

namespace {

TEST(GridSizer, ColumnsTooWideTogetherAreNarrowedTheWidestFirst) {
    constexpr float kEmpty = -1;
    const struct {
        std::vector<float> widths; // one cell a column: kUnsetSize for a flexible one, none for kEmpty
        int32_t gridWidth;
        std::vector<float> xs, shown;
    } cases[] = {
        // They fit: every column keeps its width, the flexible one takes the rest.
        {{100, kUnsetSize}, 300, {0, 100}, {100, 200}},
        {{100, 200}, 300, {0, 100}, {100, 200}},
        {{150, kUnsetSize}, 250, {0, 150}, {150, 100}},
        // A label column too wide for the grid leaves the flexible control column its room.
        {{323, kUnsetSize}, 310, {0, 210}, {210, 100}},
        // The narrow column keeps its width; the wide ones are narrowed to one width.
        {{135, 250, 330}, 620, {0, 135, 377}, {135, 242, 242}},
        {{135, 250, 330, kUnsetSize}, 620, {0, 135, 327, 519}, {135, 192, 192, 101}},
        // Below the flexible column's room, it shares the grid with the fixed ones.
        {{75, kUnsetSize, 130}, 224, {0, 74, 150}, {74, 76, 74}},
        // An empty column asks for nothing.
        {{200, kEmpty, 200}, 300, {0, 150}, {150, 150}},
        // A grid narrower than its columns' count still gives each a pixel.
        {{50, 60}, 1, {0, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.widths) + " in " + std::to_string(c.gridWidth));
        Container owner("owner");
        auto* grid = new GridSizer;
        owner.SetSizer(grid);
        for (size_t column = 0; column < c.widths.size(); ++column)
            if (c.widths[column] != kEmpty) grid->AddCell(Sized(c.widths[column], 10), 0, int32_t(column), 0);
        owner.SetSize(float(c.gridWidth), 50);
        EXPECT_EQ(Xs(owner), c.xs);
        EXPECT_EQ(Widths(owner), c.shown);
    }
}

TEST(GridSizer, AHugePreferredSizeIsClampedNotOverflowed) {
    Container owner("owner");
    auto* grid = new GridSizer;
    owner.SetSizer(grid);
    Component* huge = Sized(1e20f, 1e20f);
    Component* next = Sized(kUnsetSize, kUnsetSize);
    grid->AddCell(huge, 0, 0, 0);
    grid->AddCell(next, 0, 1, 0);
    owner.SetSize(100, 50);
    // Clamped to 1e9 pixels, the column is then narrowed to share the grid with the next one.
    EXPECT_EQ(huge->GetRect().width, 50);
    EXPECT_EQ(next->GetRect().x, 50);
    EXPECT_EQ(ToPixels(-1e20f), -1000000000);
    EXPECT_EQ(ToPixels(std::nanf("")), 0);
}

} // namespace

namespace {

TEST(SizerDebug, OutlinesInRedNestedSizersInBlueAndComponentsLabelled) {
    RecordingGraphics graphics;
    FakeFontLog& fonts = InstallFakeFonts();
    Container owner("owner");
    auto* row = new AlignSizer;
    owner.SetSizer(row);
    row->Add(Sized(30, 10));
    auto* nested = new AlignSizer;
    row->AddSizer(nested);
    nested->Add(Sized(20, 10));
    owner.SetSize(100, 40);
    fonts.lines.clear();
    owner.DrawDebug();
    // The nested row keeps its minimum width of 20 at x 30.
    EXPECT_EQ(graphics.calls.front(), "rect 0 0 100 40 255 1.000000");
    EXPECT_NE(std::find(graphics.calls.begin(), graphics.calls.end(), "fill 35 5 10 30 16711680 0.100000"),
              graphics.calls.end());
    EXPECT_NE(std::find(fonts.lines.begin(), fonts.lines.end(), "text 6 21 c 30 10"), fonts.lines.end());
    EXPECT_NE(std::find(fonts.lines.begin(), fonts.lines.end(), "text 75 5 q 20 10"), fonts.lines.end());
}

} // namespace
