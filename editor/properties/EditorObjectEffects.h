// EditorObjectEffects: the second page of a scene object: its scroll factors, its snoop
// animation with its position, and whether the scene's light map affects it.
#pragma once

#include "editor/objects/QelEditor.h"

class QelCheckBox;
class QelLinkCtrl;
class QelPointCtrl;
class QelSpinCtrl;

class EditorObjectEffects : public QelEditor {
public:
    EditorObjectEffects();

    QelSpinCtrl* GetScrollFactorX() const { return scrollFactorX; }
    QelSpinCtrl* GetScrollFactorY() const { return scrollFactorY; }
    QelLinkCtrl* GetSnoopAnimation() const { return snoopAnimation; }
    QelPointCtrl* GetSnoopPosition() const { return snoopPosition; }
    QelCheckBox* GetLightmapAffected() const { return lightmapAffected; }

private:
    QelSpinCtrl* scrollFactorX;
    QelSpinCtrl* scrollFactorY;
    QelLinkCtrl* snoopAnimation;
    QelPointCtrl* snoopPosition;
    QelCheckBox* lightmapAffected;
};
