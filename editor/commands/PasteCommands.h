// PasteCommands: copyObjects({objects}) puts copies of objects, with everything they own, on
// the system clipboard as project XML; pasteObjects(table[, parent][, field][, {flags=1,
// flush=b}]) copies the clipboard's objects into a list field of the parent (the game object
// and the first field that takes the table when left off); pasteObjectsFromString(table, xml
// [, parent][, field]) does the same with the XML text given. The pasted objects get names
// unique among their siblings (not actions and action parts) and are the command's result.
// Undo parks them in the store of undone objects; redo brings back the very same objects.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/commands/EditorCommand.h"

class TQelObjRef;

class CmdCopyObjects : public EditorCommand {
public:
    static constexpr char kName[] = "copyObjects";
    bool Execute() override { return true; }

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"copyObjects"; }
};

class ObjectPasteCommand : public EditorCommand {
public:
    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;
    void Discard() override;

protected:
    // Reads the table, the parent and the field from the arguments from the first index on.
    bool ReadTarget(unsigned parentArgument);
    // The first paste: copies of the objects into the parent's field, in order.
    virtual bool PasteFirst(const TQelObjRef& parent, std::vector<TQelObjRef>& pasted) = 0;
    virtual const char16_t* ParentMissingFormat() const = 0;

    int32_t tableId = -1;
    TObjectId parent;
    int32_t fieldId = -1;
    bool flush = false;
    bool restored = false; // the pasted objects lie in the store of undone objects
    std::vector<TObjectId> pastedObjects;
    std::vector<TObjectId> parkedObjects;
};

class CmdPasteObjects : public ObjectPasteCommand {
public:
    static constexpr char kName[] = "pasteObjects";

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"pasteObjects"; }
    bool PasteFirst(const TQelObjRef& parent, std::vector<TQelObjRef>& pasted) override;
    const char16_t* ParentMissingFormat() const override {
        return u"pasteObjects failed: could not find parent object '(%d,%d)'";
    }
};

class CmdPasteObjectsFromString : public ObjectPasteCommand {
public:
    static constexpr char kName[] = "pasteObjectsFromString";

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"pasteObjectsFromString"; }
    bool PasteFirst(const TQelObjRef& parent, std::vector<TQelObjRef>& pasted) override;
    const char16_t* ParentMissingFormat() const override {
        return u"pasteObjectsFromString failed: could not find parent object '(%d,%d)'";
    }

private:
    wxString xml;
};
