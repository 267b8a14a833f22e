/*
 * Arranges components and nested sizers in a grid. MeasureCells fits the visible cells and gives
 * the largest size per column and per row in use; CalcMin sums those for a parent, while Layout
 * turns them into edges and places the cells between them. Columns are narrowed to the box before
 * their edges are computed, rows are not. Measuring and placing must skip the same hidden cells,
 * because the row lookup relies on each placed cell's number being in the measured table.
 */
#include "gui/core/GridSizer.h"

#include <algorithm>

#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

namespace {
bool GridCounts(const GridSizer::Cell& cell) {
    return cell.component ? cell.component->IsVisible() : cell.sizer->HasVisibleItems();
}
} // namespace

GridSizer::~GridSizer() {
    Clear();
}

// Deletes the nested sizers the cells own; the components stay alive and only lose their cell.
void GridSizer::Clear() {
    for (Cell& cell : cells) delete cell.sizer;
    cells.clear();
}

void GridSizer::ClearAndDestroy() {
    for (Cell& cell : cells) {
        // The pointers are nulled as the sizers go, so cells holds no dangling one while the
        // second loop calls into containers.
        delete cell.sizer;
        cell.sizer = nullptr;
    }
    for (Cell& cell : cells) {
        if (!cell.component) continue;
        if (Container* container = cell.component->GetParent()) container->RemoveChild(cell.component);
        // The container may go before the deletion runs; the component must not reach back.
        cell.component->SetParent(nullptr);
        ScheduleDelete(cell.component);
    }
    cells.clear();
}

// The parameters come row first, but Cell starts with its column, hence the swapped order in the
// braces.
void GridSizer::AddCell(Component* component, int32_t row, int32_t column, int32_t flags) {
    // Negative numbers would index outside the column table.
    cells.push_back({std::max(column, 0), std::max(row, 0), flags, component, nullptr});
    Adopt(component);
}

void GridSizer::Add(Component* component, int32_t column, int32_t flags) {
    AddCell(component, defaultRow, column, flags);
}

void GridSizer::AddSizer(Sizer* nested, int32_t row, int32_t column, int32_t flags) {
    Nest(nested);
    cells.push_back({std::max(column, 0), std::max(row, 0), flags, nullptr, nested});
}

void GridSizer::AddSizer(Sizer* nested, int32_t column, int32_t flags) {
    AddSizer(nested, defaultRow, column, flags);
}

// False for an empty grid, so a sizer that holds this one passes over it.
bool GridSizer::HasVisibleItems() {
    return std::any_of(cells.begin(), cells.end(), GridCounts);
}

void GridSizer::MakeSingleColumn() {
    int32_t columns = 0;
    // Hidden cells count too, so the new numbers stay distinct when they are shown later. With
    // three columns the cell at row 1, column 2 moves to row 3 * 1 + 2 = 5.
    for (const Cell& cell : cells) columns = std::max(columns, cell.column + 1);
    for (Cell& cell : cells) {
        cell.row = columns * cell.row + cell.column;
        cell.column = 0;
    }
}

// Needs two passes: a row's compact index is known only once the visible cells' numbers are
// collected, sorted and made unique. The first pass also fits the contents, so the second reads
// up-to-date preferred sizes.
GridSizer::Measure GridSizer::MeasureCells() {
    Measure m;
    int32_t columnCount = 1;
    for (Cell& cell : cells) {
        if (cell.component) {
            if (!cell.component->IsVisible()) continue;
            cell.component->Fit();
        } else {
            if (!cell.sizer->HasVisibleItems()) continue;
            cell.sizer->CalcMin();
        }
        columnCount = std::max(columnCount, cell.column + 1);
        m.rowNumbers.push_back(cell.row);
    }
    std::sort(m.rowNumbers.begin(), m.rowNumbers.end());
    // Rows 0, 5, 5, 9 become 0, 5, 9, so a cell in row 5 uses index 1 and the gaps take no room.
    m.rowNumbers.erase(std::unique(m.rowNumbers.begin(), m.rowNumbers.end()), m.rowNumbers.end());
    m.columns.assign(size_t(columnCount), 0);
    // At least one row and one column exist, even when no cell is visible.
    m.rows.assign(std::max<size_t>(m.rowNumbers.size(), 1), 0);
    for (const Cell& cell : cells) {
        if (!GridCounts(cell)) continue;
        const size_t row = size_t(std::lower_bound(m.rowNumbers.begin(), m.rowNumbers.end(), cell.row) -
                                  m.rowNumbers.begin());
        const float width = cell.component ? OuterPreferredWidth(cell.component) : cell.sizer->minWidth;
        const float height = cell.component ? OuterPreferredHeight(cell.component) : cell.sizer->minHeight;
        m.columns[size_t(cell.column)] = std::max(m.columns[size_t(cell.column)], ToPixels(width));
        m.rows[row] = std::max(m.rows[row], ToPixels(height));
    }
    return m;
}

void GridSizer::CalcMin() {
    const Measure m = MeasureCells();
    auto total = [](const std::vector<int32_t>& values) {
        float sum = 0;
        for (int32_t value : values) {
            // One unset column or row leaves the whole extent unset, since the sum would not be a
            // real minimum.
            if (value == int32_t(kUnsetSize)) return kUnsetSize;
            sum += float(value);
        }
        return sum;
    };
    minWidth = total(m.columns);
    minHeight = total(m.rows);
}

namespace {
// A column number that no visible cell uses measures 0 and so counts as flexible too.
bool IsFlexible(int32_t size) {
    return size == int32_t(kUnsetSize) || size == 0;
}

// The room (pixels) a column without a fixed width, an empty one aside, keeps while fixed
// columns are narrowed.
constexpr int64_t kFlexibleRoom = 100;

// Columns that do not fit the extent together, each flexible one counted at kFlexibleRoom: the
// widest fixed ones are narrowed to one width, the largest at which all fit.
void NarrowToFit(std::vector<int32_t>& sizes, int32_t extent) {
    std::vector<int64_t> wanted;
    for (const int32_t size : sizes)
        if (!IsFlexible(size))
            wanted.push_back(size);
        else if (size == int32_t(kUnsetSize))
            wanted.push_back(kFlexibleRoom);
    int64_t total = 0;
    for (const int64_t size : wanted)
        total += size;
    // Sizes that already fit stay as they are. The sums are 64-bit, so large widths cannot
    // overflow them.
    if (total <= extent) return;
    std::sort(wanted.begin(), wanted.end());
    // The narrower columns keep their width while the rest can have more.
    int64_t kept = 0;
    int64_t sharing = int64_t(wanted.size());
    int64_t level = 0;
    // With extent 300 and widths 50, 200 and 250, the first level is 300 / 3 = 100, so 50 is kept;
    // the next is 250 / 2 = 125, below 200, and the result is 50, 125, 125. As the total exceeds
    // the extent, the loop breaks at the last size at the latest, before sharing can reach 0.
    for (const int64_t size : wanted) {
        level = (int64_t(extent) - kept) / sharing;
        if (level < size) break;
        kept += size;
        --sharing;
    }
    // A narrowed column stays fixed: 0 would make it flexible.
    const int32_t width = int32_t(std::max<int64_t>(level, 1));
    for (int32_t& size : sizes)
        if (!IsFlexible(size)) size = std::min(size, width);
}

// Fixed sizes stay, unset and 0 share what the fixed ones leave; returns the edges.
std::vector<int32_t> Edges(std::vector<int32_t> sizes, int32_t extent) {
    int32_t flexible = 0;
    for (int32_t& size : sizes) {
        if (IsFlexible(size)) {
            // Both kinds of flexible size become 0, the mark the loop below tests; sizes is a
            // copy, so the caller's values stay.
            size = 0;
            ++flexible;
        } else {
            extent -= size;
        }
    }
    // The lower bound of 1 avoids dividing by zero when all sizes are fixed. The division rounds
    // toward zero, so a few pixels may stay unused.
    const int32_t share = extent / std::max(flexible, 1);
    // There is one more edge than sizes, so entry i spans edges i to i + 1. Sizes 50, 0, 50 in 200
    // give 0, 50, 150, 200.
    std::vector<int32_t> edges{0};
    for (const int32_t size : sizes) edges.push_back(edges.back() + (size == 0 ? share : size));
    return edges;
}
} // namespace

void GridSizer::Layout() {
    const Measure m = MeasureCells();
    const Box box = ContentBox();
    std::vector<int32_t> columns = m.columns;
    NarrowToFit(columns, box.width);
    const std::vector<int32_t> columnEdges = Edges(columns, box.width);
    const std::vector<int32_t> rowEdges = Edges(m.rows, box.height);
    for (Cell& cell : cells) {
        if (!GridCounts(cell)) continue;
        const size_t row = size_t(std::lower_bound(m.rowNumbers.begin(), m.rowNumbers.end(), cell.row) -
                                  m.rowNumbers.begin());
        const size_t column = size_t(cell.column);
        const int32_t x = box.x + columnEdges[column];
        const int32_t y = box.y + rowEdges[row];
        const int32_t width = columnEdges[column + 1] - columnEdges[column];
        const int32_t height = rowEdges[row + 1] - rowEdges[row];
        if (Component* component = cell.component) {
            // A component is not stretched: it takes its preferred size with margins, cut to the
            // cell.
            component->SetRect({float(x), float(y),
                                float(std::min(ToPixels(OuterPreferredWidth(component)), width)),
                                float(std::min(ToPixels(OuterPreferredHeight(component)), height))});
            // The skin part is a separate base of the widget, so only a dynamic cast finds it;
            // plain components give null and skip the margins.
            if (dynamic_cast<CssSkinnedObject*>(component)) {
                InsetByMargins(component);
                TRectF r = component->GetRect();
                // Once the margins are off, the widget is held to its own preferred size.
                r.width = std::min(r.width, component->GetPreferredSize().first);
                r.height = std::min(r.height, component->GetPreferredSize().second);
                component->SetRect(r);
            }
            // Runs after the last SetRect so that the contents are laid out in the final
            // rectangle.
            component->Layout();
        } else {
            // A nested sizer gets the whole cell and divides it itself.
            cell.sizer->SetRect(x, y, width, height);
            cell.sizer->Layout();
        }
    }
}

void GridSizer::DrawDebug() {
    DrawOutline();
    for (Cell& cell : cells) {
        if (cell.component && cell.component->IsVisible())
            DrawComponentDebug(cell.component);
        else if (cell.sizer && cell.sizer->HasVisibleItems())
            DrawNestedDebug(cell.sizer);
    }
}
