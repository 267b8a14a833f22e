// EditorDialogArea: the dialog area of a character: the pictures of the area and of its
// active and inactive scroll arrows, and the vertical space between dialog lines.
#pragma once

#include "editor/objects/QelEditor.h"

class QelPathCtrl;
class QelSpinCtrl;

class EditorDialogArea : public QelEditor {
public:
    EditorDialogArea();

    QelPathCtrl* GetSprite() const { return sprite; }
    QelPathCtrl* GetActiveUp() const { return activeUp; }
    QelPathCtrl* GetActiveDown() const { return activeDown; }
    QelPathCtrl* GetInactiveUp() const { return inactiveUp; }
    QelPathCtrl* GetInactiveDown() const { return inactiveDown; }
    QelSpinCtrl* GetVerticalSpace() const { return verticalSpace; }

private:
    QelPathCtrl* sprite;
    QelPathCtrl* activeUp;
    QelPathCtrl* activeDown;
    QelPathCtrl* inactiveUp;
    QelPathCtrl* inactiveDown;
    QelSpinCtrl* verticalSpace;
};
