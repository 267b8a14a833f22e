// LinkCommands: addLink(field, linked[, owner][, {flags=1, flush=b}]) adds a plain link to a
// link or link-list field of the owner; removeLink takes it out again. Each one's undo is the
// other's execution. Owning links are refused: they come and go with createObject and
// deleteObject, whose undo brings the owned object back.
#pragma once

#include <cstdint>

#include "editor/commands/EditorCommand.h"

class TQelObjRef;

class LinkCommand : public EditorCommand {
public:
    bool IsUndoable() const override { return true; }

protected:
    // Reads the arguments and builds the label of the key; false without an owner.
    bool ReadArguments(const char16_t* labelKey, const char16_t* noOwnerMessage);
    // Finds owner and linked object, logging missingFormat with the id of the one not found,
    // and refuses the link by which the owner owns the object.
    bool Resolve(const char16_t* missingFormat, TQelObjRef& owner, TQelObjRef& linked) const;
    // Adds or removes the link; a flush comes before the change, or after it when undoing.
    bool Edit(bool adding, bool undoing, const char16_t* missingFormat, const char16_t* failureFormat);

    int32_t fieldId = 0;
    TObjectId ownerId;
    TObjectId linkedId;
    bool flush = false;
};

class CmdAddLink : public LinkCommand {
public:
    static constexpr char kName[] = "addLink";
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"addLink"; }
};

class CmdRemoveLink : public LinkCommand {
public:
    static constexpr char kName[] = "removeLink";
    bool Execute() override;
    bool Undo() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"removeLink"; }
};
