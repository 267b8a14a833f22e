// GridSizer: cells addressed by column and row number. Rows are compacted to the distinct
// numbers in use, columns are not; columns and rows without a fixed size share the spare room.
// Columns too wide together for the grid are narrowed, the widest first, until they fit with
// some room left for each column without a fixed width.
#pragma once

#include <vector>

#include "gui/core/Sizer.h"

class GridSizer : public Sizer {
public:
    struct Cell {
        int32_t column = 0;
        int32_t row = 0;
        int32_t flags = 0;
        Component* component = nullptr;
        Sizer* sizer = nullptr;
    };

    ~GridSizer() override;
    void Layout() override;
    void CalcMin() override;
    bool HasVisibleItems() override;
    void DrawDebug() override;

    void AddCell(Component* component, int32_t row, int32_t column, int32_t flags);
    // In the default row.
    void Add(Component* component, int32_t column, int32_t flags);
    void AddSizer(Sizer* nested, int32_t row, int32_t column, int32_t flags);
    void AddSizer(Sizer* nested, int32_t column, int32_t flags);
    void Clear();
    // Also takes the components out of their container and schedules their deletion.
    void ClearAndDestroy();
    // One column in row-major order.
    void MakeSingleColumn();

    std::vector<Cell> cells;
    int32_t defaultRow = 0;

private:
    struct Measure {
        std::vector<int32_t> columns;  // largest width per column
        std::vector<int32_t> rowNumbers;  // distinct row numbers, ascending
        std::vector<int32_t> rows;  // largest height per compact row
    };
    Measure MeasureCells();
};
