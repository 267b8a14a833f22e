// NameAndSelectionCommands: setName(object, name[, {flags=1, flush=b}]) renames an object as
// given (no uniqueness rule); selectObject(object[, {flags=1, flush=b}]) sets the object that
// commands without an object argument use. Both undo to the previous state.
#pragma once

#include <cstdint>

#include "editor/commands/EditorCommand.h"

class CmdSetName : public EditorCommand {
public:
    static constexpr char kName[] = "setName";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;
    // Folds an older rename of the same object into this one: undo restores its old name.
    void TakeOldName(const CmdSetName& other) {
        oldName = other.oldName;
        savedRevision = other.savedRevision;
    }
    const TObjectId& GetObjectId() const { return objectId; }

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"setName"; }

private:
    TObjectId objectId;
    wxString newName;
    bool flush = false;
    wxString oldName;
    int32_t savedRevision = -1;
};

class CmdSelectObject : public EditorCommand {
public:
    static constexpr char kName[] = "selectObject";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"selectObject"; }

private:
    TObjectId objectId;
    bool flush = false;
    TObjectId previouslySelected;
};
