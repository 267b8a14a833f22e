// EditorAnimationProperties: the property page of one animation, shown by the frame editor in
// its properties mode: replay mode, loops (0 is endless, with its own "AnimationInfinite" box),
// pause, directions, movement, action, the animation it mirrors and, for 3D and skeletal
// models, the model animation to play. Which rows show and which are enabled follows the kind
// of animation and the list of its parent that holds it.
#pragma once

#include <array>

#include "editor/objects/QelEditor.h"
#include "editor/properties/animation/AnimationPropertiesRows.h"

class CheckBox;
class Component;
class QelComboBox;
class QelLinkComboBox;

class EditorAnimationProperties : public QelEditor {
public:
    EditorAnimationProperties();

    // The mirror list leaves the animation itself out.
    void SetObject(const TQelObjRef& object) override;
    void Refresh() override;

    // The control of the row, and the label in front of it (none for rows without one).
    Component* GetRow(AnimationPropertyRow row) const { return controls[size_t(row)]; }
    Component* GetRowLabel(AnimationPropertyRow row) const { return labels[size_t(row)]; }
    CheckBox* GetInfinite() const { return infinite; }
    // The lists the frame editor fills from the model files.
    QelComboBox* GetModelFiles() const { return modelFiles; }
    QelComboBox* GetModelNames() const { return modelNames; }
    QelComboBox* GetModelAnimations() const { return modelAnimations; }

private:
    void OnInfiniteToggled(bool checked);

    std::array<Component*, kAnimationPropertyRowCount> controls{};
    std::array<Component*, kAnimationPropertyRowCount> labels{};
    CheckBox* infinite = nullptr;
    QelComboBox* modelFiles = nullptr;
    QelComboBox* modelNames = nullptr;
    QelComboBox* modelAnimations = nullptr;
    QelLinkComboBox* mirror = nullptr;
};
