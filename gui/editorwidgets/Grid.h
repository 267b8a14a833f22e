// Grid: rows of cells under an optional header row. A cell shows a text, an editable text
// (edited in place in a text box), a choice from a list (chosen in a combo box) or a check box.
// A click selects its row. A cell may carry a tooltip, shown while the pointer rests on it, with
// the cell's whole text above it when the cell shows it shortened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/TooltipHolder.h"

class Grid : public Container, public CssSkinnedObject, public TooltipHolder {
public:
    enum CellKind { kText = 0, kChoice = 1, kEditableText = 2, kCheck = 3 };

    struct Cell {
        // The text as the cell's width shows it, shortened with an ellipsis when it is wider.
        std::unique_ptr<FittedLine> shown = std::make_unique<FittedLine>();
        std::string text;
        int32_t color = -1;
        int32_t kind = kText;
        int32_t choiceIndex = 0;
        std::vector<std::string> choices;
        bool checked = false;
        std::string tooltip;
    };

    Grid();
    ~Grid() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override {}
    void Fit() override;

    void SetSize(int32_t rowCount, int32_t columnCount);
    void AddRows(int32_t count);
    void DeleteAllRows() { ClearRows(); }
    void ClearRows();
    int32_t GetRowCount() const { return int32_t(rows.size()); }
    // Logical pixels.
    void SetColumnWidth(int32_t column, int32_t width);
    // The column widens to hold the widest of its texts, those set later included, so that
    // labels are read whole; it never becomes narrower than its set width.
    void FitColumnToTexts(int32_t column);
    void SetColumnHeader(int32_t column, const std::string& text);
    // The setters make the row's cells up to the column; the row must exist.
    void SetCellText(int32_t row, int32_t column, const std::string& text);
    void SetCellEditableText(int32_t row, int32_t column, const std::string& text);
    void SetCellCheck(int32_t row, int32_t column, bool checked);
    void SetCellChoices(int32_t row, int32_t column, const std::vector<std::string>& choices, int32_t index);
    void SetCellColor(int32_t row, int32_t column, int32_t color);
    void SetCellTooltip(int32_t row, int32_t column, const std::string& text);
    const std::string& GetCellText(int32_t row, int32_t column) const { return CellAt(row, column).text; }
    const std::string& GetCellTooltip(int32_t row, int32_t column) const { return CellAt(row, column).tooltip; }
    bool IsCellChecked(int32_t row, int32_t column) const { return CellAt(row, column).checked; }
    int32_t GetCellChoice(int32_t row, int32_t column) const { return CellAt(row, column).choiceIndex; }
    int32_t GetCellKind(int32_t row, int32_t column) const { return CellAt(row, column).kind; }
    std::vector<int32_t> GetSelectedRows() const { return selectedRows; }
    void SetHeaderHeight(int32_t) {}
    void SetDefaultColumnWidth(int32_t) {}
    void SetDefaultRowHeight(int32_t) {}
    void SetMinimumColumnWidth(int32_t) {}

    bool IsEditing() const { return editing; }
    bool IsChoosing() const { return choosing; }
    int32_t GetRowHeight() const { return rowHeight; }
    TextBox& GetTextBox() { return textBox; }
    ComboBox& GetChoiceList() { return choiceList; }
    // Header row included; in the grid's frame without scrolling.
    TRectF CellRect(int32_t row, int32_t column) const;

private:
    Cell& MakeCell(int32_t row, int32_t column);
    const Cell& CellAt(int32_t row, int32_t column) const { return rows[size_t(row)][size_t(column)]; }
    bool HandleEditing(Event* event);
    bool HandleChoosing(Event* event);
    void ReleaseAt(const Event& event);
    // The cell at a point of the grid's frame (scrolling undone); false between cells.
    bool CellUnder(const Event& event, int32_t& row, int32_t& column) const;
    void HoverAt(const Event& event);
    void StartEditing(int32_t row, int32_t column);
    void StartChoosing(int32_t row, int32_t column);
    void CommitEdit();
    void EndEditing();
    void WriteChoice(int32_t index);
    void DrawCell(const Cell& cell, const TRectF& box, bool selected);
    float ColumnLeft(int32_t column) const;
    void WidenToTexts(int32_t column);
    void WidenToText(int32_t column, const std::string& text);

    bool editing = false;
    bool choosing = false;
    int32_t rowHeight = 40;
    ItemStyle cellStyle{"gridcell"};
    ItemStyle checkStyle{"gridcheck"};
    TextBox textBox;
    ComboBox choiceList;
    std::vector<std::vector<Cell>> rows;
    std::vector<int32_t> selectedRows;
    std::vector<int32_t> columnWidths;
    std::vector<int32_t> textFittedColumns;
    std::vector<std::string> headers;
    std::vector<std::unique_ptr<TextCache>> headerCaches;
    // Row and column of the cell under edit or choice; -1 when none.
    int32_t activeRow = -1, activeColumn = -1;
    // The cell whose tooltip the holder carries; -1 when none.
    int32_t hoveredRow = -1, hoveredColumn = -1;
    bool headersShown = false;
};
