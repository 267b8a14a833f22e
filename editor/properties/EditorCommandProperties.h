// EditorCommandProperties: the command side of a button, editable only while the button is a
// command (type 3): its name, cursor, dragging, what it is used on (the own character only for
// characters or both) and its kind, with a conjunction for combined and give commands.
#pragma once

#include <vector>

#include "editor/objects/QelEditor.h"

class QelCheckBox;
class QelLangTextCtrl;
class QelLinkComboBox;
class QelRadioButton;

class EditorCommandProperties : public QelEditor {
public:
    EditorCommandProperties();
    void Refresh() override;

    QelLangTextCtrl* GetCommandName() const { return name; }
    QelLinkComboBox* GetCursor() const { return cursor; }
    QelCheckBox* GetDraggable() const { return draggable; }
    // By stored use: both, characters, objects.
    QelRadioButton* GetUseRadio(int32_t use) const;
    QelCheckBox* GetOwnCharacter() const { return ownCharacter; }
    // By stored command type: normal, combined, give.
    QelRadioButton* GetTypeRadio(int32_t type) const;
    QelLangTextCtrl* GetConjunction() const { return conjunction; }

private:
    QelLangTextCtrl* name;
    QelLinkComboBox* cursor;
    QelCheckBox* draggable;
    QelRadioButton* useObjects;
    QelRadioButton* useCharacters;
    QelRadioButton* useBoth;
    QelCheckBox* ownCharacter;
    QelRadioButton* typeNormal;
    QelRadioButton* typeCombined;
    QelRadioButton* typeGive;
    QelLangTextCtrl* conjunction;
};
