// EditorDialogProperties: the page of a dialog: the character who speaks it.
#pragma once

#include "editor/objects/QelEditor.h"

class QelLinkComboBox;

class EditorDialogProperties : public QelEditor {
public:
    EditorDialogProperties();

    QelLinkComboBox* GetCharacter() const { return character; }

private:
    QelLinkComboBox* character;
};
