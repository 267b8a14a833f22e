// CmdSetValue: setValue(field, value[, object][, {flags=1, index=i, flush=b}]) sets one field
// of an object, or one element of a list field, checked against the field's value type; undo
// writes the old value and the old revision back.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "editor/commands/EditorCommand.h"
#include "editor/commands/FieldValueRecord.h"

class CmdSetValue : public EditorCommand {
public:
    static constexpr char kName[] = "setValue";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;
    // Folds an older command on the same field into this one: takes its old value.
    void TakeOldValue(const CmdSetValue& other);
    int32_t GetFieldId() const { return fieldId; }
    const TObjectId& GetObjectId() const { return objectId; }
    // The list element written, -1 for the whole value.
    int32_t GetIndex() const { return index; }

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"setValue"; }

private:
    // Writes a whole value or, with an index, one element; old receives what was there.
    bool WriteValue(const TQelObjRef& object, const FieldValueRecord& value, FieldValueRecord* old);
    void QueueNotification(const TQelObjRef& object);

    int32_t fieldId = 0;
    TObjectId objectId;
    int32_t index = -1;
    int32_t savedRevision = -1;
    bool flush = false;
    // A link element replaced by no object was removed: undo inserts it again.
    bool removedLinkElement = false;
    FieldValueRecord newValue;
    FieldValueRecord oldValue;
};
