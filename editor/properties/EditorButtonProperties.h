// EditorButtonProperties: the page of an interface button: its type (six radios), its
// condition and whether it is negated (only with a condition linked), a value compared with a
// number, and its standard animation.
#pragma once

#include <array>

#include "editor/objects/QelEditor.h"

class QelCheckBox;
class QelComboBox;
class QelLinkComboBox;
class QelLinkCtrl;
class QelRadioButton;
class QelSpinCtrl;

class EditorButtonProperties : public QelEditor {
public:
    EditorButtonProperties();
    void Refresh() override;

    // By stored type: placeholder, scroll up, scroll down, command, action area, command group.
    QelRadioButton* GetTypeRadio(int32_t type) const { return types[size_t(type)]; }
    QelLinkCtrl* GetCondition() const { return condition; }
    QelCheckBox* GetNegate() const { return negate; }
    QelLinkCtrl* GetValue() const { return value; }
    QelComboBox* GetOperator() const { return valueOperator; }
    QelSpinCtrl* GetValueNumber() const { return valueNumber; }
    QelLinkComboBox* GetAnimation() const { return animation; }

private:
    std::array<QelRadioButton*, 6> types{};
    QelLinkCtrl* condition;
    QelCheckBox* negate;
    QelLinkCtrl* value;
    QelComboBox* valueOperator;
    QelSpinCtrl* valueNumber;
    QelLinkComboBox* animation;
};
