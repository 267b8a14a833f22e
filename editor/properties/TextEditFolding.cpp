/*
 * Merges the two newest undo groups of a text edit when they changed the same text and renamed the
 * same objects. FoldTextEditGroup finds both groups by counting back from the current command,
 * compares them command by command and only then changes the queue. The other two functions tell
 * whether a group is open and close it.
 */
#include "editor/properties/TextEditFolding.h"

#include "editor/commands/CmdSetValue.h"
#include "editor/commands/CmdTextUpdate.h"
#include "editor/commands/NameAndSelectionCommands.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

namespace {

struct TextWrite {
    TObjectId object;
    int32_t field = -1;
    int32_t index = -1;
};

// The object, field and element a text write (setValue or textUpdate) changed; field -1 for
// any other command.
TextWrite DescribeTextWrite(const TCommand* command) {
    TextWrite write;
    if (const auto* set = dynamic_cast<const CmdSetValue*>(command)) {
        write = {set->GetObjectId(), set->GetFieldId(), set->GetIndex()};
    } else if (const auto* update = dynamic_cast<const CmdTextUpdate*>(command)) {
        write = {update->GetObjectId(), update->GetFieldId(), update->GetIndex()};
    }
    return write;
}

// Only the older field is tested against -1; the equality then rules out a newer command that is
// no text write.
bool SameTextWrite(const TCommand* older, const TCommand* newer) {
    const TextWrite a = DescribeTextWrite(older);
    const TextWrite b = DescribeTextWrite(newer);
    return a.field >= 0 && a.object == b.object && a.field == b.field && a.index == b.index;
}

CmdSetName* AsRename(TCommand* command) {
    auto* rename = dynamic_cast<CmdSetName*>(command);
    return rename && rename->GetCommandText().starts_with(u"setName") ? rename : nullptr;
}

} // namespace

bool FoldTextEditGroup(int32_t renameCount) {
    TCommandQueue* queue = GetCommandQueue();
    if (!queue || renameCount < 1) return false;
    const int32_t newest = queue->GetCurrentIndex();
    const int32_t newerWrite = newest - renameCount;
    // With two renames and the newest command at index 5, the newer write is at 3 and the older at
    // 0; their renames are at 4 and 5, and at 1 and 2.
    const int32_t olderWrite = newerWrite - renameCount - 1;
    if (olderWrite < 0) return false;
    TCommand* older = queue->GetCommand(olderWrite);
    TCommand* newer = queue->GetCommand(newerWrite);
    if (!older || !newer || !SameTextWrite(older, newer)) return false;
    if (newer->GetGroupMark() != TCommand::kGroupFirst) return false;
    for (int32_t k = 1; k <= renameCount; ++k) {
        const CmdSetName* olderRename = AsRename(queue->GetCommand(olderWrite + k));
        const CmdSetName* newerRename = AsRename(queue->GetCommand(newerWrite + k));
        if (!olderRename || !newerRename || olderRename->GetObjectId() != newerRename->GetObjectId()) return false;
    }
    if (queue->GetCommand(newerWrite - 1)->GetGroupMark() != TCommand::kGroupLast ||
        queue->GetCommand(newest)->GetGroupMark() != TCommand::kGroupLast)
        return false;

    // Nothing was changed before this point, so each false above leaves the queue as it was. The
    // old names must be taken over now, while the older renames still exist.
    for (int32_t k = 1; k <= renameCount; ++k)
        AsRename(queue->GetCommand(newerWrite + k))->TakeOldName(*AsRename(queue->GetCommand(olderWrite + k)));
    auto* olderSet = dynamic_cast<CmdSetValue*>(older);
    auto* newerSet = dynamic_cast<CmdSetValue*>(newer);
    if (olderSet && newerSet) {
        // The newer write takes the older's place as the group's first command.
        newerSet->TakeOldValue(*olderSet);
        // The mark is copied, not set to first: an older write that was itself folded behind
        // another one carries no mark, and its successor must stay inside that group too.
        newer->SetGroupMark(older->GetGroupMark());
        // Removing at the same index takes out the older write and then its renames, as the rest
        // moves up. In the example above three removals leave the newer group at 0 to 2.
        for (int32_t k = 0; k <= renameCount; ++k)
            queue->RemoveAt(olderWrite);
    } else {
        // Both writes stay, and only the older renames between them go. The newer write loses its
        // first mark, so the group runs from the older write to the last of the newer renames.
        newer->SetGroupMark(TCommand::kNoMark);
        for (int32_t k = 0; k < renameCount; ++k)
            queue->RemoveAt(olderWrite + 1);
    }
    NotifyCommandQueueChanged();
    return true;
}

bool IsTextEditGroupOpen() {
    TCommandQueue* queue = GetCommandQueue();
    return queue && queue->GetOpenGroup();
}

void CloseOpenTextEditGroup() {
    TCommandQueue* queue = GetCommandQueue();
    if (queue && queue->GetOpenGroup()) queue->EndGroup();
}
