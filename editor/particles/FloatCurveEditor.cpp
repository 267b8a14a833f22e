/*
 * Edits a single bound curve in place through the pointer, the Delete key and two spinners.
 * Pointer gestures change the curve first and then copy the selected point into the spinners;
 * spinner edits go the other way and report a change at once, while a drag reports when the button
 * is released. The selected and hovered indices are checked against the curve at each use, because
 * the curve can be replaced or lose points between events.
 */
#include "editor/particles/FloatCurveEditor.h"

#include <cmath>
#include <cstdlib>

#include "editor/particles/CurveGraphDrawing.h"
#include "editor/particles/CurvePointEditing.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Spinner.h"

FloatCurveEditor::FloatCurveEditor(float displayScale, float maximum, float minimum, float viewRange,
                                   float viewBottom, float gridStep)
    : CurveEditorBase({displayScale, maximum, minimum, viewRange, viewBottom, gridStep}, 1, 135, 100, 105) {
    positionSpinner->valueCallbacks.push_back([this](int32_t value) { PositionEdited(value); });
    valueSpinner->valueCallbacks.push_back([this](int32_t value) { ValueEdited(value); });
}

int32_t FloatCurveEditor::GetSelected() const { return curve && HoldsPoint(*curve, selected) ? selected : -1; }

int32_t FloatCurveEditor::GetHovered() const { return curve && HoldsPoint(*curve, hovered) ? hovered : -1; }

// Converts the point to spinner units: thousandths for the position, tenths of shown units for the
// value. A stored 0.5 with a displayScale of 100 becomes 500, shown as 50.0. The factor 10 here
// and in ValueEdited must match the one decimal given to the base constructor.
void FloatCurveEditor::ShowSelected() {
    const int32_t point = GetSelected();
    if (point < 0) return;
    positionSpinner->SetValue(int32_t(std::lround(curve->times[size_t(point)] * 1000)));
    valueSpinner->SetValue(int32_t(std::lround(curve->values[size_t(point)] * scale.displayScale * 10)));
    positionSpinner->SetEnabled(point != 0);
}

void FloatCurveEditor::PositionEdited(int32_t value) {
    const int32_t point = GetSelected();
    // This turns away both no selection (-1) and the first point, whose position is fixed.
    if (point <= 0) return;
    // The move can carry the point past its neighbours, so the selection must follow the returned
    // index.
    selected = MoveCurvePoint(*curve, point, float(value) / 1000);
    Changed();
}

void FloatCurveEditor::ValueEdited(int32_t value) {
    const int32_t point = GetSelected();
    if (point < 0) return;
    curve->values[size_t(point)] = float(value) / scale.displayScale / 10;
    Changed();
}

// Needs a bound curve with points, which HandleEvent checks. A drag moves the selected point;
// otherwise the pointer is tested against the squares, and a left press on empty space inserts a
// point and selects it.
void FloatCurveEditor::PointerEdit(const Event& event) {
    const float width = rect.width, height = GraphHeight();
    hovered = -1;
    const int32_t point = GetSelected();
    if (point >= 0 && event.IsDrag()) {
        const float value = scale.ValueAt(height, float(event.y));
        // The value is written before the move, since afterwards this index may belong to another
        // point. A pointer beyond the graph's top or bottom gives a value outside the window, and
        // ShowValue scrolls to it.
        curve->values[size_t(point)] = value;
        scale.ShowValue(value);
        selected = MoveCurvePoint(*curve, point, CurveEditorScale::PositionAt(width, float(event.x)));
        ShowSelected();
        return;
    }
    int32_t hit = -1;
    for (int32_t i = 0; i < CurvePointCount(*curve); ++i) {
        const int px = CurveEditorScale::SquareX(width, curve->times[size_t(i)]);
        const int py = scale.PointY(height, curve->values[size_t(i)]);
        // The reach of 5 pixels matches the drawn square. The last match wins, which is also the
        // square drawn on top.
        if (std::abs(px - event.x) <= 5 && std::abs(py - event.y) <= 5) hit = i;
    }
    if (hit >= 0) {
        hovered = hit;
        if (event.IsLeftDown()) {
            selected = hit;
            ShowSelected();
            CaptureMouse();
        }
        return;
    }
    if (!event.IsLeftDown()) return;
    selected = hovered = InsertCurvePoint(*curve, CurveEditorScale::PositionAt(width, float(event.x)),
                                          scale.ValueAt(height, float(event.y)));
    ShowSelected();
}

bool FloatCurveEditor::HandleEvent(Event* event) {
    // Wheel events are answered with false unless the container takes them.
    const bool consumed = event->type != kEventWheelUp && event->type != kEventWheelDown;
    if (Container::HandleEvent(event)) return true;
    if (!curve) return consumed;
    if (event->type == kEventKeyUp && event->key == kKeyDelete) {
        const int32_t point = GetSelected();
        if (point > 0 && RemoveCurvePoint(*curve, point)) {
            // After the removal the old index would name the following point, so the selection is
            // dropped.
            selected = -1;
            Changed();
        }
    }
    if (event->IsLeftDown()) SetFocus();
    ScrollByRightDrag(*event);
    if ((event->IsLeftDown() || event->IsMouseMove()) && CurvePointCount(*curve) > 0) PointerEdit(*event);
    // Any release that gets this far counts as the end of an edit, even if no point moved.
    if (event->IsLeftUp() || event->type == kEventRightUp) {
        Changed();
        ReleaseMouse();
    }
    return consumed;
}

void FloatCurveEditor::Draw() {
    DrawClipped([this](float x, float y) {
        GuiGraphics* graphics = GetGuiGraphics();
        // Without a curve or points only the background appears: the return also skips
        // Container::Draw.
        if (!graphics || !curve || CurvePointCount(*curve) == 0) return;
        const CurveGraphFrame frame{x, y, rect.width, GraphHeight()};
        DrawCurveGrid(*graphics, font, frame, scale, rect.width - 5, "%.0f", GetTextColor());
        const int32_t hover = GetHovered(), pick = GetSelected();
        DrawCurveLine(*graphics, frame, scale, *curve, rect.width,
                      [hover, pick](int32_t i) { return i == hover || i == pick ? 0x0FF00000u : 0xFFu; });
        Container::Draw();
    });
}
