/*
 * Lays out the rows of a property page in a grid, shows or hides several components at once and
 * fills the comparison combo.
 */
#include "editor/properties/PageRows.h"

#include "editor/controls/QelComboBox.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
constexpr float kComparisonWidth = 50;
const char* const kComparisons[] = {"=", "!=", "<=", "<", ">=", ">"};
} // namespace

void AddPageRow(GridSizer& grid, int32_t row, Label* label, Component* control) {
    if (label) grid.AddCell(label, row, 0, kPageCellFlags);
    grid.AddCell(control, row, 1, kPageCellFlags);
}

// The label goes to column 0 whatever column the group is given.
AlignSizer* AddPageRowGroup(GridSizer& grid, int32_t row, int32_t column, Label* label, int32_t vertical) {
    if (label) grid.AddCell(label, row, 0, kPageCellFlags);
    auto* group = new AlignSizer;
    group->vertical = vertical;
    grid.AddSizer(group, row, column, kPageCellFlags);
    return group;
}

void ShowComponents(std::initializer_list<Component*> components, bool show) {
    for (Component* component : components)
        component->Show(show);
}

void SetUpComparisonCombo(QelComboBox& combo) {
    // The order of the table fixes the stored number: "<=" is appended third and so stands for 2.
    // Reordering it would change the meaning of saved values.
    for (const char* comparison : kComparisons)
        combo.Append(comparison, nullptr);
    combo.SetPreferredSize(kComparisonWidth, kUnsetSize);
}
