/*
 * Builds the two spinners, keeps them against the right edge below the graph, and gives derived
 * editors the graph's height, the scrolling and a clipped drawing frame. The scale is shared
 * state: derived editors convert pointer positions with it, and the right-drag here shifts its
 * window. Derived editors add their own spinner callbacks and call Changed themselves.
 */
#include "editor/particles/CurveEditorBase.h"

#include <cmath>

#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Spinner.h"

// The spinners count in whole steps of their last decimal, so the limits are multiplied by
// 10^valueDecimals: a maximum of 5 with one decimal becomes 50. The position runs from 0 to 1000
// with three decimals, that is 0 to 1.
CurveEditorBase::CurveEditorBase(const CurveEditorScale& shown, int32_t valueDecimals, float height,
                                 float graphHeight, float spinnerTop)
    : Container("minmaxcurve"), scale(shown), positionSpinner(new Spinner(0, 1000, 0)),
      valueSpinner(new Spinner(int32_t(shown.minimum * std::pow(10.0f, float(valueDecimals))),
                               int32_t(shown.maximum * std::pow(10.0f, float(valueDecimals))), 0)),
      graphHeight(graphHeight), spinnerTop(spinnerTop) {
    component = this;
    SetPreferredSize(kUnsetSize, height);
    positionSpinner->SetDecimals(3);
    valueSpinner->SetDecimals(valueDecimals);
    // Fit places the spinners; the sizer only makes them children.
    auto* sizer = new AlignSizer;
    SetSizer(sizer);
    sizer->Add(positionSpinner);
    sizer->Add(valueSpinner);
}

CurveEditorBase::~CurveEditorBase() = default;

void CurveEditorBase::SetScale(const CurveEditorScale& shown) {
    scale = shown;
    const float factor = std::pow(10.0f, float(valueSpinner->GetDecimals()));
    valueSpinner->SetRange(int32_t(shown.minimum * factor), int32_t(shown.maximum * factor));
}

float CurveEditorBase::GraphHeight() const { return graphHeight * GetUiScale() - 10; }

void CurveEditorBase::Changed() {
    // The loop runs over the vector itself, so a callback must not add or remove entries.
    for (const auto& callback : changeCallbacks) callback(0);
}

void CurveEditorBase::ScrollByRightDrag(const Event& event) {
    if (event.IsRightDown()) {
        CaptureMouse();
        lastRightY = float(event.y);
    }
    if (event.IsMouseMove() && event.right) {
        scale.Scroll(GraphHeight(), float(event.y) - lastRightY);
        // Each move scrolls only by the distance since the previous event, so the last y has to
        // follow every move.
        lastRightY = float(event.y);
    }
}

void CurveEditorBase::Layout() {
    ApplySkin();
    // The width must be set before Fit, which places the spinners from the right edge.
    if (parent) rect.width = parent->GetRect().width;
    Fit();
}

void CurveEditorBase::Fit() {
    const float s = GetUiScale();
    // At a UI scale of 1 the spinners, 80 wide, span width - 170 to width - 90 and width - 85 to
    // width - 5, which leaves a gap of 5.
    for (auto [spinner, offset] : {std::pair{positionSpinner, 170.0f}, std::pair{valueSpinner, 85.0f}}) {
        spinner->Fit(); // takes its skin and its height
        const float height = spinner->GetPreferredSize().second;
        spinner->SetPosition(int32_t(rect.width - offset * s), int32_t(spinnerTop * s));
        // A spinner that still reports no preferred height gets 24 logical pixels.
        spinner->SetSize(int32_t(80 * s), int32_t(height >= kUnsetSize ? 24 * s : height));
    }
}

void CurveEditorBase::DrawClipped(const std::function<void(float x, float y)>& drawGraph) {
    const GuiDrawOrigin origin = DrawOrigin();
    PushClip();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    drawGraph(origin.x, origin.y);
    // The drawing is a callback so that an early return inside it still reaches this pop.
    if (BaseContainer* root = GetRoot()) root->PopClipRect();
}
