// MoveCommands: moveObject(object, newParent, field[, standBefore]) moves an object from its
// parent's list into a list field of another parent (at the end, or just before a sibling);
// changeOrder("up"|"down"[, object][, {flags=1, amount=n, flush=b}]) moves an object among its
// siblings. Undo brings the object back to its old parent and order.
#pragma once

#include <cstdint>

#include "editor/commands/EditorCommand.h"

class CmdMoveObject : public EditorCommand {
public:
    static constexpr char kName[] = "moveObject";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"moveObject"; }

private:
    TObjectId newParent;
    TObjectId objectId;
    TObjectId standBefore; // (-1,-1): at the end
    int32_t fieldId = -1;
    TObjectId oldParent;
    int32_t oldField = -1;
    int32_t oldOrder = 0;
};

class CmdChangeOrder : public EditorCommand {
public:
    static constexpr char kName[] = "changeOrder";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"changeOrder"; }

private:
    bool down = false;
    bool up = false;
    int32_t stepsDone = 0;
    TObjectId objectId;
    int32_t amount = 1;
    bool flush = false;
    int32_t savedRevision = -1;
};
