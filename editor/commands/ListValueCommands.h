// ListValueCommands: insertValue(field, value[, object], {flags=1, index=i[, flush=b]}) puts one
// element into a list field before the index (the count appends); removeValue(field[, object],
// {flags=1, index=i[, flush=b]}) takes the element at the index out. Both stamp the object's
// revision; undo does the opposite edit and puts the old revision back.
#pragma once

#include <cstdint>

#include "editor/commands/EditorCommand.h"
#include "editor/commands/FieldValueRecord.h"

class CmdInsertValue : public EditorCommand {
public:
    static constexpr char kName[] = "insertValue";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"insertValue"; }

private:
    int32_t fieldId = 0;
    TObjectId objectId;
    int32_t index = -1;
    FieldValueRecord element; // kind -1: the field takes no insertions
    bool flush = false;
    int32_t doneKind = -1;
    int32_t savedRevision = -1;
};

class CmdRemoveValue : public EditorCommand {
public:
    static constexpr char kName[] = "removeValue";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"removeValue"; }

private:
    int32_t fieldId = 0;
    TObjectId objectId;
    int32_t index = -1;
    bool flush = false;
    int32_t listKind = -1;
    FieldValueRecord removed;
    int32_t savedRevision = -1;
};
