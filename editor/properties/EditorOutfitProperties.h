// EditorOutfitProperties: the page of a character's outfit: its random-animation pause, walk
// speed, slide walk and model file, and while a model file is set the model's rows: scale,
// camera, lighting (three presets, each one undo step), light position, ambient light and
// occlusion, shadow, outline and turn speed. Choosing a model file also stores the model's
// texture files in the same undo step.
#pragma once

#include <array>
#include <vector>

#include "editor/objects/QelEditor.h"

class ComboBox;
class Label;
class QelCheckBox;
class QelColorCtrl;
class QelPathCtrl;
class QelPathsCtrl;
class QelRadioButton;
class QelSpinCtrl;
class RadioButton;

class EditorOutfitProperties : public QelEditor {
public:
    enum Axis : int32_t { kX, kY, kZ };

    EditorOutfitProperties();
    void Refresh() override;

    void ApplyLightingNone();
    void ApplyLightingRealistic();
    void ApplyLightingCartoon();
    // Writes the position the axis's list shows: index 1 to 3 stand for -1, 0 and 1.
    void OnLightPositionSelected(int32_t axis);
    // After the model path control wrote the path: the model's textures, closing its group.
    static void UpdateModelTextures(TQelObjRef outfit);

    QelPathCtrl* GetModel() const { return model; }
    RadioButton* GetLightingNone() const { return lightingNone; }
    RadioButton* GetLightingRealistic() const { return lightingRealistic; }
    RadioButton* GetLightingCartoon() const { return lightingCartoon; }
    QelSpinCtrl* GetToonNuances() const { return toonNuances; }
    QelColorCtrl* GetLightColor() const { return lightColor; }
    ComboBox* GetLightPosition(int32_t axis) const { return lightPosition[size_t(axis)]; }
    QelColorCtrl* GetAmbientColor() const { return ambientColor; }
    QelSpinCtrl* GetAmbientOcclusion() const { return ambientOcclusion; }
    QelRadioButton* GetShadow(int32_t kind) const { return shadows[size_t(kind)]; }
    QelSpinCtrl* GetShadowVisibility() const { return shadowVisibility; }
    QelCheckBox* GetShowOutline() const { return showOutline; }
    QelSpinCtrl* GetOutlineWidth() const { return outlineWidth; }
    QelColorCtrl* GetOutlineColor() const { return outlineColor; }
    QelPathsCtrl* GetModelFiles() const { return modelFiles; }
    // Labels and controls of the rows shown only with a model file, by row (5 to 18).
    const std::vector<Component*>& GetModelRows() const { return modelRows; }
    // The labels and controls of the rows always shown (0 to 4 and 19).
    const std::vector<Component*>& GetFixedRows() const { return fixedRows; }

private:
    void RunPreset(const char* descriptionKey, const std::vector<wxString>& commands);
    wxString PresetColorText() const;

    QelSpinCtrl* scaleFactor;
    QelSpinCtrl* cameraHeight;
    QelSpinCtrl* cameraAngle;
    QelPathCtrl* model;
    RadioButton* lightingNone;
    RadioButton* lightingRealistic;
    RadioButton* lightingCartoon;
    QelSpinCtrl* toonNuances;
    QelColorCtrl* lightColor;
    std::array<ComboBox*, 3> lightPosition{};
    QelColorCtrl* ambientColor;
    QelSpinCtrl* ambientOcclusion;
    std::array<QelRadioButton*, 3> shadows{};
    QelSpinCtrl* shadowVisibility;
    QelCheckBox* showOutline;
    QelSpinCtrl* outlineWidth;
    QelColorCtrl* outlineColor;
    QelPathsCtrl* modelFiles;
    std::vector<Component*> modelRows;
    std::vector<Component*> fixedRows;
};
