// EditorAudioValue: the page of a value object that an audio bus reads: its name, its initial
// value and the range a random value is drawn from. A value never set (all three -1) starts
// as 0 in 0..1.
#pragma once

#include "editor/objects/QelEditor.h"

class Label;
class QelSpinCtrl;

class EditorAudioValue : public QelEditor {
public:
    EditorAudioValue();

    void Refresh() override;

    Label* heading;
    QelSpinCtrl* initial;
    QelSpinCtrl* minimum;
    QelSpinCtrl* maximum;
};
