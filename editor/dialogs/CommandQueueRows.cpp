// Grouping of the undo history into tree rows.
#include "editor/dialogs/CommandQueueRows.h"

#include <algorithm>

#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// The executor's label is the command's description: commands carry one text besides their
// command string.
std::string CommandRowText(const TCommand& command, bool showCommandStrings) {
    return (showCommandStrings ? command.GetCommandText() : command.GetDescription()).ToUtf8();
}

} // namespace

std::vector<CommandQueueRow> BuildCommandQueueRows(const TCommandQueue& queue, bool debug,
                                                   bool showCommandStrings) {
    std::vector<CommandQueueRow> rows;
    for (int32_t n = queue.Count() - 1; n >= 0;) {
        const TCommand& last = *queue.GetCommand(n);
        CommandQueueRow row;
        if (last.GetGroupMark() != TCommand::kGroupLast) {
            row = {CommandRowText(last, showCommandStrings),
                   n,
                   0,
                   1,
                   last.GetDescription(),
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
        if (first < 0) {
            row = {"<invalid command group>", -1, 0, n, {}, {}, {}};
            from = 0;
        } else {
            const wxString& label = queue.GetCommand(first)->GetDescription();
            row = {(label.empty() ? last.GetDescription() : label).ToUtf8(),
                   first,
                   0,
                   n - first + 1,
                   {},
                   {},
                   {}};
        }
        if (debug) {
            for (int32_t i = from; i <= n; ++i) {
                const TCommand& command = *queue.GetCommand(i);
                row.children.push_back({CommandRowText(command, showCommandStrings),
                                        i,
                                        1,
                                        1,
                                        command.GetDescription(),
                                        command.GetCommandText(),
                                        {}});
            }
        }
        rows.push_back(std::move(row));
        n = from - 1;
    }
    return rows;
}

bool IsCommandQueueRowUndone(const CommandQueueRow& row, int32_t currentIndex) {
    return std::max(row.first, 0) > currentIndex;
}
