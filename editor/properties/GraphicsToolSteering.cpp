/*
 * Forwards each panel action unchanged to the graphics tool, which is held by reference and must
 * outlive this object.
 */
#include "editor/properties/GraphicsToolSteering.h"

#include "editor/canvas/TGraphicsTool.h"

void TGraphicsToolSteering::SetItemVisibility(int32_t percent) {
    tool.SetItemOpacity(percent);
}

void TGraphicsToolSteering::SetSpriteMode(int32_t mode) {
    tool.SetElementsVisibility(mode);
}

void TGraphicsToolSteering::SetConditionMode(int32_t mode) {
    tool.SetAllConditions(mode);
}

void TGraphicsToolSteering::SetElementVisible(int32_t row, bool shown) {
    tool.SetListRowChecked(row, shown);
}

void TGraphicsToolSteering::PickElement(int32_t row) {
    tool.SelectListRow(row);
}

void TGraphicsToolSteering::SetConditionState(int32_t row, bool state) {
    tool.SetConditionOverride(row, state);
}

// Takes no row: the position goes to the tool's current selection, so PickElement has to come
// first when another element is meant.
void TGraphicsToolSteering::SetElementPosition(const wxPoint& position) {
    tool.SetSelectedPosition(position);
}
