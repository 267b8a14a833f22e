// EditorCondition: the page of a condition, headed by its name: a variable shows its value
// (true or false); a combined condition shows its list of conditions (each may be negated),
// the operator joining them and the negation of the result. The compact page has no
// sub-heading and lays its list out in a row.
#pragma once

#include "editor/objects/QelEditor.h"

class Label;
class QelCheckBox;
class QelObjLinksCtrl;
class QelRadioButton;

class EditorCondition : public QelEditor {
public:
    explicit EditorCondition(bool compact);
    void Refresh() override;

    Label* GetTitle() const { return title; }
    // Null on the compact page.
    Label* GetSubHeading() const { return subHeading; }
    QelRadioButton* GetIsVariable() const { return isVariable; }
    QelRadioButton* GetIsCombined() const { return isCombined; }
    QelRadioButton* GetValueTrue() const { return valueTrue; }
    QelRadioButton* GetValueFalse() const { return valueFalse; }
    QelObjLinksCtrl* GetConditions() const { return conditions; }
    QelRadioButton* GetOperatorAnd() const { return operatorAnd; }
    QelRadioButton* GetOperatorOr() const { return operatorOr; }
    QelCheckBox* GetNegateResult() const { return negateResult; }

private:
    Label* title;
    Label* subHeading = nullptr;
    QelRadioButton* isVariable;
    QelRadioButton* isCombined;
    QelRadioButton* valueTrue;
    QelRadioButton* valueFalse;
    QelObjLinksCtrl* conditions;
    QelRadioButton* operatorAnd;
    QelRadioButton* operatorOr;
    QelCheckBox* negateResult;
};
