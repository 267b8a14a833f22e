// QelFaderCtrl: the horizontal volume fader of an integer field holding whole decibels from
// -96 (silent) to 0 (full). It shows the level on a bent decibel travel or on a linear
// amplitude (percent) scale; a drag moves the knob live and writes once, at the release.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/objects/QelControl.h"
#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/TooltipHolder.h"

class GuiPicture;

// t: the distance from the right end of the track as a fraction of it (0 right, 1 left).
double FaderPositionToDecibels(double t);
double FaderDecibelsToPosition(double decibels);
// The level a pointer at the offset from the left end of a track of the width sets (width
// above 0), before clamping.
double FaderLevelAt(double offset, double width, bool decibelMode);

class QelFaderCtrl : public QelControl, public Component, public CssSkinnedObject, public TooltipHolder {
public:
    static constexpr double kSilent = -96;

    explicit QelFaderCtrl(bool decibelMode);
    ~QelFaderCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;
    void SetEnabled(bool on) override { Component::SetEnabled(EffectiveEnabled(on)); }
    bool ReadValue() override;
    bool WriteValue() override;

    double GetLevel() const { return level; }
    bool IsDecibelMode() const { return decibelMode; }

private:
    // False while the track has no width: the pointer then sets nothing.
    bool SetLevelFromPointer(int32_t x);
    void DrawScale(float left, float width, float bottom);

    double level = 0;
    bool decibelMode;
    std::shared_ptr<GuiPicture> knobPicture;
    std::shared_ptr<GuiPicture> groovePicture;
};
