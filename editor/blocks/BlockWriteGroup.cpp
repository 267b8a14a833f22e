/*
 * Brackets the commands run during a group's lifetime by comparing the queue's position at both
 * ends; the state is file-wide, so one group at most is the opener.
 */
#include "editor/blocks/BlockWriteGroup.h"

#include <cstdint>

#include "editor/objects/LanguageTexts.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

bool groupOpen = false;
int32_t openedAt = -1; // the queue's current position when the group was opened

} // namespace

BlockWriteGroup::BlockWriteGroup() {
    if (groupOpen) return;
    const TCommandQueue* queue = GetCommandQueue();
    openedAt = queue ? queue->GetCurrentIndex() : -1;
    groupOpen = true;
    opener = true;
}

BlockWriteGroup::~BlockWriteGroup() {
    if (!opener) return;
    // Cleared before the queue is looked at, so that no early return leaves the group open.
    groupOpen = false;
    TCommandQueue* queue = GetCommandQueue();
    // Opened at 4 and now at 7, commands 5 to 7 form the group; a lone command needs no marks.
    if (!queue || queue->GetCurrentIndex() - openedAt < 2) return;
    queue->GetCommand(openedAt + 1)->SetGroupMark(TCommand::kGroupFirst);
    TCommand* last = queue->GetCommand(queue->GetCurrentIndex());
    last->SetGroupMark(TCommand::kGroupLast);
    last->SetDescription(GetLanguageText(wxString(u"BlockGroupLabel")));
}

bool BlockWriteGroup::IsOpen() {
    return groupOpen;
}
