// EditorDialogPartProperties: the page of a dialog part: its line, answer and alternative text
// (each label naming the id of its text object, each spoken text with its voice file), the condition and value under which it is
// offered, the actions it starts and what the dialog does after it. Typing the line renames the
// part (and the dialog it leads to) after the text; a run of such edits is one undo step.
#pragma once

#include "editor/objects/QelEditor.h"

class Label;
class QelActionLinkCtrl;
class QelCheckBox;
class QelComboBox;
class QelLangTextCtrlEx;
class QelLinkCtrl;
class QelRadioButton;
class QelSpinCtrl;

class EditorDialogPartProperties : public QelEditor {
public:
    EditorDialogPartProperties();
    void Refresh() override;

    // Runs after the line's text was written: the renames and the fold.
    static void OnTextChanged(TQelObjRef part);

    Label* GetTextLabel() const { return textLabel; }
    QelLangTextCtrlEx* GetText() const { return text; }
    Label* GetAnswerLabel() const { return answerLabel; }
    QelLangTextCtrlEx* GetAnswer() const { return answer; }
    QelCheckBox* GetUseAltText() const { return useAltText; }
    QelLangTextCtrlEx* GetAltText() const { return altText; }
    QelLinkCtrl* GetCondition() const { return condition; }
    QelRadioButton* GetConditionTrue() const { return conditionTrue; }
    QelRadioButton* GetConditionFalse() const { return conditionFalse; }
    QelLinkCtrl* GetValue() const { return value; }
    QelComboBox* GetOperator() const { return valueOperator; }
    QelSpinCtrl* GetValueNumber() const { return valueNumber; }
    QelActionLinkCtrl* GetAction() const { return action; }
    QelLinkCtrl* GetLinkedAction() const { return linkedAction; }
    // By stored value: stay, back to the previous dialog, end the dialog.
    QelRadioButton* GetReturn(int32_t value) const { return value == 0 ? stay : value == 1 ? previous : exit; }
    QelCheckBox* GetRemove() const { return remove; }

private:
    Label* textLabel;
    QelLangTextCtrlEx* text;
    Label* answerLabel;
    QelLangTextCtrlEx* answer;
    QelCheckBox* useAltText;
    QelLangTextCtrlEx* altText;
    QelLinkCtrl* condition;
    QelRadioButton* conditionTrue;
    QelRadioButton* conditionFalse;
    QelLinkCtrl* value;
    QelComboBox* valueOperator;
    QelSpinCtrl* valueNumber;
    QelActionLinkCtrl* action;
    QelLinkCtrl* linkedAction;
    QelRadioButton* stay;
    QelRadioButton* previous;
    QelRadioButton* exit;
    QelCheckBox* remove;
};
