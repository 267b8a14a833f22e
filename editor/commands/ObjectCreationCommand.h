// ObjectCreationCommand: the common part of createObject and duplicateObject. Both make an
// object, select it and return it; undo parks it (with what it owns) in the store of undone
// objects and gives the selection back; redo puts the very same object back.
#pragma once

#include "data/model/TQelObjRef.h"
#include "editor/commands/EditorCommand.h"

class ObjectCreationCommand : public EditorCommand {
public:
    bool IsUndoable() const override { return true; }
    bool Undo() override;
    void Discard() override;

protected:
    // Puts the parked object back; the caller announces it.
    TQelObjRef RestoreParked();
    // Records the made object, selects it and sets the command result.
    void Made(const TQelObjRef& object);

    bool flush = false;
    bool restored = false; // the object lies in the store of undone objects
    TObjectId made;        // id -1 while not done
    TObjectId previouslySelected;
    TObjectId stored;
};
