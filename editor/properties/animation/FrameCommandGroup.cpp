// Undo groups of frame operations, marked after the fact from the queue's positions.
#include "editor/properties/animation/FrameCommandGroup.h"

#include "editor/commands/EditorCommand.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/TQelLink.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

// Undo steps are built from queue positions: an operation notes NextCommandPosition before its
// first command, runs its commands unmarked, and Close later marks what lies between that position
// and the current index. UndoBackTo takes an operation back by the same kind of position. With the
// current index at 4 the next position is 5; without a queue it is 0.
int32_t NextCommandPosition() {
    const TCommandQueue* queue = GetCommandQueue();
    return queue ? queue->GetCurrentIndex() + 1 : 0;
}

void UndoBackTo(int32_t position) {
    TCommandQueue* queue = GetCommandQueue();
    if (!queue) return;
    // Only then is the redo tail the operation's own: one from before it stays.
    const bool takesBack = queue->GetCurrentIndex() + 1 > position;
    // The index is read again after every EditorUndo instead of being counted down, so the loop
    // holds however many commands one undo takes back.
    while (queue->GetCurrentIndex() + 1 > position) {
        const int32_t before = queue->GetCurrentIndex();
        EditorUndo();
        if (queue->GetCurrentIndex() == before) break;
    }
    if (takesBack) queue->TruncateRedo();
    // Objects whose creation was undone leave the project once their removal is delivered.
    FlushLinkNotifications();
}

FrameCommandGroup::FrameCommandGroup() : first(NextCommandPosition()) {}

bool FrameCommandGroup::Run(const wxString& text, const wxString& description, TScriptValue** result) {
    return ExecuteCommandString(text, result, TCommand::kNoMark, description);
}

// An undo to below first makes the difference negative; it is clamped to 0, and Close then does
// nothing.
int32_t FrameCommandGroup::Count() const {
    const int32_t count = NextCommandPosition() - first;
    return count > 0 ? count : 0;
}

void FrameCommandGroup::Close(const wxString& description) {
    TCommandQueue* queue = GetCommandQueue();
    const int32_t count = Count();
    if (!queue || count == 0) return;
    const int32_t last = first + count - 1;
    // With first 5 and three commands, 5 gets kGroupFirst, 6 kNoMark and 7 kGroupLast.
    for (int32_t i = first; i <= last; ++i) {
        const int32_t mark = count < 2 ? TCommand::kNoMark
                             : i == first ? TCommand::kGroupFirst
                             : i == last  ? TCommand::kGroupLast
                                          : TCommand::kNoMark;
        queue->GetCommand(i)->SetGroupMark(mark);
    }
    if (!description.empty()) queue->GetCommand(last)->SetDescription(description);
}

void FrameCommandGroup::DescribeNewestByItsLabel() {
    TCommandQueue* queue = GetCommandQueue();
    TCommand* newest = queue ? queue->GetCommand(queue->GetCurrentIndex()) : nullptr;
    // The cast gives null for a missing command as well as for one that is no EditorCommand, so
    // both keep things as they are.
    if (const auto* command = dynamic_cast<EditorCommand*>(newest)) newest->SetDescription(command->GetUndoLabel());
}

wxString ObjectIdText(const TQelObjRef& object) { return wxString(GetObjectIdText(object)); }
