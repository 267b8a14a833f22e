// The rows of the command queue dialog's tree: the queue's commands newest first, a group
// as one row (with one child per command in debug mode).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wxString.h"

class TCommandQueue;

struct CommandQueueRow {
    std::string text;
    // Queue index of the row's first command; -1 for a group without its first mark.
    int32_t first = 0;
    // 0 a group or a single command, 1 a command inside a group.
    int32_t kind = 0;
    int32_t count = 1;
    wxString description;
    wxString commandString;
    std::vector<CommandQueueRow> children;
};

std::vector<CommandQueueRow> BuildCommandQueueRows(const TCommandQueue& queue, bool debug,
                                                   bool showCommandStrings);
// Whether the commands of the row can be redone, that is lie past the queue's current index.
bool IsCommandQueueRowUndone(const CommandQueueRow& row, int32_t currentIndex);
