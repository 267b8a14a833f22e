// FrameCommands: frames through the clipboard, the frame-index shift and the parking of frames.
#include "editor/commands/FrameCommands.h"

#include <algorithm>

#include "data/game/ClipboardTransfer.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"

namespace {

// Execute, Undo and ShiftFrames all write with this one mode, so a paste and its undo notify in
// the same way.
constexpr int32_t kFrameWriteMode = TQuelvarineObject::kNotifyIfDifferent;

bool IsListed(const std::vector<TObjectId>& list, const TObjectId& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// The whole copy is done here, which is why Execute has nothing left to do and just returns true.
bool CmdCopyValue::Prepare() {
    TQelObjRef animation;
    TScriptValue argument;
    GetArgument(0, argument);
    animation = argument.GetObject();
    GetArgument(1, argument);
    // Sprites and per-frame objects are matched by walking both in ascending order.
    TIntList indices = argument.GetIntList();
    std::sort(indices.begin(), indices.end());
    // Removes duplicates, which works because the sort has made equal indices neighbours: {5, 2,
    // 2} becomes {2, 2, 5} and then {2, 5}.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (!CopyValueToClipboard(animation, indices)) {
        QEL_LOG(LOG_ERROR, u"Can't copy objects.");
        return false;
    }
    return true;
}

bool CmdPasteValue::Prepare() {
    GetObjectArgument(0, animationId);
    TScriptValue argument;
    GetArgument(1, argument);
    index = argument.GetInt();
    flush = GetFlushFlag();
    // The first run has to take the clipboard branch of Execute, not the one that restores parked
    // objects.
    undone = false;
    SetUndoLabel(u"CmdPasteObjects%s", GetObjectLabelText(animationId));
    return Execute();
}

// With index 2 and three pasted frames, per-frame objects at 2 and 3 move to 5 and 6; the undo
// passes -3 and brings them back to 2 and 3. The pasted objects already carry their final index,
// so moving them too would put them behind their own sprites.
void CmdPasteValue::ShiftFrames(const TQelObjRef& animation, int32_t delta) const {
    std::vector<TQelObjRef> frames;
    animation.GetLinks(XmlId::AnimationPropertyFrames, 1, frames);
    for (const TQelObjRef& frame : frames) {
        if (IsListed(pastedObjects, frame.GetId())) continue;
        const int32_t frameIndex = frame.GetInt(XmlId::AnimationFrameIndex);
        if (frameIndex >= index)
            frame.SetInt(XmlId::AnimationFrameIndex, frameIndex + delta, kFrameWriteMode);
    }
}

bool CmdPasteValue::Execute() {
    if (flush) FlushLinkNotifications();
    pastedObjects.clear();
    TQelObjRef animation;
    // A negative table marks the special ids, no object and the any-object, which have no frames
    // to paste into.
    if (!ResolveCommandObject(animationId, animation, false) || animationId.table < 0) {
        QEL_LOG(LOG_ERROR, u"pasteObjects failed: could not find parent object '(%d,%d)'", animationId.table,
                animationId.id);
        return false;
    }
    const int32_t spriteCount = animation.GetListCount(XmlId::AnimationSprites);
    // An index equal to the sprite count is valid and appends. A redo passes the same test,
    // against the list as it is then.
    if (index < 0 || index > spriteCount) {
        QEL_LOG(LOG_ERROR, u"Index out of bounds.");
        return false;
    }
    std::vector<TQelObjRef> pasted;
    if (!undone) {
        if (!PasteValueFromClipboard(*GetCommandGame(), animation, pasted, index)) return false;
        // The number of pasted frames is measured as the growth of the sprite list: 4 sprites
        // before and 7 after give 3. Redo and undo rely on this stored count, as it is not
        // measured again.
        insertedCount = animation.GetListCount(XmlId::AnimationSprites) - spriteCount;
    } else {
        pasted = RestorePastedObjects(parkedObjects, animation, XmlId::AnimationPropertyFrames);
        undone = false;
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        sprites.insert(sprites.begin() + index, parkedSprites.begin(), parkedSprites.end());
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, kFrameWriteMode);
        parkedSprites.clear();
    }
    for (int32_t i = index; i < index + insertedCount; ++i)
        QelObjectFieldAdded(animation, XmlId::AnimationSprites, i);
    for (const TQelObjRef& object : pasted) {
        QelObjectFieldAdded(animation, XmlId::AnimationPropertyFrames, object, true);
        pastedObjects.push_back(object.GetId());
    }
    // Must follow the loop that fills pastedObjects, because ShiftFrames uses that list to leave
    // the pasted objects alone.
    ShiftFrames(animation, insertedCount);
    GetCommandResult().SetBool(true);
    return true;
}

bool CmdPasteValue::Undo() {
    TQelObjRef animation;
    if (!ResolveCommandObject(animationId, animation, false) || animationId.table < 0) {
        QEL_LOG(LOG_ERROR, u"pasteObjects failed: could not find parent object '(%d,%d)'", animationId.table,
                animationId.id);
        return false;
    }
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    // Tested before anything is parked, so an undo refused here leaves objects and sprites as they
    // were.
    if (index < 0 || index + insertedCount > static_cast<int32_t>(sprites.size())) {
        QEL_LOG(LOG_ERROR, u"Index out of bounds.");
        return false;
    }
    if (!ParkPastedObjects(pastedObjects, parkedObjects, undone, flush)) return false;
    // The sprites are saved before the erase, since redo inserts them from parkedSprites and does
    // not read the clipboard again.
    parkedSprites.assign(sprites.begin() + index, sprites.begin() + index + insertedCount);
    sprites.erase(sprites.begin() + index, sprites.begin() + index + insertedCount);
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, kFrameWriteMode);
    ShiftFrames(animation, -insertedCount);
    // Removals are reported from the highest index down, for example 4, 3, 2, so that an index
    // still to be reported is not displaced by those reported before it.
    for (int32_t i = index + insertedCount - 1; i >= index; --i)
        QelObjectFieldRemoved(animation, XmlId::AnimationSprites, i);
    if (flush) FlushLinkNotifications();
    // Cleared last, as ShiftFrames above still needs the list.
    pastedObjects.clear();
    return true;
}

void CmdPasteValue::Discard() {
    // Objects are parked only while the paste is undone; after a redo they are back in the
    // animation and there is nothing to drop.
    if (!undone) return;
    for (const TObjectId& id : parkedObjects)
        UndoneObjectsStore()->DropLast(id);
}
