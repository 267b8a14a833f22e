/*
 * Edits the two curves of a min/max pair in one graph and fills the area between them. A point is
 * named by a half and an index together, once for the selection and once for the hover, and both
 * parts must be set together. Pointer events go first to a running drag, then to the squares, then
 * to the lines, where a press inserts a point. Spinner edits write to the selected half and report
 * at once; pointer edits are reported on release.
 */
#include "editor/particles/MinMaxCurveEditor.h"

#include <cmath>
#include <cstdlib>

#include "editor/particles/CurveBand.h"
#include "editor/particles/CurveGraphDrawing.h"
#include "editor/particles/CurvePointEditing.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Spinner.h"

namespace {

// The displayScale is tested first: strictly between 50 and 60 it gives whole numbers whatever the
// maximum is. Otherwise a maximum of 5 gives three decimals and one of 20 gives one.
int32_t ValueDecimals(float displayScale, float maximum) {
    if (displayScale > 50 && displayScale < 60) return 0;
    return maximum < 20 ? 3 : 1;
}

} // namespace

// The decimals are worked out twice because the base constructor needs them before this class's
// own member is set.
MinMaxCurveEditor::MinMaxCurveEditor(float displayScale, float maximum, float minimum, float viewRange,
                                     float viewBottom, float gridStep)
    : CurveEditorBase({displayScale, maximum, minimum, viewRange, viewBottom, gridStep},
                      ValueDecimals(displayScale, maximum), 160, 125, 130),
      decimals(ValueDecimals(displayScale, maximum)) {
    positionSpinner->valueCallbacks.push_back([this](int32_t value) { PositionEdited(value); });
    valueSpinner->valueCallbacks.push_back([this](int32_t value) { ValueEdited(value); });
}

// The factor between shown values and spinner steps: with three decimals, 0.25 is step 250.
// ShowSelected multiplies by it and ValueEdited divides by it, so both must use the same one.
float MinMaxCurveEditor::Power() const { return std::pow(10.0f, float(decimals)); }

// Dereferences the bound pair without a check, so callers must know that curve is not null.
ParticleCurve& MinMaxCurveEditor::CurveOf(Half half) const {
    return half == kMinimum ? curve->minimum : curve->maximum;
}

int32_t MinMaxCurveEditor::GetSelected() const {
    // The null check has to come first, because CurveOf would dereference the pair.
    return curve && HoldsPoint(CurveOf(selectedHalf), selected) ? selected : -1;
}

int32_t MinMaxCurveEditor::GetHovered() const {
    return curve && HoldsPoint(CurveOf(hoveredHalf), hovered) ? hovered : -1;
}

void MinMaxCurveEditor::ShowSelected() {
    const int32_t point = GetSelected();
    if (point < 0) return;
    const ParticleCurve& half = CurveOf(selectedHalf);
    positionSpinner->SetValue(int32_t(half.times[size_t(point)] * 1000));
    valueSpinner->SetValue(int32_t(std::lround(half.values[size_t(point)] * scale.displayScale * Power())));
    positionSpinner->SetEnabled(point != 0);
}

void MinMaxCurveEditor::PositionEdited(int32_t value) {
    const int32_t point = GetSelected();
    if (point <= 0) return;
    selected = MoveCurvePoint(CurveOf(selectedHalf), point, float(value) / 1000);
    Changed();
}

void MinMaxCurveEditor::ValueEdited(int32_t value) {
    const int32_t point = GetSelected();
    if (point < 0) return;
    CurveOf(selectedHalf).values[size_t(point)] = float(value) / scale.displayScale / Power();
    Changed();
}

void MinMaxCurveEditor::Drag(const Event& event) {
    const int32_t point = GetSelected();
    // A drag that began without a selected point changes nothing; it does not pick up points it
    // passes over.
    if (point < 0) {
        selected = -1;
        return;
    }
    ParticleCurve& half = CurveOf(selectedHalf);
    const float value = scale.ValueAt(GraphHeight(), float(event.y));
    half.values[size_t(point)] = value;
    scale.ShowValue(value);
    // The point is moved last because its index can change, and it passes only neighbours in its
    // own half.
    selected = MoveCurvePoint(half, point, CurveEditorScale::PositionAt(rect.width, float(event.x)));
    ShowSelected();
}

bool MinMaxCurveEditor::HitPoint(const Event& event) {
    const float height = GraphHeight();
    bool found = false;
    // The minimum is searched last and later matches replace earlier ones, so where squares of
    // both halves overlap the minimum's is taken. It is also drawn last and lies on top.
    for (Half half : {kMaximum, kMinimum}) {
        const ParticleCurve& points = CurveOf(half);
        for (int32_t i = 0; i < CurvePointCount(points); ++i) {
            const int px = CurveEditorScale::SquareX(rect.width, points.times[size_t(i)]);
            const int py = scale.PointY(height, points.values[size_t(i)]);
            if (std::abs(px - event.x) > 5 || std::abs(py - event.y) > 5) continue;
            hovered = i;
            hoveredHalf = half;
            found = true;
        }
    }
    if (!found) return false;
    SetCursor(12);
    // Moving over a square only marks it as hovered; the selection changes on a left press.
    if (event.IsLeftDown()) {
        selected = hovered;
        selectedHalf = hoveredHalf;
        ShowSelected();
    }
    return true;
}

// Looks for a segment of one half near the pointer and compares in stored values, not pixels. The
// hover is set to the point that starts the segment, and since DrawCurveLine colours a segment
// like its starting point, the segment lights up too.
bool MinMaxCurveEditor::HitLine(const Event& event, Half half) {
    ParticleCurve& points = CurveOf(half);
    const int32_t count = CurvePointCount(points);
    const float p = CurveEditorScale::PositionAt(rect.width, float(event.x));
    const float o = scale.ValueAt(GraphHeight(), float(event.y));
    const float tolerance = 5 * scale.displayScale / scale.Range();
    for (int32_t j = 0; j < count; ++j) {
        const bool last = j + 1 == count;
        float line = points.values[size_t(j)];
        if (!last) {
            const float span = points.times[size_t(j + 1)] - points.times[size_t(j)];
            // Two points at the same position form a vertical step; taking t as 0 avoids dividing
            // by zero.
            const float t = span == 0 ? 0 : (p - points.times[size_t(j)]) / span;
            line += t * (points.values[size_t(j + 1)] - points.values[size_t(j)]);
        }
        // The last point has no successor, so its flat line runs on to the right without an end.
        if (std::fabs(line - o) < tolerance && (last || p < points.times[size_t(j + 1)])) {
            hovered = j;
            hoveredHalf = half;
            SetCursor(4);
            if (event.IsLeftDown()) {
                // The new point takes the pointer's own position and value. The insertion makes
                // count and j out of date, so the method returns without looking at further
                // segments.
                selected = InsertCurvePoint(points, p, o);
                selectedHalf = half;
                ShowSelected();
            }
            return true;
        }
        // A press clears the selection at each segment it misses, and a later hit sets it again; a
        // press that misses both lines therefore ends with nothing selected.
        if (event.IsLeftDown()) selected = -1;
    }
    return false;
}

bool MinMaxCurveEditor::HandleEvent(Event* event) {
    if (Container::HandleEvent(event)) return true;
    const bool consumed = event->type == kEventKeyUp || event->IsButtonEvent() || event->IsMouseMove();
    if (!curve) return consumed;
    if (event->type == kEventKeyUp && event->key == kKeyDelete) {
        const int32_t point = GetSelected();
        if (point > 0 && RemoveCurvePoint(CurveOf(selectedHalf), point)) {
            selected = -1;
            Changed();
        }
    }
    ScrollByRightDrag(*event);
    // Only the maximum is checked for points; an empty minimum just gives its loops nothing to do.
    if ((event->IsLeftDown() || event->IsMouseMove()) && CurvePointCount(curve->maximum) > 0) {
        SetCursor(1);
        if (event->IsLeftDown()) {
            if (focusedChild) {
                // The child is told before the hit tests below change the selection, so whatever
                // it does in response still applies to the old point.
                Event lost(kEventFocusLost);
                focusedChild->HandleEvent(&lost);
                focusedChild = nullptr;
            }
            SetFocus();
            CaptureMouse();
        }
        hovered = -1;
        // Squares are tried before lines, so that a press on an existing point selects it instead
        // of inserting another one on the line beneath it. The minimum's line is tried only if the
        // maximum's was missed.
        if (event->IsDrag())
            Drag(*event);
        else if (!HitPoint(*event) && !HitLine(*event, kMaximum))
            HitLine(*event, kMinimum);
    }
    if (event->IsLeftUp() || event->type == kEventRightUp) {
        Changed();
        ReleaseMouse();
    }
    return consumed;
}

void MinMaxCurveEditor::Draw() {
    DrawClipped([this](float x, float y) {
        GuiGraphics* graphics = GetGuiGraphics();
        if (!graphics || !curve || CurvePointCount(curve->maximum) == 0) return;
        const CurveGraphFrame frame{x, y, rect.width, GraphHeight()};
        // This is the x that PointX gives for position 1, so grid, band and curves end at the same
        // place.
        const float right = rect.width - 10;
        DrawCurveGrid(*graphics, font, frame, scale, right, scale.maximum < 2 ? "%.1f" : "%.0f", GetTextColor());
        // The halves serve as indices here, so kMaximum and kMinimum must be 0 and 1.
        std::vector<BandPoint> lines[2];
        for (Half half : {kMaximum, kMinimum}) {
            const ParticleCurve& points = CurveOf(half);
            for (int32_t i = 0; i < CurvePointCount(points); ++i)
                lines[half].push_back({x + float(CurveEditorScale::PointX(rect.width, points.times[size_t(i)])),
                                       y + float(scale.PointY(frame.height, points.values[size_t(i)]))});
            // TriangulateBand cuts only at given points, so without this extra one the band would
            // stop at the last point instead of following the flat line to the right edge.
            if (!lines[half].empty()) lines[half].push_back({x + right, lines[half].back().y});
        }
        std::vector<TPointF> corners;
        for (const BandTriangle& triangle : TriangulateBand(lines[kMaximum], lines[kMinimum]))
            for (const BandPoint& corner : {triangle.a, triangle.b, triangle.c}) corners.push_back({corner.x, corner.y});
        // Each three corners in a row form one triangle. The band is filled before the curves so
        // that lines and squares stay on top of it.
        if (!corners.empty()) graphics->FillTriangles(corners.data(), int32_t(corners.size()), 0x00FF00, 0.1f);
        for (Half half : {kMaximum, kMinimum}) {
            // The index is passed on only for the half it belongs to; otherwise the point with the
            // same index in the other curve would light up as well.
            const int32_t hover = hoveredHalf == half ? GetHovered() : -1;
            const int32_t pick = selectedHalf == half ? GetSelected() : -1;
            DrawCurveLine(*graphics, frame, scale, CurveOf(half), right,
                          [hover, pick](int32_t i) { return i == hover || i == pick ? 0xFFFFFFu : 0xFFu; });
        }
        Container::Draw();
    });
}
