// CmdTextUpdate: textUpdate(field, object, text, deletion, position, length[, {flags=1,
// index=i}]) inserts a text into, or deletes a byte range from, a string field or the text of
// one element of a text list, as text controls send each edit. Positions and lengths count
// bytes of the working form, where every stored "<br/>" is one "\n". Edits that do not fit the
// text or cut a UTF-8 sequence are refused; undo gives back the exact stored bytes.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"
#include "editor/commands/EditorCommand.h"

class CmdTextUpdate : public EditorCommand {
public:
    static constexpr char kName[] = "textUpdate";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

    // What a receiver of the change reads: the edit as applied.
    const std::string& GetText() const { return text; }
    bool IsDeletion() const { return deletion; }
    int32_t GetPosition() const { return position; }
    int32_t GetLength() const { return length; }
    bool IsUndoing() const { return undoing; }
    // The list element edited; -1 for a plain string field.
    int32_t GetIndex() const { return index; }
    int32_t GetFieldId() const { return fieldId; }
    const TObjectId& GetObjectId() const { return objectId; }

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"textUpdate"; }

private:
    // The stored text after the edit; false when the edit does not fit.
    bool ApplyEdit(const std::string& stored, std::string& result);
    bool ApplyEditInPlace(const std::string& stored, std::string& result);
    bool ReadStored(const TQelObjRef& object, std::string& stored) const;
    bool WriteStored(const TQelObjRef& object, const std::string& stored) const;

    int32_t fieldId = 0;
    bool flush = false;
    TObjectId objectId;
    int32_t savedRevision = -1;
    int32_t index = -1;
    std::string text;
    bool deletion = false;
    int32_t position = 0;
    int32_t length = 0;
    bool undoing = false;
    // The change in stored bytes, for an exact undo: at storedAt, storedInserted bytes replaced
    // storedRemoved.
    size_t storedAt = 0;
    size_t storedInserted = 0;
    std::string storedRemoved;
};
