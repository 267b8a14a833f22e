// Grouping of the undo history into tree rows.
#include "editor/dialogs/CommandQueueRows.h"

#include <algorithm>

#include "editor/commands/EditorCommand.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// What the command itself says it did: the undo label it built when it ran.
wxString OwnDescription(const TCommand& command) {
    // Commands that are not EditorCommands have no undo label and give an empty text.
    const auto* edit = dynamic_cast<const EditorCommand*>(&command);
    return edit ? edit->GetUndoLabel() : wxString();
}

// The label the command string was run with, else the command's own description.
wxString ExecutorLabelOrOwn(const TCommand& command) {
    return command.GetDescription().empty() ? OwnDescription(command) : command.GetDescription();
}

std::string CommandRowText(const TCommand& command, bool showCommandStrings) {
    return (showCommandStrings ? command.GetCommandText() : ExecutorLabelOrOwn(command)).ToUtf8();
}

} // namespace

// Walks from the newest command to the oldest; each turn uses up one single command or one whole
// group. With 0 single, 1 to 3 a group and 4 single, the rows are 4, then the group with first 1
// and count 3, then 0.
std::vector<CommandQueueRow> BuildCommandQueueRows(const TCommandQueue& queue, bool debug,
                                                   bool showCommandStrings) {
    std::vector<CommandQueueRow> rows;
    for (int32_t n = queue.Count() - 1; n >= 0;) {
        const TCommand& last = *queue.GetCommand(n);
        CommandQueueRow row;
        // Going backwards, a group is entered by its last mark. A command with any other mark met
        // here gets a row of its own.
        if (last.GetGroupMark() != TCommand::kGroupLast) {
            row = {CommandRowText(last, showCommandStrings),
                   n,
                   0,
                   1,
                   OwnDescription(last),
                   last.GetCommandText(),
                   {}};
            rows.push_back(std::move(row));
            --n;
            continue;
        }
        int32_t first = n - 1;
        while (first >= 0 && queue.GetCommand(first)->GetGroupMark() != TCommand::kGroupFirst)
            --first;
        int32_t from = first;
        // No first mark down to index 0: the group then takes in all older commands, and the loop
        // ends after this row.
        if (first < 0) {
            row = {"<invalid command group>", -1, 0, n, {}, {}, {}};
            from = 0;
        } else {
            // The group's label, else what its first command did.
            const TCommand& start = *queue.GetCommand(first);
            // The description of the last command is tried before falling back to the first
            // command's own undo label.
            const wxString label = !start.GetDescription().empty()  ? start.GetDescription()
                                   : !last.GetDescription().empty() ? last.GetDescription()
                                                                    : OwnDescription(start);
            row = {label.ToUtf8(), first, 0, n - first + 1, {}, {}, {}};
        }
        if (debug) {
            for (int32_t i = from; i <= n; ++i) {
                const TCommand& command = *queue.GetCommand(i);
                row.children.push_back({CommandRowText(command, showCommandStrings),
                                        i,
                                        1,
                                        1,
                                        OwnDescription(command),
                                        command.GetCommandText(),
                                        {}});
            }
        }
        rows.push_back(std::move(row));
        // Continues just below the group, whose commands must not appear again as single rows.
        n = from - 1;
    }
    return rows;
}

// A first of -1 counts as 0, so such a row is undone only when the current index is below 0. For a
// group its first command decides: a group 1 to 3 with current index 2 is not undone, with 0 it
// is.
bool IsCommandQueueRowUndone(const CommandQueueRow& row, int32_t currentIndex) {
    return std::max(row.first, 0) > currentIndex;
}
