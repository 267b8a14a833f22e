// CmdDeleteObject: deleteObject(object[, {flags=1, flush=b}]) removes an object with everything
// it owns; they wait in the store of deleted objects, with the links other objects held to
// them, until undo puts them back or the command is dropped. False when there is no object.
#pragma once

#include <cstdint>

#include "editor/commands/EditorCommand.h"

class CmdDeleteObject : public EditorCommand {
public:
    static constexpr char kName[] = "deleteObject";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;
    void Discard() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"deleteObject"; }

private:
    TObjectId objectId;
    bool flush = false;
    TObjectId parent;
    int32_t parentField = -1;
    int32_t parentPosition = -1; // of the object's link in the parent's list
    TObjectId stored;            // id -1 while not done
};
