// FloatCurveEditor: edits one value curve of a live emitter in place: a graph of its points over
// the time 0 to 1 with a grid, gestures to add, drag and delete points, a right-drag that
// scrolls the visible values, and spinners for the selected point's exact position and value.
// The curve belongs to the emitter; the owner binds it and is told when an edit ends.
#pragma once

#include "editor/particles/CurveEditorBase.h"

struct ParticleCurve;

class FloatCurveEditor : public CurveEditorBase {
public:
    FloatCurveEditor(float displayScale, float maximum, float minimum, float viewRange, float viewBottom,
                     float gridStep);

    bool HandleEvent(Event* event) override;
    void Draw() override;

    // Null unbinds; the indices stay (an index the curve does not hold counts as none).
    ParticleCurve* curve = nullptr;

    int32_t GetSelected() const;
    int32_t GetHovered() const;

private:
    void ShowSelected();
    void PointerEdit(const Event& event);
    void PositionEdited(int32_t value);
    void ValueEdited(int32_t value);

    int32_t selected = -1;
    int32_t hovered = -1;
};
