// ColorCurveEditor: edits the colour-over-life curve of a live emitter in place: a strip with a
// square per colour key at its position from 0 to 1, a picker for the selected key's colour and
// a pipette that takes a colour from anywhere in the window. The owner binds the curve and is
// told when an edit ends. Colours are 0x00BBGGRR (red in the low byte).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class Bitmap;
class ColorPicker;
struct ParticleColorCurve;

class ColorCurveEditor : public Container, public CssSkinnedObject {
public:
    ColorCurveEditor();
    ~ColorCurveEditor() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    ParticleColorCurve* curve = nullptr;
    std::vector<std::function<void()>> changeCallbacks;
    // The colour under a window position; the editor's back buffer by default.
    std::function<uint32_t(int32_t x, int32_t y)> sampleScreen;

    int32_t GetSelected() const;
    int32_t GetHovered() const;
    bool InPipetteMode() const { return pipette; }
    ColorPicker* GetPicker() const { return picker; }
    Bitmap* GetPipette() const { return pipetteButton; }
    // The strip: where position 0 lies and how long it is.
    int32_t StripStart() const;
    int32_t StripLength() const;

private:
    void Changed();
    void EnterPipette();
    bool HandlePipette(const Event& event);
    void StorePickerColor();
    int32_t HitKey(float x) const;
    void AddKey(float x);
    void DragKey(float x);
    void ShowKey(int32_t index);

    ColorPicker* picker;
    Bitmap* pipetteButton;
    int32_t selected = -1;
    int32_t hovered = -1;
    bool pipette = false;
};
