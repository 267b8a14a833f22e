// PageRows: how the property pages lay out their rows: a label in column 0 and its control in
// column 1 of a grid, with the pages' cell flags, and rows shown or hidden whole.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "editor/objects/PageLabels.h" // the rows' labels

class AlignSizer;
class Component;
class GridSizer;
class Label;
class QelComboBox;

constexpr int32_t kPageCellFlags = 2;
constexpr int32_t kNoRowLabel = -1;

// The label (when given) in column 0 and the control in column 1 of the row.
void AddPageRow(GridSizer& grid, int32_t row, Label* label, Component* control);
// A row whose column 1 holds a group: a horizontal (vertical 0) or vertical AlignSizer, placed
// before it is filled, so that what is added to it becomes the page's.
AlignSizer* AddPageRowGroup(GridSizer& grid, int32_t row, int32_t column, Label* label, int32_t vertical);
void ShowComponents(std::initializer_list<Component*> components, bool show);
// The comparison of a value with a number: "=", "!=", "<=", "<", ">=", ">" (stored 0 to 5),
// in a combo of the pages' narrow width.
void SetUpComparisonCombo(QelComboBox& combo);
