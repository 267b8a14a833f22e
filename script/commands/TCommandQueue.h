// TCommandQueue: the undo history of executed undoable commands, with a current position and
// command groups (first command marked 1, last marked 2). Owns its commands.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

class TCommand;

class TCommandQueue {
public:
    TCommandQueue() = default;
    ~TCommandQueue();
    TCommandQueue(const TCommandQueue&) = delete;
    TCommandQueue& operator=(const TCommandQueue&) = delete;

    // Drops the redo tail, then appends.
    void Push(TCommand* command);
    void Clear();
    bool RemoveAt(int32_t position);
    int32_t TruncateRedo();
    int32_t EndGroup();
    TCommand* GetOpenGroup() const;
    // "NA" (and a warning) for a position outside the queue.
    wxString GetText(int32_t position) const;
    int32_t Count() const { return static_cast<int32_t>(commands.size()); }
    int32_t GetCurrentIndex() const { return current; }
    TCommand* GetCommand(int32_t position) const;
    bool Undo();
    bool Redo();

private:
    void DropRedoTail();

    int32_t current = -1;
    std::vector<TCommand*> commands;
};

// Called after every command string and after each undo or redo step that did something.
using CommandQueueChangeCallback = void (*)();
void SetCommandQueueChangeCallback(CommandQueueChangeCallback callback);
void NotifyCommandQueueChanged();
