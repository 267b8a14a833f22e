/*
 * Keeps a table of cells, draws it and lets the user select rows, toggle checks, edit texts in
 * place and pick from lists. One text box and one choice list serve the whole grid: a click on a
 * cell moves the fitting one over it, and activeRow and activeColumn say where its result goes.
 * While either is active, events other than the wheel go to it instead of to selection and
 * hovering. Rows may hold fewer cells than there are columns, since cells are made only when a
 * setter needs them. SetSize comes first, because the column setters index arrays that it sizes.
 */
#include "gui/editorwidgets/Grid.h"

#include <algorithm>
#include <cmath>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

Grid::Grid() : Container("grid") {
    textBox.SetSingleLine();
    choiceList.OnSelectionChanged.push_back([this](int32_t index) { WriteChoice(index); });
}

// Fit gave both styles the grid's parent; they are detached before the members are destroyed.
Grid::~Grid() {
    cellStyle.SetParent(nullptr);
    checkStyle.SetParent(nullptr);
}

// Rows that remain keep their cells, but the widths go back to 200 logical pixels, so
// SetColumnWidth has to be called after this. Negative counts act as zero. New rows have no cells
// yet, and selected rows past the new end are dropped.
void Grid::SetSize(int32_t rowCount, int32_t columnCount) {
    rows.resize(size_t(std::max(rowCount, 0)));
    const auto columns = size_t(std::max(columnCount, 0));
    columnWidths.assign(columns, int32_t(200 * GetUiScale()));
    headers.resize(columns);
    headerCaches.clear();
    std::erase_if(selectedRows, [&](int32_t row) { return size_t(row) >= rows.size(); });
}

void Grid::AddRows(int32_t count) {
    if (count > 0) rows.resize(rows.size() + size_t(count));
}

// Columns, widths and headers stay. An edit in progress is dropped without being written, and the
// hover state is reset because it names a cell that no longer exists.
void Grid::ClearRows() {
    EndEditing();
    choosing = false;
    rows.clear();
    selectedRows.clear();
    hoveredRow = hoveredColumn = -1;
    HideTooltip();
    SetTooltip("");
    SetWholeText("");
}

// The stored width is in scaled pixels, cut to a whole number: 75 at a scale of 1.5 gives 112.
void Grid::SetColumnWidth(int32_t column, int32_t width) {
    columnWidths[size_t(column)] = int32_t(float(width) * GetUiScale());
}

// The column is remembered as well as widened now, so that SetCellText and Fit can widen it again
// for later texts or another font.
void Grid::FitColumnToTexts(int32_t column) {
    textFittedColumns.push_back(column);
    WidenToTexts(column);
}

void Grid::WidenToTexts(int32_t column) {
    for (const std::vector<Cell>& cells : rows)
        if (size_t(column) < cells.size()) WidenToText(column, cells[size_t(column)].text);
}

// Without a font (before the first fit) nothing can be measured: the fit widens it then.
void Grid::WidenToText(int32_t column, const std::string& text) {
    GuiFont* textFont = cellStyle.font;
    if (!textFont || size_t(column) >= columnWidths.size()) return;
    const float room = float(textFont->GetTextWidth(text)) + cellStyle.paddingLeft + cellStyle.paddingRight;
    int32_t& width = columnWidths[size_t(column)];
    // Rounded up, so that a fraction of a pixel does not make the text too wide for its cell; max
    // keeps the column from shrinking.
    width = std::max(width, int32_t(std::ceil(room)));
}

void Grid::SetColumnHeader(int32_t column, const std::string& text) {
    headers[size_t(column)] = text;
    // The cache was filled from the old text. It may not exist yet, since Draw makes the caches.
    if (headerCaches.size() > size_t(column) && headerCaches[size_t(column)])
        headerCaches[size_t(column)]->glyphCount = 0;
    headersShown = true;
}

// Fills the gap with plain text cells: column 2 of an empty row makes cells 0, 1 and 2. Growing
// the row can move its cells, so the reference must not be kept across another call for a higher
// column.
Grid::Cell& Grid::MakeCell(int32_t row, int32_t column) {
    std::vector<Cell>& cells = rows[size_t(row)];
    while (cells.size() <= size_t(column))
        cells.emplace_back();
    return cells[size_t(column)];
}

void Grid::SetCellText(int32_t row, int32_t column, const std::string& text) {
    Cell& cell = MakeCell(row, column);
    cell.text = text;
    if (std::find(textFittedColumns.begin(), textFittedColumns.end(), column) != textFittedColumns.end())
        WidenToText(column, text);
}

void Grid::SetCellEditableText(int32_t row, int32_t column, const std::string& text) {
    SetCellText(row, column, text);
    MakeCell(row, column).kind = kEditableText;
}

void Grid::SetCellCheck(int32_t row, int32_t column, bool checked) {
    Cell& cell = MakeCell(row, column);
    cell.checked = checked;
    cell.kind = kCheck;
}

// The cell's text is left as it is: the index alone does not change what the cell shows.
// WriteChoice sets both when the user picks.
void Grid::SetCellChoices(int32_t row, int32_t column, const std::vector<std::string>& choices,
                          int32_t index) {
    Cell& cell = MakeCell(row, column);
    cell.choiceIndex = index;
    cell.choices = choices;
    cell.kind = kChoice;
}

// Indexes the cell directly instead of making it, so another setter must have made it before. Only
// the low 24 bits are kept.
void Grid::SetCellColor(int32_t row, int32_t column, int32_t color) {
    rows[size_t(row)][size_t(column)].color = color & 0xFFFFFF;
}

void Grid::SetCellTooltip(int32_t row, int32_t column, const std::string& text) {
    MakeCell(row, column).tooltip = text;
    // HoverAt does nothing while the pointer stays on the same cell, so a new text for that cell
    // has to be passed on here.
    if (row == hoveredRow && column == hoveredColumn) SetTooltip(text);
}

float Grid::ColumnLeft(int32_t column) const {
    float x = 0;
    for (int32_t c = 0; c < column; ++c)
        x += float(columnWidths[size_t(c)]);
    return x;
}

TRectF Grid::CellRect(int32_t row, int32_t column) const {
    // With headers and a row height of 40, row 2 starts at (2 + 1) * 40 = 120.
    const float top = float((row + (headersShown ? 1 : 0)) * rowHeight);
    return {ColumnLeft(column), top, float(columnWidths[size_t(column)]), float(rowHeight)};
}

// The skins are applied first because they supply the paddings and the font that the steps below
// measure with. The preferred height counts the header as one more row: 5 rows of 40 with headers
// need 240.
void Grid::Fit() {
    for (ItemStyle* style : {&cellStyle, &checkStyle}) {
        style->SetParent(parent);
        style->ApplySkin();
    }
    rowHeight = int32_t(cellStyle.paddingTop + cellStyle.paddingBottom + float(font ? font->lineHeight : 0));
    for (const int32_t column : textFittedColumns)
        WidenToTexts(column);
    preferredSize.second = float((int32_t(rows.size()) + (headersShown ? 1 : 0)) * rowHeight);
}

void Grid::StartEditing(int32_t row, int32_t column) {
    editing = true;
    activeRow = row;
    activeColumn = column;
    textBox.SetParent(this);
    textBox.Fit();
    // Placed after Fit, so that the box takes the cell's size and not its own preferred one.
    textBox.SetRect(CellRect(row, column));
    const std::string& text = CellAt(row, column).text;
    textBox.SetText(text);
    // A single caret behind the last character, with nothing selected.
    textBox.carets.assign(1, {text.size(), text.size(), text.size(), 0});
    SetFocus();
    focusedChild = &textBox;
}

void Grid::StartChoosing(int32_t row, int32_t column) {
    choosing = true;
    activeRow = row;
    activeColumn = column;
    choiceList.SetParent(this);
    choiceList.Fit();
    choiceList.SetRect(CellRect(row, column));
    // The list still holds the entries of the cell it served last.
    choiceList.Clear();
    const Cell& cell = CellAt(row, column);
    choiceList.AppendStrings(cell.choices);
    // A negative index becomes a huge size_t, so this one comparison rejects it along with those
    // past the end; the list then gets no selection.
    if (size_t(cell.choiceIndex) < cell.choices.size()) choiceList.SetSelection(cell.choiceIndex);
    SetFocus();
    focusedChild = &choiceList;
}

// The choice list reports the entry the user picked; it becomes the cell's index and text.
void Grid::WriteChoice(int32_t index) {
    // SetSize can remove the active row while the list is open, so the row is checked again before
    // it is written.
    if (!choosing || activeRow < 0 || size_t(activeRow) >= rows.size()) return;
    Cell& cell = MakeCell(activeRow, activeColumn);
    if (size_t(index) >= cell.choices.size()) return;
    cell.choiceIndex = index;
    cell.text = cell.choices[size_t(index)];
    Refresh();
}

// Leaves editing without writing the text; CommitEdit has to store it before calling this, because
// the active cell is forgotten here.
void Grid::EndEditing() {
    editing = false;
    activeRow = activeColumn = -1;
    if (focusedChild == &textBox) focusedChild = nullptr;
}

// Writes the cell directly and not through SetCellText, so a column fitted to its texts widens for
// the new text only at the next Fit. If the row has gone meanwhile, the text is dropped.
void Grid::CommitEdit() {
    if (activeRow >= 0 && size_t(activeRow) < rows.size()) {
        Cell& cell = MakeCell(activeRow, activeColumn);
        cell.text = textBox.GetText();
    }
    EndEditing();
    SetFocus();
}

bool Grid::HandleEditing(Event* event) {
    const TRectF box = textBox.GetRect();
    // The box expects points in its own frame. The event is shifted back afterwards, because the
    // caller and the test below still read it in the grid's frame.
    const auto handOn = [&] {
        event->x -= int32_t(box.x);
        event->y -= int32_t(box.y);
        textBox.HandleEvent(event);
        event->x += int32_t(box.x);
        event->y += int32_t(box.y);
    };
    // Escape drops the new text, while Return, keypad Enter and a loss of focus store it. None of
    // these events reaches the text box.
    if (event->type == kEventKeyDown && event->key == kKeyEscape) {
        EndEditing();
    } else if (event->type == kEventFocusLost ||
               (event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyPadEnter))) {
        CommitEdit();
    } else if (event->type == kEventLeftUp) {
        // The box sees the release even when it falls outside, before the edit is committed.
        handOn();
        if (!box.Contains(float(event->x), float(event->y - scrollOffsetY))) CommitEdit();
    } else {
        handOn();
    }
    return true;
}

// The list gets the event while choosing is still set, so a pick it reports during the call passes
// the check in WriteChoice. Only a release above or below the cell ends the choice; one beside it
// at the same height does not.
bool Grid::HandleChoosing(Event* event) {
    const TRectF box = choiceList.GetRect();
    event->x -= int32_t(box.x);
    event->y -= int32_t(box.y);
    choiceList.HandleEvent(event);
    event->x += int32_t(box.x);
    event->y += int32_t(box.y);
    const float y = float(event->y - scrollOffsetY);
    if (event->type == kEventLeftUp && (y < box.y || y > box.y + box.height)) {
        choosing = false;
        activeRow = activeColumn = -1;
        if (focusedChild == &choiceList) focusedChild = nullptr;
        SetFocus();
    }
    return true;
}

// Leaves row and column untouched when it returns false; HoverAt relies on that to keep its -1
// values. A point on the header gives a negative y and so no cell.
bool Grid::CellUnder(const Event& event, int32_t& row, int32_t& column) const {
    // A point on a shared edge belongs to the first cell only: the left one, else the upper one.
    const int64_t x = event.x, y = int64_t(event.y) - scrollOffsetY - (headersShown ? rowHeight : 0);
    if (x < 0 || y < 0) return false;
    size_t c = 0;
    // Stops at the first column whose right edge reaches x: with two columns of 100, x = 100 gives
    // column 0 and x = 101 gives column 1.
    for (int64_t right = 0; c < columnWidths.size() && (right += columnWidths[c]) < x;)
        ++c;
    if (c == columnWidths.size()) return false;
    // The rows whose edges hold y: one, or two on the edge between them (all with no height).
    size_t first = 0, last = rows.size();
    if (rowHeight > 0) {
        // At a height of 40, y = 80 lies on an edge: first is 79 / 40 = 1 and last is 80 / 40 + 1
        // = 3, so rows 1 and 2 are tried. For y = 81 only row 2 is.
        first = y == 0 ? 0 : size_t((y - 1) / rowHeight);
        last = std::min(last, size_t(y / rowHeight) + 1);
    } else if (y > 0) {
        return false;
    }
    // On an edge the upper row wins unless it is too short to have the column; then the lower one
    // gets its turn.
    for (size_t r = first; r < last; ++r)
        if (c < rows[r].size()) {
            row = int32_t(r);
            column = int32_t(c);
            return true;
        }
    return false;
}

void Grid::ReleaseAt(const Event& event) {
    int32_t row = -1, column = -1;
    if (!CellUnder(event, row, column)) return;
    if (event.control) {
        // erase returns how many entries it removed; zero means the row was not selected, so
        // Control toggles it.
        if (std::erase(selectedRows, row) == 0) selectedRows.push_back(row);
    } else {
        selectedRows.assign(1, row);
    }
    Cell& cell = rows[size_t(row)][size_t(column)];
    if (cell.kind == kEditableText)
        StartEditing(row, column);
    else if (cell.kind == kChoice)
        StartChoosing(row, column);
    else if (cell.kind == kCheck)
        cell.checked = !cell.checked;
    Refresh();
}

void Grid::HoverAt(const Event& event) {
    int32_t row = -1, column = -1;
    CellUnder(event, row, column);
    // Moves within one cell end here, so they do not hide its tooltip.
    if (row == hoveredRow && column == hoveredColumn) return;
    hoveredRow = row;
    hoveredColumn = column;
    HideTooltip();
    const Cell* cell = row >= 0 ? &rows[size_t(row)][size_t(column)] : nullptr;
    SetTooltip(cell ? cell->tooltip : std::string());
    // Whether the text is shortened is known from the last drawing, where DrawCell fits it.
    SetWholeText(cell && cell->shown->IsShortened() ? cell->text : std::string());
}

// The wheel is reported as unhandled even during an edit. A release that ends an edit or a choice
// returns early, so it does not also select or open the cell under it.
bool Grid::HandleEvent(Event* event) {
    if (event->type == kEventWheelUp || event->type == kEventWheelDown) return false;
    TrackEvent(event);
    if (editing) return HandleEditing(event);
    if (choosing) return HandleChoosing(event);
    Component::HandleEvent(event);
    if (event->type == kEventMouseMove) HoverAt(*event);
    if (event->type == kEventLeftUp) ReleaseAt(*event);
    return true;
}

// The cell is const, yet its fitted line and glyph cache are updated through the pointer. A check
// cell returns before the text, so a text set on it is never drawn.
void Grid::DrawCell(const Cell& cell, const TRectF& box, bool selected) {
    cellStyle.DrawSkin(box, true, false, selected, false);
    if (cell.kind == kCheck) {
        checkStyle.DrawSkin(box, true, false, false, false);
        if (cell.checked) checkStyle.DrawGlyphFace(box, 0);
        return;
    }
    if (GuiFont* textFont = cellStyle.font) {
        textFont->textColor = cellStyle.GetTextColor();
        const float room = box.width - cellStyle.paddingLeft - cellStyle.paddingRight;
        textFont->DrawText(box.x + cellStyle.paddingLeft, box.y + cellStyle.paddingTop,
                           cell.shown->Fit(textFont, cell.text, room), 1.0f, &cell.shown->cache);
    }
}

void Grid::Draw() {
    UpdateTooltip();
    // The styles have no parent until the first Fit, which makes this the sign that the grid was
    // never fitted.
    if (!checkStyle.GetParent()) Fit();
    const GuiDrawOrigin origin = DrawOrigin();
    PushClip();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    const float left = origin.x + paddingLeft;
    float top = origin.y + float(scrollOffsetY) + paddingTop;
    if (headersShown) {
        while (headerCaches.size() < headers.size())
            headerCaches.push_back(std::make_unique<TextCache>());
        for (size_t c = 0; c < headers.size(); ++c) {
            const TRectF box{left + ColumnLeft(int32_t(c)), top, float(columnWidths[c]), float(rowHeight)};
            cellStyle.DrawSkin(box, true, false, false, false);
            if (GuiFont* textFont = cellStyle.font) {
                textFont->textColor = cellStyle.GetTextColor();
                textFont->DrawText(box.x + cellStyle.paddingLeft, box.y + cellStyle.paddingTop, headers[c],
                                   1.0f, headerCaches[c].get());
            }
        }
        top += float(rowHeight);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const bool selected =
            std::find(selectedRows.begin(), selectedRows.end(), int32_t(r)) != selectedRows.end();
        // Cells beyond the last column are kept but have no width to be drawn with.
        for (size_t c = 0; c < rows[r].size() && c < columnWidths.size(); ++c)
            DrawCell(rows[r][c],
                     {left + ColumnLeft(int32_t(c)), top + float(r) * float(rowHeight),
                      float(columnWidths[c]), float(rowHeight)},
                     selected);
    }
    // A reference this time, not a copy: the text box and the list draw at the shared origin, so
    // it is moved for them and then restored. They come after the rows in order to lie on top of
    // them.
    GuiDrawOrigin& drawOrigin = DrawOrigin();
    const GuiDrawOrigin saved = drawOrigin;
    for (Component* shown : {static_cast<Component*>(&choiceList), static_cast<Component*>(&textBox)}) {
        if (shown == &choiceList ? !choosing : !editing) continue;
        drawOrigin.x = saved.x + shown->GetRect().x;
        drawOrigin.y = saved.y + shown->GetRect().y + float(scrollOffsetY);
        shown->Draw();
    }
    drawOrigin = saved;
    // Undoes the PushClip above; a return added between the two would leave the clip in place.
    if (BaseContainer* root = GetRoot()) root->PopClipRect();
}
