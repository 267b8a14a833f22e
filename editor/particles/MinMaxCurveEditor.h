// MinMaxCurveEditor: edits the two curves of a min/max curve of a live emitter in place: the
// band between them, the points of both halves to add, drag and delete, a click on a line that
// adds a point there, and spinners for the selected point. The owner binds the curve pair and
// is told when an edit ends.
#pragma once

#include "editor/particles/CurveEditorBase.h"

struct ParticleCurve;
struct ParticleCurvePair;

class MinMaxCurveEditor : public CurveEditorBase {
public:
    // Which curve of the pair a point belongs to.
    enum Half : int32_t { kMaximum = 0, kMinimum = 1 };

    MinMaxCurveEditor(float displayScale, float maximum, float minimum, float viewRange, float viewBottom,
                      float gridStep);

    bool HandleEvent(Event* event) override;
    void Draw() override;

    ParticleCurvePair* curve = nullptr;

    int32_t GetSelected() const;
    Half GetSelectedHalf() const { return selectedHalf; }
    int32_t GetHovered() const;
    Half GetHoveredHalf() const { return hoveredHalf; }
    int32_t GetDecimals() const { return decimals; }

private:
    ParticleCurve& CurveOf(Half half) const;
    void ShowSelected();
    void Drag(const Event& event);
    bool HitPoint(const Event& event);
    bool HitLine(const Event& event, Half half);
    void PositionEdited(int32_t value);
    void ValueEdited(int32_t value);
    float Power() const;

    int32_t decimals;
    int32_t selected = -1;
    int32_t hovered = -1;
    Half selectedHalf = kMaximum;
    Half hoveredHalf = kMaximum;
};
