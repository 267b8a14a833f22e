/*
 * Runs commands in order as one marked group, carrying on after a failure.
 */
#include "editor/properties/PageCommandGroup.h"

#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

void RunCommandGroup(const std::vector<wxString>& commands, const wxString& description) {
    bool opened = false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const bool last = i + 1 == commands.size();
        int32_t mark = TCommand::kNoMark;
        // Three successful commands get first, none and last; a single command gets no mark. If
        // the first fails, the next one that is not last tries to open the group.
        if (!opened && !last) mark = TCommand::kGroupFirst;
        if (opened && last) mark = TCommand::kGroupLast;
        const bool succeeded = ExecuteCommandString(commands[i], nullptr, mark, opened ? wxString() : description);
        if (succeeded && mark == TCommand::kGroupFirst) opened = true;
        // A failed last command leaves the group open, so it is closed here.
        if (!succeeded && last && opened) {
            TCommandQueue* queue = GetCommandQueue();
            if (queue && queue->GetOpenGroup()) queue->EndGroup();
        }
    }
}
