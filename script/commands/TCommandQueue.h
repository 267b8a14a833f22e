// TCommandQueue: the undo history of executed undoable commands, with a current position and
// command groups (first command marked 1, last marked 2). Owns its commands. It also keeps
// the saved point: where it stood when the project's modified flag was last found clear (after a
// save or a load); back there, with nothing written outside commands since, the project reads
// as unmodified again.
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
    // Around every execute, undo and redo. Writes between steps, and those of a step that
    // queued nothing, were made outside commands; the end of the outermost step sets the
    // command project's modified flag from the saved point.
    void BeginStep();
    void EndStep(bool queuedWrites);

private:
    static constexpr int32_t kNoSavedPoint = -2;

    void DropRedoTail();

    int32_t current = -1;
    int32_t savedAt = -1;
    bool writtenOutside = false;
    uint32_t seenWrites = 0;
    int32_t stepDepth = 0;
    std::vector<TCommand*> commands;
};

// Called after every command string and after each undo or redo step that did something.
using CommandQueueChangeCallback = void (*)();
void SetCommandQueueChangeCallback(CommandQueueChangeCallback callback);
void NotifyCommandQueueChanged();
