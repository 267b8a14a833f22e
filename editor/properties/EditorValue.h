// EditorValue: the page of a value: its name as the heading, a fixed initial value or, while
// "random" is ticked, the range it is drawn from, and its free string.
#pragma once

#include "editor/objects/QelEditor.h"

class Label;
class QelCheckBox;
class QelSpinCtrl;
class QelTextCtrl;

class EditorValue : public QelEditor {
public:
    EditorValue();
    void Refresh() override;

    Label* GetHeading() const { return heading; }
    Label* GetInitialLabel() const { return initialLabel; }
    QelSpinCtrl* GetInitialValue() const { return initialValue; }
    QelCheckBox* GetRandom() const { return random; }
    Label* GetMinimumLabel() const { return minimumLabel; }
    QelSpinCtrl* GetMinimum() const { return minimum; }
    Label* GetMaximumLabel() const { return maximumLabel; }
    QelSpinCtrl* GetMaximum() const { return maximum; }
    QelTextCtrl* GetString() const { return string; }

private:
    Label* heading;
    Label* initialLabel;
    QelSpinCtrl* initialValue;
    QelCheckBox* random;
    Label* minimumLabel;
    QelSpinCtrl* minimum;
    Label* maximumLabel;
    QelSpinCtrl* maximum;
    QelTextCtrl* string;
};
