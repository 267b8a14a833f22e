// EditorCharacterInterfaces: the interfaces a character uses, ticked in a list of every
// interface of the game, beside two notes.
#pragma once

#include "editor/objects/QelEditor.h"

class QelLinksCtrl;

class EditorCharacterInterfaces : public QelEditor {
public:
    EditorCharacterInterfaces();
    QelLinksCtrl* GetInterfaces() const { return interfaces; }

private:
    QelLinksCtrl* interfaces;
};
