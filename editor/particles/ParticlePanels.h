// ParticlePanels: the particle editor's three panels over the live system: the emitter panel
// (kind, centre, the kind's own controls, warm-up, pictures, image choice, blending, linked
// sub-systems), the emission panel (count, duration, loops, direction, the emission curves) and
// the particle panel (the over-life curves and the colour). Every control stores into the live
// system and writes the settings back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>


class Button;
class CheckBox;
class ColorCurveEditor;
class ComboBox;
class Container;
class FloatCurveEditor;
class MinMaxCurveEditor;
class ParticleEditorState;
class QelEditor;
class QelObjLinksCtrl;
class QelPathCtrl;
class QelPathsCtrl;
class Spinner;
class Emitter;

// A spinner of an emitter kind's own controls: its label and the emitter value it shows.
struct KindField {
    const char* labelKey;
    float Emitter::*member;
    bool angle; // shown in degrees
};

class ParticlePanels {
public:
    explicit ParticlePanels(ParticleEditorState& state);

    // The controls show the live system, with the kind's own controls made anew.
    void RefreshEmitterPanel();
    // After a rebuild: the image settings from the new system and the curve editors bound to it.
    void ShowRebuiltSystem();

    QelEditor* emitterPanel;
    QelEditor* emissionPanel;
    QelEditor* particlePanel;
    ComboBox* kind;
    Button* pick;
    QelObjLinksCtrl* subParticles;
    // emissionDirection, life, velocity, size, weight, spin, angularVelocity, motionRandomness,
    // visibility, rotation.
    std::array<MinMaxCurveEditor*, 10> minMax{};
    FloatCurveEditor* numberOfEmitted;
    // velocity, size, weight, spin, angular velocity, motion randomness, visibility.
    std::array<FloatCurveEditor*, 7> overLife{};
    ColorCurveEditor* color;

private:
    void BuildEmitterPanel();
    void BuildEmissionPanel();
    void BuildParticlePanel();
    void BuildKindControls(int32_t index);
    void ShowKindValues(int32_t index);
    Spinner* AddSpinner(QelEditor& panel, const char* labelKey, int32_t minimum, int32_t maximum);
    CheckBox* AddCheckBox(QelEditor& panel, const char* labelKey);
    void Store(const std::function<void()>& change);

    ParticleEditorState& state;
    Spinner* centerX;
    Spinner* centerY;
    Container* kindBox;
    Spinner* warmup;
    QelPathsCtrl* images;
    CheckBox* randomImage;
    Spinner* imageTime;
    CheckBox* blend;
    Spinner* maximum;
    Spinner* duration;
    Spinner* loops;
    CheckBox* directionToRotation;
    Spinner* directionOffset;
    int32_t shownKind = -1;
    std::array<Spinner*, 2> kindSpinners{};
    QelPathCtrl* imagePath = nullptr;
    CheckBox* imageColor = nullptr;
};
