// EditorCharacterProperties: the page of a character in two grids: name, walking sound,
// outfit, where it starts (at an object, or in a scene at a point picked on that scene), its
// action destination (a point picked on the start object's scene, and a direction), scaling
// and snoop animation; then its fonts, dialog cursor, comment set, audio bus and walk
// harmonisation.
#pragma once

#include "editor/objects/QelEditor.h"

class Bitmap;
class QelCheckBox;
class QelDirectionCtrl;
class QelLangTextCtrl;
class QelLinkComboBox;
class QelLinkCtrl;
class QelPathCtrl;
class QelPointCtrl;
class QelSpinCtrl;

class EditorCharacterProperties : public QelEditor {
public:
    EditorCharacterProperties();
    void Refresh() override;
    void PickStartPosition();
    void PickActionDestination();

    QelLangTextCtrl* GetName() const { return name; }
    QelPathCtrl* GetWalkingSound() const { return walkingSound; }
    QelLinkComboBox* GetOutfit() const { return outfit; }
    QelLinkCtrl* GetStartObject() const { return startObject; }
    QelLinkCtrl* GetStartScene() const { return startScene; }
    QelPointCtrl* GetStartPosition() const { return startPosition; }
    Bitmap* GetStartPick() const { return startPick; }
    QelPointCtrl* GetActionDestination() const { return actionDestination; }
    Bitmap* GetActionPick() const { return actionPick; }
    QelDirectionCtrl* GetActionDirection() const { return actionDirection; }
    QelCheckBox* GetScale() const { return scale; }
    QelSpinCtrl* GetScaleFactor() const { return scaleFactor; }
    QelLinkCtrl* GetSnoopAnimation() const { return snoopAnimation; }
    QelPointCtrl* GetSnoopPosition() const { return snoopPosition; }
    QelLinkComboBox* GetFont(int32_t index) const { return fonts[index]; }
    QelLinkComboBox* GetDialogCursor() const { return dialogCursor; }
    QelLinkComboBox* GetCommentSet() const { return commentSet; }
    QelLinkCtrl* GetAudioBus() const { return audioBus; }
    QelCheckBox* GetHarmonize() const { return harmonize; }

private:
    QelLangTextCtrl* name;
    QelPathCtrl* walkingSound;
    QelLinkComboBox* outfit;
    QelLinkCtrl* startObject;
    QelLinkCtrl* startScene;
    QelPointCtrl* startPosition;
    Bitmap* startPick;
    QelPointCtrl* actionDestination;
    Bitmap* actionPick;
    QelDirectionCtrl* actionDirection;
    QelCheckBox* scale;
    QelSpinCtrl* scaleFactor;
    QelLinkCtrl* snoopAnimation;
    QelPointCtrl* snoopPosition;
    // Font, inactive, active, inactive used, active used dialog font.
    QelLinkComboBox* fonts[5];
    QelLinkComboBox* dialogCursor;
    QelLinkComboBox* commentSet;
    QelLinkCtrl* audioBus;
    QelCheckBox* harmonize;
};
