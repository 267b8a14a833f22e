// TCommandQueue: push, drop, undo and redo of single commands and groups.
#include "script/commands/TCommandQueue.h"

#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"

namespace {

// Keeps the executed commands in a vector, with current as the index of the last one in effect and
// the entries after it as the redo tail. Undo and Redo move current before they call the command,
// take a marked group as one step, and wrap the work in BeginStep and EndStep. These two nest, and
// compare the project's write count between steps to set its modified flag. Commands that leave
// the queue get Discard and are then deleted. The change callback is shared by all queues.
CommandQueueChangeCallback changeCallback = nullptr;

void DiscardAndDelete(TCommand* command) {
    command->Discard();
    delete command;
}

} // namespace

void SetCommandQueueChangeCallback(CommandQueueChangeCallback callback) {
    changeCallback = callback;
}

void NotifyCommandQueueChanged() {
    if (changeCallback) changeCallback();
}

TCommandQueue::~TCommandQueue() {
    Clear();
}

void TCommandQueue::DropRedoTail() {
    // A saved point inside the tail is lost with it. With 5 commands, current 2 and savedAt 4,
    // savedAt becomes kNoSavedPoint and commands 4 and 3 are deleted, newest first.
    if (savedAt > current) savedAt = kNoSavedPoint;
    while (current + 1 < Count()) {
        TCommand* newest = commands.back();
        commands.pop_back();
        DiscardAndDelete(newest);
    }
}

void TCommandQueue::Push(TCommand* command) {
    DropRedoTail();
    commands.push_back(command);
    ++current;
}

void TCommandQueue::Clear() {
    while (!commands.empty()) {
        TCommand* newest = commands.back();
        commands.pop_back();
        DiscardAndDelete(newest);
    }
    current = -1;
    savedAt = kNoSavedPoint;
}

bool TCommandQueue::RemoveAt(int32_t position) {
    if (position < 0 || position >= Count()) return false;
    TCommand* command = commands[position];
    commands.erase(commands.begin() + position);
    DiscardAndDelete(command);
    // The saved state held what that command did or undid: no position of the queue gives it.
    if (savedAt >= position) savedAt = kNoSavedPoint;
    if (current >= position) --current;
    return true;
}

int32_t TCommandQueue::TruncateRedo() {
    DropRedoTail();
    return current;
}

int32_t TCommandQueue::EndGroup() {
    if (current < 0) return 0;
    // The group would hold this one command, so its mark is removed and it undoes like any single
    // command.
    if (commands[current]->GetGroupMark() == TCommand::kGroupFirst) {
        commands[current]->SetGroupMark(TCommand::kNoMark);
        return current + 1;
    }
    for (int32_t i = current - 1; i >= 0; --i) {
        if (commands[i]->GetGroupMark() == TCommand::kGroupFirst) {
            commands[current]->SetGroupMark(TCommand::kGroupLast);
            return i;
        }
    }
    return -1;
}

TCommand* TCommandQueue::GetOpenGroup() const {
    // The newest marked command decides: a first mark there means that its group has no last
    // command yet.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        if ((*it)->GetGroupMark() != TCommand::kNoMark)
            return (*it)->GetGroupMark() == TCommand::kGroupFirst ? *it : nullptr;
    return nullptr;
}

wxString TCommandQueue::GetText(int32_t position) const {
    if (position < 0 || position >= Count()) {
        QEL_LOG(LOG_WARNING, u"Command-queue index out of bounds");
        return u"NA";
    }
    return commands[position]->GetCommandText();
}

TCommand* TCommandQueue::GetCommand(int32_t position) const {
    return position >= 0 && position < Count() ? commands[position] : nullptr;
}

bool TCommandQueue::Undo() {
    if (current < 0) {
        QEL_LOG(LOG_INFO, u"No command to undo in queue.");
        return false;
    }
    BeginStep();
    bool ok = true;
    if (commands[current]->GetGroupMark() == TCommand::kGroupLast) {
        int32_t mark = TCommand::kNoMark;
        // With marks 0, 1, 0, 2 and current 3, commands 3, 2 and 1 are undone and current ends at
        // 0. The call stands left of && so that a failed Undo does not stop the rest of the group.
        do {
            TCommand* command = commands[current--];
            mark = command->GetGroupMark();
            ok = command->Undo() && ok;
        } while (mark != TCommand::kGroupFirst && current >= 0);
    } else {
        ok = commands[current--]->Undo();
    }
    EndStep(true);
    NotifyCommandQueueChanged();
    return ok;
}

bool TCommandQueue::Redo() {
    if (current + 1 >= Count()) {
        QEL_LOG(LOG_INFO, u"No command to redo in queue.");
        return false;
    }
    BeginStep();
    bool ok = true;
    if (commands[current + 1]->GetGroupMark() == TCommand::kGroupFirst) {
        int32_t mark = TCommand::kNoMark;
        do {
            TCommand* command = commands[++current];
            mark = command->GetGroupMark();
            ok = command->Execute() && ok;
        } while (mark != TCommand::kGroupLast && current + 1 < Count());
    } else {
        ok = commands[++current]->Execute();
    }
    EndStep(true);
    NotifyCommandQueueChanged();
    return ok;
}

void TCommandQueue::BeginStep() {
    TQuelvarine* project = GetCommandProject();
    // The depth is counted even without a project, to stay paired with EndStep; only the outermost
    // step goes on.
    if (stepDepth++ > 0 || !project) return;
    if (!project->IsModified()) {
        // Saved, loaded or never changed: the project is as its file holds it.
        savedAt = current;
        writtenOutside = false;
        seenWrites = project->GetWriteCount();
    } else if (project->GetWriteCount() != seenWrites) {
        writtenOutside = true;
    }
}

void TCommandQueue::EndStep(bool queuedWrites) {
    TQuelvarine* project = GetCommandProject();
    if (--stepDepth > 0 || !project) return;
    if (!queuedWrites && project->GetWriteCount() != seenWrites) writtenOutside = true;
    // current never falls below -1, so kNoSavedPoint (-2) keeps the project modified. With savedAt
    // 1, a push to 2 sets the flag and an undo back to 1 clears it, unless writtenOutside is set.
    project->SetModified(writtenOutside || current != savedAt);
    seenWrites = project->GetWriteCount();
}
