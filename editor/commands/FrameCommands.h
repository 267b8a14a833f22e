// FrameCommands: copyValue(animation, {indices}) puts the animation with only the frames at the
// indices (sprites and per-frame objects, renumbered from 0) on the system clipboard;
// pasteValue(animation, index) inserts the clipboard's frames before the index and moves the
// later per-frame objects up. Undo parks the pasted frame objects in the store of undone objects
// and the pasted sprites in the command; redo puts the very same ones back.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/ValueOperations.h"
#include "editor/commands/EditorCommand.h"

class TQelObjRef;

class CmdCopyValue : public EditorCommand {
public:
    static constexpr char kName[] = "copyValue";
    bool Execute() override { return true; }

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"copyValue"; }
};

class CmdPasteValue : public EditorCommand {
public:
    static constexpr char kName[] = "pasteValue";

    bool IsUndoable() const override { return true; }
    bool Execute() override;
    bool Undo() override;
    void Discard() override;

protected:
    bool Prepare() override;
    const char16_t* GetName() const override { return u"pasteValue"; }

private:
    // Moves the per-frame objects at or after the index, other than the pasted ones, by delta.
    void ShiftFrames(const TQelObjRef& animation, int32_t delta) const;

    TObjectId animationId;
    bool flush = false;
    int32_t index = 0;
    int32_t insertedCount = 0;
    TSpriteList parkedSprites;
    bool undone = false;
    std::vector<TObjectId> pastedObjects;
    std::vector<TObjectId> parkedObjects;
};
