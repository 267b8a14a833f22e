// EditorCommandGroup: the command buttons a button groups, ticked in a list that offers every
// command button (type 3) of every interface of the game.
#pragma once

#include "editor/objects/QelEditor.h"

class QelLinksCtrl;

class EditorCommandGroup : public QelEditor {
public:
    EditorCommandGroup();

    QelLinksCtrl* GetCommands() const { return commands; }

private:
    QelLinksCtrl* commands;
};
