/*
 * Stacks rows down a column and carries on in the next one when the height runs out. Layout makes
 * two passes: the first fits the visible rows and sums their heights to choose the number of
 * columns, the second places them. A row holds either a control or a nested sizer, and a nested
 * sizer gets its rectangle here before its own Layout runs.
 */
#include "gui/core/FormSizer.h"

#include <algorithm>
#include <cmath>

#include "gui/core/Component.h"
#include "gui/core/Container.h"

namespace {
bool FormCounts(const FormSizer::Row& row) {
    return row.control ? row.control->IsVisible() : row.sizer->HasVisibleItems();
}
} // namespace

// The form owns the nested sizers of its rows, like the other sizers.
FormSizer::~FormSizer() {
    // Rows with a control hold a null sizer, which delete ignores; labels and controls are not
    // deleted here.
    for (Row& row : rows) delete row.sizer;
}

// The control must not be null: a row without one is taken to hold a sizer.
void FormSizer::AddRow(Component* control, Component* label) {
    rows.push_back({label, control, nullptr});
    Adopt(control);
    if (label) Adopt(label);
    Layout();
}

void FormSizer::AddSizerRow(Sizer* nested, Component* label) {
    rows.push_back({label, nullptr, nested});
    Nest(nested);
    if (label) Adopt(label);
    Layout();
}

void FormSizer::Layout() {
    if (!owner) return;
    const int32_t ownerWidth = ToPixels(owner->GetRect().width);
    const int32_t ownerHeight = ToPixels(owner->GetRect().height);
    if (ownerWidth == 0 || ownerHeight == 0) return;
    // A nested form fills the rectangle its parent gave it; a top-level one fills the owner from
    // 0, 0.
    const int32_t areaX = parent ? rectX : 0;
    const int32_t areaY = parent ? rectY : 0;
    const int32_t areaWidth = parent ? rectWidth : ownerWidth;
    const int32_t areaHeight = parent ? rectHeight : ownerHeight;
    const int32_t available = areaHeight - 2 * margin;

    auto rowHeight = [](const Row& row) {
        return row.control ? row.control->GetPreferredSize().second : row.sizer->minHeight;
    };
    // Starting at 1 makes an exact fit spill over: with 100 available, two rows of 45 and spacing
    // 5 give 101, so two columns if the limit allows.
    double total = 1;
    for (Row& row : rows) {
        if (!FormCounts(row)) continue;
        if (row.control)
            row.control->Fit();
        else
            row.sizer->CalcMin();
        const float h = rowHeight(row);
        total += spacing + (h == kUnsetSize ? 0.0 : double(h));
        if (row.label) row.label->Fit();
    }
    // No room at all flows into every allowed column; the limit also bounds the division.
    const int32_t limit = std::max(columnLimit, 1);
    int32_t columns = limit;
    if (available > 0) columns = int32_t(std::min(std::ceil(total / double(available)), double(limit)));
    columns = std::max(columns, 1);
    const int32_t columnWidth = (areaWidth - 2 * margin) / columns;

    int32_t x = areaX + margin;
    const int32_t top = areaY + margin;
    int32_t y = top;
    int32_t remaining = columns;
    for (Row& row : rows) {
        if (!FormCounts(row)) continue;
        const float preferred = rowHeight(row);
        const int32_t h = preferred == kUnsetSize ? 30 : ToPixels(preferred);
        // The last column takes all remaining rows, even past the bottom.
        if (y + h >= available && remaining > 1) {
            x += columnWidth;
            --remaining;
            y = top;
        }
        int32_t controlX = x;
        int32_t controlWidth = columnWidth - 20;
        if (row.label) {
            const auto [labelWidth, labelHeight] = row.label->GetPreferredSize();
            // The label is centred on the row: with h 30 and a label 16 high it starts 7 below y.
            row.label->SetRect({float(x), float(y + h / 2 - ToPixels(labelHeight) / 2), labelWidth, labelHeight});
            row.label->Layout();
            controlX += ToPixels(labelWidth) + spacing;
            controlWidth -= ToPixels(labelWidth) + spacing;
        }
        if (row.control) {
            row.control->SetRect({float(controlX), float(y), float(controlWidth), float(h)});
            row.control->Layout();
            // The height is read back after Layout, so the next row follows the control's actual
            // size.
            y += ToPixels(row.control->GetRect().height) + spacing;
        } else {
            row.sizer->SetRect(controlX, y, controlWidth, h);
            row.sizer->Layout();
            y += h + spacing;
        }
    }
}

void FormSizer::DrawDebug() {
    DrawOutline();
    for (Row& row : rows) {
        if (row.label && row.label->IsVisible()) DrawComponentDebug(row.label);
        if (row.control && row.control->IsVisible()) DrawComponentDebug(row.control);
    }
}
