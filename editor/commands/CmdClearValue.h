// CmdClearValue: clearValue(field[, object][, {flags=1, flush=b}]) resets a field to its empty
// value (-1, (-1,-1), zeros, empty texts and lists, no link) and keeps the old one for undo.
// Fields without an empty value of their own (floats, most lists) are left as they are. Owning
// links are refused: clearing them would take their objects out of the project for good.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "editor/commands/EditorCommand.h"
#include "editor/commands/FieldValueRecord.h"

class CmdClearValue : public EditorCommand {
public:
    static constexpr char kName[] = "clearValue";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"clearValue"; }

private:
    // Saves the present value and writes the empty one; false when the setter refused.
    bool Clear(const TQelObjRef& object);

    int32_t fieldId = 0;
    TObjectId objectId;
    bool flush = false;
    FieldValueRecord saved; // kind: the field's type; -1 before Execute
};
