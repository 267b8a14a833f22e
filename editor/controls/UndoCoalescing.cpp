/*
 * Compares the current undo entry with the one before it and, when they match, hands the older
 * one's old value to the newer and takes the older out of the queue.
 */
#include "editor/controls/UndoCoalescing.h"

#include "editor/commands/CmdSetValue.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"

void CoalesceSetValues(const TCommand* pushed) {
    TCommandQueue* queue = GetCommandQueue();
    if (!pushed || !queue || queue->GetCurrentIndex() < 1) return;
    const int32_t index = queue->GetCurrentIndex();
    if (queue->GetCommand(index) != pushed) return;
    auto* newer = dynamic_cast<CmdSetValue*>(queue->GetCommand(index));
    auto* older = dynamic_cast<CmdSetValue*>(queue->GetCommand(index - 1));
    if (!newer || !older) return;
    if (newer->GetGroupMark() != TCommand::kNoMark || older->GetGroupMark() != TCommand::kNoMark) return;
    if (!newer->GetCommandText().starts_with(u"setValue") ||
        !older->GetCommandText().starts_with(u"setValue"))
        return;
    if (newer->GetObjectId() != older->GetObjectId() || newer->GetFieldId() != older->GetFieldId() ||
        newer->GetIndex() != older->GetIndex())
        return;
    // Must come before the removal, while older is still in the queue: edits from 1 to 2 and from
    // 2 to 3 leave one step from 1 to 3.
    newer->TakeOldValue(*older);
    queue->RemoveAt(index - 1);
}
