// BuildLogReporter: the progress target of a command-line build while the editor has no
// window: every status line goes to the editor's log with its time
// since the start, and the programs an exporter asks for run here, on the main thread.
#pragma once

#include "editor/dialogs/BuildProgressState.h"
#include "platform/EventHandler.h"

class BuildLogReporter : public EventHandler {
public:
    BuildLogReporter();
    bool HandleEvent(Event* event) override;
    // Done or Cancelled arrived.
    bool Ended() const { return state.done || state.cancelled; }
    bool Cancelled() const { return state.cancelled; }

private:
    BuildProgressState state;
};
